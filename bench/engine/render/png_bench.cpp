// PNG encoding of 1280x720 frames: our encoder against fpng (when its source is beside the
// project), with libspng and stb_image_write beside it. Each "PngAgainstFpng/ENCODER/FRAME" times
// ENCODER and fpng in turn on the same frame, so both see the same machine, and prints the ratios
// of ENCODER's wall and total CPU time (every thread of the process) to fpng's, and of its file
// size. Encoders: ours (up to four threads), fpng itself (one thread, the same ratio's noise
// floor), libspng at zlib level 1 with the Up filter (our filter on one thread) and at its
// defaults, stb_image_write at its fastest and default levels. Frames: flat (a smooth camera
// picture under UI panels), mild and heavy (the same with sensor noise), game_screen (the built-in
// camera picture with the pistol drawn over it, as a screenshot finds the game screen). Every
// encoder's file is checked to decode to the frame's pixels before it is timed. Without fpng, each
// encoder is timed alone. Also the screen read and encoding together, and the decoding of one
// weapon's pose sprites, which a weapon's first showing waits for.
#include <benchmark/benchmark.h>

#include <time.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#ifdef ZARVOLT_HAVE_FPNG
#include <fpng.h>
#endif

#include "bench/support/spng_encoder.h"
#include "engine/render/png.h"
#include "engine/render/render_device.h"
#include "engine/render/texture.h"

namespace zarvolt::engine {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

// Something like a game-screen frame: a camera picture with flat UI panels over it.
platform::PixelImage sampleFrame(int noise) {
    platform::PixelImage frame{kWidth, kHeight, {}};
    frame.rgba.reserve(frame.byteSize());
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-noise, noise);
    const auto channel = [&](int base) {
        return static_cast<std::uint8_t>(std::clamp(base + grain(random), 0, 255));
    };
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const bool panel = (y > 600 && y < 700) || (x > 1100 && y < 300);
            if (panel) {
                frame.rgba.insert(frame.rgba.end(), {30, 30, 40, 255});
            } else {
                frame.rgba.insert(frame.rgba.end(),
                                  {channel(x / 6), channel(y / 3), channel((x + y) / 8), 255});
            }
        }
    }
    return frame;
}

const platform::PixelImage& noisyFrame(int noise) {
    static std::map<int, platform::PixelImage> frames;
    auto found = frames.find(noise);
    if (found == frames.end()) {
        found = frames.emplace(noise, sampleFrame(noise)).first;
    }
    return found->second;
}

std::vector<std::uint8_t> stb(const platform::PixelImage& image, int level) {
    stbi_write_png_compression_level = level;
    std::vector<std::uint8_t> png;
    stbi_write_png_to_func(
        [](void* out, void* data, int size) {
            auto* bytes = static_cast<std::uint8_t*>(data);
            auto* png = static_cast<std::vector<std::uint8_t>*>(out);
            png->insert(png->end(), bytes, bytes + size);
        },
        &png, image.width, image.height, 4, image.rgba.data(), image.width * 4);
    return png;
}

std::filesystem::path assetsFolder() {
    const char* assets = std::getenv("ZARVOLT_ASSETS");
    return assets ? assets : "assets";
}

// Where the art's layout file places a full-canvas sprite, as a screen rectangle (top-left, y
// down) of the 1280x720 frame; the file counts from the bottom-left with y up.
std::optional<RectF> layoutBox(const std::string& sprite) {
    std::ifstream file(assetsFolder() / "art/layout.json");
    const nlohmann::json layout = nlohmann::json::parse(file, nullptr, false);
    if (layout.is_discarded()) {
        return std::nullopt;
    }
    for (const nlohmann::json& entry : layout.value("sprites", nlohmann::json::array())) {
        if (entry.value("path", "") == sprite) {
            const float height = entry.value("height", 0.0f);
            return RectF{entry.value("x", 0.0f), kHeight - entry.value("y", 0.0f) - height,
                         entry.value("width", 0.0f), height};
        }
    }
    return std::nullopt;
}

// The game screen as a screenshot finds it: the built-in camera picture with the pistol over it.
std::optional<platform::PixelImage> gameScreen() {
    const std::filesystem::path resources = assetsFolder() / "resources";
    auto camera = readPngFile(resources / "camera/builtin.png");
    auto weapon = readPngFile(resources / "sprites/weapons/pistol/idle.png");
    const auto weaponBox = layoutBox("sprites/weapons/pistol/idle");
    auto device = RenderDevice::createOffscreen(kWidth, kHeight);
    if (!camera || !weapon || !weaponBox || !device) {
        return std::nullopt;
    }
    const Texture cameraTexture(std::move(*camera));
    const RectF weaponPicture{0, 0, static_cast<float>(weapon->width),
                              static_cast<float>(weapon->height)};
    const Texture weaponTexture(std::move(*weapon));
    const RectF whole{0, 0, kWidth, kHeight};
    (*device)->drawImage(cameraTexture, simpleImage(whole, whole), Color::white());
    (*device)->drawImage(weaponTexture, simpleImage(weaponPicture, *weaponBox), Color::white());
    // Opaque, as a screenshot makes it.
    platform::PixelImage pixels = (*device)->readPixels();
    for (std::size_t at = 3; at < pixels.rgba.size(); at += 4) {
        pixels.rgba[at] = 255;
    }
    return pixels;
}

// Made once; empty without the assets or an offscreen renderer.
const std::optional<platform::PixelImage>& gameScreenOnce() {
    static const std::optional<platform::PixelImage> screen = gameScreen();
    return screen;
}

// A frame the encoders are compared on, with its colours without alpha as fpng takes them.
struct Frame {
    const platform::PixelImage* image = nullptr;
    std::vector<std::uint8_t> rgb;
};

struct FrameKind {
    const char* name;
    std::function<const platform::PixelImage*()> make;
};

const FrameKind kFrameKinds[] = {
    {"flat", [] { return &noisyFrame(0); }},
    {"mild", [] { return &noisyFrame(2); }},
    {"heavy", [] { return &noisyFrame(6); }},
    {"game_screen",
     []() -> const platform::PixelImage* {
         const auto& screen = gameScreenOnce();
         return screen ? &*screen : nullptr;
     }},
};

using Encode = std::function<std::vector<std::uint8_t>(const Frame&)>;

#ifdef ZARVOLT_HAVE_FPNG
// Given the colours already without alpha: fpng's own work only.
std::vector<std::uint8_t> fpngOf(const Frame& frame) {
    static const bool ready = (fpng::fpng_init(), true);
    std::vector<std::uint8_t> png;
    if (ready) {
        fpng::fpng_encode_image_to_memory(frame.rgb.data(),
                                          static_cast<std::uint32_t>(frame.image->width),
                                          static_cast<std::uint32_t>(frame.image->height), 3, png);
    }
    return png;
}
#endif

struct Encoder {
    const char* name;
    Encode encode;
};

const Encoder kEncoders[] = {
    {"ours", [](const Frame& frame) { return encodePng(*frame.image).value(); }},
#ifdef ZARVOLT_HAVE_FPNG
    {"fpng", fpngOf},
#endif
    {"spng_level1_up",
     [](const Frame& frame) {
         return bench::encodeWithSpng(*frame.image, bench::SpngSettings::OursForOpaque);
     }},
    {"spng_defaults",
     [](const Frame& frame) {
         return bench::encodeWithSpng(*frame.image, bench::SpngSettings::Defaults);
     }},
    {"stb_level1", [](const Frame& frame) { return stb(*frame.image, 1); }},
    {"stb_default", [](const Frame& frame) { return stb(*frame.image, 8); }},
};

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Spent {
    double wall = 0;
    double cpu = 0;

    void add(const Encode& encode, const Frame& frame) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = processCpuSeconds();
        benchmark::DoNotOptimize(encode(frame));
        cpu += processCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
};

bool decodesTo(const std::vector<std::uint8_t>& png, const platform::PixelImage& image) {
    const auto decoded = decodePng(png);
    return decoded && decoded->width == image.width && decoded->rgba == image.rgba;
}

// The encoder alone, or in turn with a peer when there is one; "wall_ratio", "cpu_ratio" and
// "size_ratio" are the encoder's over the peer's.
void compare(benchmark::State& state, const FrameKind& kind, const Encode& encode,
             const Encode* peer) {
    const platform::PixelImage* image = kind.make();
    if (image == nullptr) {
        state.SkipWithError("needs the assets folder and an offscreen renderer");
        return;
    }
    const Frame frame{image, bench::rgbOf(*image)};
    const std::vector<std::uint8_t> ours = encode(frame);
    const std::vector<std::uint8_t> theirs = peer ? (*peer)(frame) : ours;
    if (!decodesTo(ours, *image) || !decodesTo(theirs, *image)) {
        state.SkipWithError("a PNG does not decode to the frame's pixels");
        return;
    }
    Spent spent;
    Spent spentPeer;
    for (auto _ : state) {
        spent.add(encode, frame);
        if (peer) {
            spentPeer.add(*peer, frame);
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ms"] = 1e3 * spent.wall / iterations;
    state.counters["bytes"] = static_cast<double>(ours.size());
    if (peer) {
        state.counters["ms_fpng"] = 1e3 * spentPeer.wall / iterations;
        state.counters["wall_ratio"] = spent.wall / spentPeer.wall;
        state.counters["cpu_ratio"] = spent.cpu / spentPeer.cpu;
        state.counters["size_ratio"] =
            static_cast<double>(ours.size()) / static_cast<double>(theirs.size());
    }
}

// fpng, when its source is beside the project.
const Encode* fpngPeer() {
#ifdef ZARVOLT_HAVE_FPNG
    static const Encode peer = fpngOf;
    return &peer;
#else
    return nullptr;
#endif
}

const bool kRegistered = [] {
    const std::string prefix = fpngPeer() ? "PngAgainstFpng/" : "PngEncode/";
    for (const Encoder& encoder : kEncoders) {
        for (const FrameKind& kind : kFrameKinds) {
            benchmark::RegisterBenchmark((prefix + encoder.name + "/" + kind.name).c_str(),
                                         [&encoder, &kind](benchmark::State& state) {
                                             compare(state, kind, encoder.encode, fpngPeer());
                                         })
                ->Unit(benchmark::kMillisecond)
                ->MeasureProcessCPUTime()
                ->UseRealTime();
        }
    }
    return true;
}();

// The end-of-frame screen read followed by the encoding, as a screenshot does it.
void BM_ReadBackAndEncodeFrame(benchmark::State& state) {
    auto device = RenderDevice::createOffscreen(kWidth, kHeight);
    if (!device) {
        state.SkipWithError(device.error().c_str());
        return;
    }
    const Texture picture(noisyFrame(static_cast<int>(state.range(0))));
    const RectF whole{0, 0, kWidth, kHeight};
    (*device)->drawImage(picture, simpleImage(whole, whole), Color::white());
    for (auto _ : state) {
        const platform::PixelImage pixels = (*device)->readPixels();
        benchmark::DoNotOptimize(encodePng(pixels));
    }
}

// The pistol has the most poses: idle, firing, aimed and the two laser rays.
void BM_DecodeWeaponPoses(benchmark::State& state) {
    const std::filesystem::path folder = assetsFolder() / "resources/sprites/weapons/pistol";
    std::vector<std::vector<std::uint8_t>> files;
    for (const char* pose : {"idle", "firing", "aimed", "laser_idle", "laser_firing"}) {
        std::ifstream file(folder / (std::string(pose) + ".png"), std::ios::binary);
        files.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::size_t decodedBytes = 0;
    for (auto _ : state) {
        decodedBytes = 0;
        for (const auto& bytes : files) {
            auto picture = decodePng(bytes);
            if (!picture) {
                state.SkipWithError(picture.error().c_str());
                return;
            }
            decodedBytes += picture->byteSize();
        }
    }
    state.counters["decoded_bytes"] = static_cast<double>(decodedBytes);
}

BENCHMARK(BM_ReadBackAndEncodeFrame)
    ->ArgName("noise")
    ->Arg(0)
    ->Arg(2)
    ->Arg(6)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();
BENCHMARK(BM_DecodeWeaponPoses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarvolt::engine
