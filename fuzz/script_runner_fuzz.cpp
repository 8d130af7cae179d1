#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>

#include "apps/zarvolt/program.h"
#include "apps/zarvolt/script.h"
#include "apps/zarvolt/script_runner.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_trigger.h"
#include "engine/ui/text.h"
#include "fuzz/fuzz_folder.h"
#include "tests/support/ui_scene.h"

// Any bytes as a script run on the real program, headless, over a small scene (a button, a held
// trigger and a text): each step holds, fails with its line, or the script does not parse, and the
// loss of the focus afterwards lets go of whatever it left held. Never a crash. Long waits and
// screenshots are left out: the first only cost time, the second write files.
namespace zarvolt::program {
namespace {

constexpr double kMostSeconds = 2.0;
constexpr int kMostFrames = 120;

bool quick(const Step& step) {
    if (const auto* advance = std::get_if<step::Advance>(&step)) {
        return advance->seconds <= kMostSeconds;
    }
    if (const auto* frames = std::get_if<step::Frames>(&step)) {
        return frames->count <= kMostFrames;
    }
    return !std::holds_alternative<step::Screenshot>(step);
}

struct SmallProgram {
    SmallProgram() : program(options(), assets()) {
        engine::Object& canvas = program.engine().scenes().activeScene().createObject("Canvas");
        canvas.addComponent<engine::Canvas>();
        engine::Object& fire = test::uiElement(canvas, "Fire", {100, 100, 200, 100});
        fire.addComponent<engine::Image>();
        fire.addComponent<engine::Button>().onClick.addListener([this] { ++clicks; });
        engine::Object& hold = test::uiElement(canvas, "Hold", {400, 100, 200, 100});
        hold.addComponent<engine::Image>();
        auto& trigger = hold.addComponent<engine::PointerTrigger>();
        trigger.onPress.addListener([this] { ++held; });
        trigger.onRelease.addListener([this] { --held; });
        test::uiElement(canvas, "Ammo", {0, 0, 200, 50}).addComponent<engine::Text>().text = "12";
    }

    static CommandLineOptions options() {
        CommandLineOptions made;
        made.headless = true;
        made.size = {160, 90};
        made.dataDir = fuzz::processFolder() / "data";
        made.camera = CameraChoice{CameraSource::None, ""};
        made.script = "fuzz.script";
        return made;
    }

    // The repository's resources without its scenes, which would start first.
    static std::filesystem::path assets() {
        const std::filesystem::path folder = fuzz::processFolder() / "assets";
        const char* repository = std::getenv("ZARVOLT_ASSETS");
        const std::filesystem::path from = repository != nullptr ? repository : "assets";
        std::filesystem::create_directories(folder);
        std::error_code ignored;
        std::filesystem::create_directory_symlink(std::filesystem::absolute(from / "resources"),
                                                  folder / "resources", ignored);
        return folder;
    }

    Program program;
    int clicks = 0;
    int held = 0;
};

int runOne(std::string_view text) {
    auto parsed = parseScript(text, "fuzz.script");
    auto* script = std::get_if<Script>(&parsed);
    if (script == nullptr) {
        return 0;
    }
    std::erase_if(script->steps, [](const Step& step) { return !quick(step); });
    static SmallProgram* small = [] {
        SDL_Init(0);
        // The program keeps decoded pictures in the user's cache folder and saves the game's
        // pictures among the user's own; the fuzzer's stay in its own folder and go with it.
        setenv("XDG_CACHE_HOME", (fuzz::processFolder() / "cache").c_str(), 1);
        setenv("XDG_PICTURES_DIR", (fuzz::processFolder() / "pictures").c_str(), 1);
        return new SmallProgram();
    }();
    std::ostringstream echoed;
    ScriptRunner runner(small->program, echoed);
    static_cast<void>(runner.run(*script));
    // Whatever the script left pressed, by any pointer, is let go when the window loses its
    // focus: nothing stays held into the next input.
    engine::Input& input = small->program.engine().input();
    input.feedFocus(false);
    small->program.runFrame();
    input.feedFocus(true);
    small->program.runFrame();
    if (small->held != 0) {
        __builtin_trap();
    }
    return 0;
}

}  // namespace
}  // namespace zarvolt::program

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return zarvolt::program::runOne(std::string_view(reinterpret_cast<const char*>(data), size));
}
