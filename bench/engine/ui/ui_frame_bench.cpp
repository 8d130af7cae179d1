// A drawn frame of the game screen at 1280 x 720 with the software renderer: the camera picture
// over the whole canvas, the weapon, its laser ray and the crosshair, 15 buttons with their icons,
// texts and bars: 60 elements. The argument says whether the camera picture changes in every
// frame (as a live feed does at the frame rate), which adds its upload.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/render/png.h"
#include "engine/render/render_device.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/ui_tree.h"

namespace zarvolt::engine {
namespace {

// The folder named by ZARVOLT_ASSETS, or "assets" under the working directory when the variable is
// unset; either way the pictures are looked up in its "resources" subfolder.
std::filesystem::path resources() {
    const char* assets = std::getenv("ZARVOLT_ASSETS");
    return std::filesystem::path(assets ? assets : "assets") / "resources";
}

// The name is a path below "sprites" without its extension: "ui/hud/crosshair" reads
// resources/sprites/ui/hud/crosshair.png. A failed load gives null and drops the error text. Each
// call loads again, so images using the same name hold separate Sprite objects.
std::shared_ptr<Sprite> sprite(const std::string& name) {
    Result<Sprite> loaded = loadSprite(resources() / "sprites" / (name + ".png"), name);
    return loaded ? std::make_shared<Sprite>(std::move(*loaded)) : nullptr;
}

// With both anchors and the pivot at (0, 0), the rect is read as an offset from the parent's own
// (0, 0) corner plus a size, and doesn't stretch with the parent. Children of a button are
// therefore placed relative to that button, not to the canvas.
Object& element(Object& parent, const std::string& name, RectF rect) {
    Object& object = parent.createChild(name);
    RectTransform& layout = object.addRectTransform();
    layout.setAnchors({0, 0}, {0, 0});
    layout.setPivot({0, 0});
    layout.setAnchoredPosition({rect.x, rect.y});
    layout.setSizeDelta({rect.width, rect.height});
    return object;
}

Image& image(Object& parent, const std::string& name, RectF rect, const std::string& spriteName) {
    Image& image = element(parent, name, rect).addComponent<Image>();
    image.sprite = sprite(spriteName);
    return image;
}

// A button drawn at the sizes its pictures were made for, its icon centred on it.
void button(Object& parent, const std::string& icon, glm::vec2 at, const std::string& back) {
    // Width and height start at zero because they are known only once the sprite is loaded; its
    // rect then supplies the size, for the face here and for the icon below.
    Image& face = image(parent, icon, {at.x, at.y, 0, 0}, "ui/buttons/" + back);
    face.object().addComponent<Button>();
    const glm::vec2 size{face.sprite->rect.width, face.sprite->rect.height};
    face.object().rectTransform()->setSizeDelta(size);
    Image& picture = image(face.object(), "icon", {0, 0, 0, 0}, "ui/icons/" + icon);
    const glm::vec2 iconSize{picture.sprite->rect.width, picture.sprite->rect.height};
    picture.object().rectTransform()->setSizeDelta(iconSize);
    // Half the leftover space on each axis: an 80 wide icon on a 120 wide face starts at x = 20.
    // The icon is a child of the face, so the face's own position plays no part.
    picture.object().rectTransform()->setAnchoredPosition((size - iconSize) / 2.0f);
}

// The value is centred inside the rect, so the rect's size decides where the words land as much as
// its position does.
Text& text(Object& parent, const std::string& name, RectF rect, std::string value, float size) {
    Text& text = element(parent, name, rect).addComponent<Text>();
    text.text = std::move(value);
    text.fontSize = size;
    text.alignment = TextAnchor::MiddleCenter;
    return text;
}

// Returns the camera picture, for the variant that changes it every frame.
Texture& buildGameScreen(Scene& scene, bool& complete) {
    // Everything visible hangs below the "Game" panel, which fills the 1280 x 720 canvas, so the
    // coordinates below can be read as canvas coordinates. The 60 elements count neither the
    // canvas object nor this panel.
    Object& canvas = scene.createObject("Canvas");
    canvas.addComponent<Canvas>();
    Object& game = element(canvas, "Game", {0, 0, 1280, 720});
    game.addComponent<Panel>();

    RawImage& camera = element(game, "Camera", {0, 0, 1280, 720}).addComponent<RawImage>();
    Result<platform::PixelImage> picture = readPngFile(resources() / "camera/builtin.png");
    // A picture that can't be read becomes an empty one, so there is a texture to return in either
    // case; the failure is reported through `complete`.
    auto cameraTexture =
        std::make_shared<Texture>(picture ? std::move(*picture) : platform::PixelImage{});
    camera.setTexture(cameraTexture);

    image(game, "Laser", {19, 134, 627, 155}, "weapons/pistol/laser_idle");
    image(game, "Weapon", {598, 0, 630, 325}, "weapons/pistol/idle");
    image(game, "Crosshair", {592, 312, 96, 96}, "ui/hud/crosshair");

    // A black strip at 40% opacity whose 624 + 96 ends exactly at the canvas height of 720. It
    // shares its picture with the wide buttons below; both are Sliced because their rects are set
    // by hand instead of taken from the sprite.
    Image& topBar = image(game, "TopBar", {0, 624, 1280, 96}, "ui/buttons/button");
    topBar.type = ImageType::Sliced;
    topBar.color = {0, 0, 0, 0.4f};
    const char* toolbar[] = {"back",         "share",      "save",   "sound_on",
                             "vibration_on", "more_games", "policy", "video"};
    // Eight buttons 144 apart, from x = 16 to x = 1024; the bound must match the length of
    // `toolbar`.
    for (int i = 0; i < 8; ++i) {
        button(game, toolbar[i], {16.0f + i * 144, 584}, "round");
    }
    const char* side[] = {"aim_off", "laser_off", "nvg_off"};
    // Three buttons in a column, at y = 420, 280 and 140.
    for (int i = 0; i < 3; ++i) {
        button(game, side[i], {24, 420.0f - i * 140}, "round");
    }
    button(game, "reload", {1090, 300}, "reload");
    button(game, "play", {1020, 40}, "fire");
    // These have a fixed size and a caption instead of an icon, so they bypass button(). The
    // caption's rect repeats the button's 192 x 56 from (0, 0) to centre the text on it.
    for (int i = 0; i < 2; ++i) {
        Image& wide = image(game, "Wide", {300.0f + i * 220, 560, 192, 56}, "ui/buttons/button");
        wide.type = ImageType::Sliced;
        wide.object().addComponent<Button>();
        text(wide.object(), "Caption", {0, 0, 192, 56}, i == 0 ? "Share" : "Save", 22);
    }

    image(game, "Coin", {900, 640, 64, 64}, "ui/icons/coin");
    text(game, "Coins", {970, 640, 140, 64}, "12345", 36);
    text(game, "Ammo", {1120, 560, 150, 60}, "12 / 12", 40);
    text(game, "Weapon name", {500, 250, 280, 40}, "Pistol", 28);
    text(game, "Hint", {440, 200, 400, 40}, "Tap the fire button", 20);
    text(game, "Mode", {24, 40, 200, 40}, "Laser on", 20);
    // Twelve wide and 16 apart, which leaves a gap of 4; the last one starts at x = 1242.
    for (int i = 0; i < 8; ++i) {
        image(game, "Cartridge", {1130.0f + i * 16, 520, 12, 32}, "ui/icons/reload");
    }
    text(game, "Magazine", {1120, 490, 150, 24}, "Magazine", 16);
    // Ten page dots from x = 540 to 720, with only the first one lit.
    for (int i = 0; i < 10; ++i) {
        image(game, "Dot", {540.0f + i * 20, 16, 16, 16},
              i == 0 ? "ui/buttons/dot_on" : "ui/buttons/dot_off");
    }
    complete = sprite("ui/buttons/round") != nullptr && picture.ok();
    // The local shared pointer ends with this function, so the reference is good only while the
    // RawImage in the scene keeps the texture.
    return *cameraTexture;
}

// Builds the screen once, then times whole engine steps, so the figure includes the engine's other
// per-frame work as well as the drawing. Setup problems end the run through SkipWithError before
// the timed loop is reached.
void BM_DrawGameScreen(benchmark::State& state) {
    auto device = RenderDevice::createOffscreen(1280, 720);
    if (!device) {
        state.SkipWithError(device.error().c_str());
        return;
    }
    Engine engine{platform::Services{}};
    // The UI system gets a plain pointer; `device` keeps ownership and is declared before the
    // engine, so it is destroyed after it.
    engine.runState<UiSystem>().setRenderDevice(device->get());
    bool complete = false;
    Texture& camera = buildGameScreen(engine.scenes().activeScene(), complete);
    if (!complete) {
        state.SkipWithError("needs the assets folder (ZARVOLT_ASSETS)");
        return;
    }
    const bool liveCamera = state.range(0) != 0;
    // The first frames make the text pictures and upload every texture once.
    engine.step();
    engine.step();
    for (auto _ : state) {
        // The pixels stay the same and are only applied again, so both variants draw an identical
        // picture and their difference is the cost of the upload.
        if (liveCamera) {
            camera.apply();
        }
        engine.step();
    }
    // Gathered after the loop to stay out of the timing; the count shows whether two results were
    // measured on the same amount of UI.
    UiTree tree;
    tree.gather(engine, kReferenceCanvasSize);
    state.counters["elements"] = static_cast<double>(tree.elements().size());
    // Takes the borrowed device back before the engine and then the device are torn down.
    engine.runState<UiSystem>().setRenderDevice(nullptr);
}
// Argument 0 is the still camera picture, 1 the live one.
BENCHMARK(BM_DrawGameScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarvolt::engine
