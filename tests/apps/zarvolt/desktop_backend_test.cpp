#include "apps/zarvolt/desktop_backend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/fake_log.h"
#include "platform/virtual_clock.h"
#include "tests/support/environment_override.h"
#include "tests/support/temp_dir.h"

namespace zarvolt::program {
namespace {

std::vector<std::string> audioLines(const platform::FakeLog& log) {
    std::vector<std::string> lines;
    for (const platform::FakeLog::Line& line : log.lines()) {
        if (line.text.starts_with("Audio: ")) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

struct AudioCase {
    bool headless;
    bool hasDevice;
    std::string line;
};

// The engine's audio sources play through the services' output: a window's run has SDL's device
// (here its dummy driver, which plays into nothing), a headless run is silent, and either says
// which in one line.
TEST(DesktopBackend, TheEnginesAudioGoesThroughSdlsDeviceOrIsSilentHeadless) {
    const AudioCase cases[] = {
        {false, true, "Audio: playing through SDL's dummy driver at 48000 Hz"},
        {true, false, "Audio: headless run, sound is silent"},
    };
    const test::EnvironmentOverride dummy("SDL_AUDIODRIVER", "dummy");
    for (const AudioCase& c : cases) {
        SCOPED_TRACE(c.line);
        const test::TempDir data;
        CommandLineOptions options;
        options.dataDir = data.path();
        options.camera = CameraChoice{CameraSource::None, ""};
        platform::FakeLog log;
        DesktopBackend backend({.options = options,
                                .assets = "assets",
                                .dataFolder = data.path(),
                                .headless = c.headless,
                                .screenSize = {320, 180}},
                               log);
        platform::VirtualClock clock(1.0 / 60);
        EXPECT_EQ(backend.services(clock).audio, &backend.audio());
        EXPECT_EQ(backend.audio().hasDevice(), c.hasDevice);
        EXPECT_EQ(audioLines(log), std::vector<std::string>{c.line});
    }
}

}  // namespace
}  // namespace zarvolt::program
