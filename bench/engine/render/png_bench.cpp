// PNG encoding of a 1280x720 frame: our banded encoder, fpng (when its source is beside the
// project), libspng at zlib level 1 with the Up filter (our filter on one thread) and at its
// defaults, and stb_image_write at its default and fastest levels, each on frames whose camera
// picture carries no, mild or heavy sensor noise (the argument). Every variant is checked to
// decode to the same pixels before it is timed; the "bytes" counter is the file size, and the CPU
// column counts every thread of the process. BM_PngOursAgainstFpng times the two in turn on the
// same frames and prints the ratios of their wall and CPU times. Also the decoding of one weapon's
// pose sprites, which a weapon's first showing waits for.
#include <benchmark/benchmark.h>

#include <time.h>

#include <spng.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>

#include <nlohmann/json.hpp>

#ifdef ZARVOLT_HAVE_FPNG
#include <fpng.h>
#endif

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

const platform::PixelImage& frame(int noise) {
    static std::map<int, platform::PixelImage> frames;
    auto found = frames.find(noise);
    if (found == frames.end()) {
        found = frames.emplace(noise, sampleFrame(noise)).first;
    }
    return found->second;
}

// The frames are opaque: with our encoder's choices (level 1, the Up filter, RGB) or as RGBA with
// libspng's defaults.
std::vector<std::uint8_t> spng(const platform::PixelImage& image, bool ourChoices) {
    spng_ctx* context = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(context, SPNG_ENCODE_TO_BUFFER, 1);
    if (ourChoices) {
        spng_set_option(context, SPNG_IMG_COMPRESSION_LEVEL, 1);
        spng_set_option(context, SPNG_FILTER_CHOICE, SPNG_FILTER_CHOICE_UP);
    }
    spng_ihdr header{};
    header.width = static_cast<std::uint32_t>(image.width);
    header.height = static_cast<std::uint32_t>(image.height);
    header.bit_depth = 8;
    header.color_type = ourChoices ? SPNG_COLOR_TYPE_TRUECOLOR : SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(context, &header);
    std::vector<std::uint8_t> pixels = image.rgba;
    if (ourChoices) {
        auto out = pixels.begin();
        for (auto in = image.rgba.begin(); in != image.rgba.end(); in += 4) {
            out = std::copy(in, in + 3, out);
        }
        pixels.erase(out, pixels.end());
    }
    spng_encode_image(context, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    std::size_t length = 0;
    int error = 0;
    auto* buffer = static_cast<std::uint8_t*>(spng_get_png_buffer(context, &length, &error));
    std::vector<std::uint8_t> png(buffer, buffer + length);
    std::free(buffer);
    spng_ctx_free(context);
    return png;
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

// The frame's colours without alpha, as fpng takes an opaque picture.
std::vector<std::uint8_t> rgbOf(const platform::PixelImage& image) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(image.rgba.size() / 4 * 3);
    for (auto in = image.rgba.begin(); in != image.rgba.end(); in += 4) {
        rgb.insert(rgb.end(), in, in + 3);
    }
    return rgb;
}

template <typename Encode>
void runEncoder(benchmark::State& state, Encode encode) {
    const platform::PixelImage& image = frame(static_cast<int>(state.range(0)));
    const std::vector<std::uint8_t> first = encode(image);
    const auto decoded = decodePng(first);
    if (!decoded || decoded->rgba != image.rgba) {
        state.SkipWithError("the PNG does not decode to the frame's pixels");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(encode(image));
    }
    state.counters["bytes"] = static_cast<double>(first.size());
}

void BM_PngOurs(benchmark::State& state) {
    runEncoder(state, [](const platform::PixelImage& image) { return encodePng(image).value(); });
}
#ifdef ZARVOLT_HAVE_FPNG
// Given the colours already without alpha: fpng's own work only.
std::vector<std::uint8_t> fpngOf(const platform::PixelImage& image,
                                 const std::vector<std::uint8_t>& rgb) {
    static const bool ready = (fpng::fpng_init(), true);
    std::vector<std::uint8_t> png;
    if (ready) {
        fpng::fpng_encode_image_to_memory(rgb.data(), static_cast<std::uint32_t>(image.width),
                                          static_cast<std::uint32_t>(image.height), 3, png);
    }
    return png;
}
void BM_PngFpng(benchmark::State& state) {
    const std::vector<std::uint8_t> rgb = rgbOf(frame(static_cast<int>(state.range(0))));
    runEncoder(state, [&rgb](const platform::PixelImage& image) { return fpngOf(image, rgb); });
}
#endif
void BM_PngSpngLevel1Up(benchmark::State& state) {
    runEncoder(state, [](const platform::PixelImage& image) { return spng(image, true); });
}
void BM_PngSpngDefaults(benchmark::State& state) {
    runEncoder(state, [](const platform::PixelImage& image) { return spng(image, false); });
}
void BM_PngStbDefaultLevel(benchmark::State& state) {
    runEncoder(state, [](const platform::PixelImage& image) { return stb(image, 8); });
}
void BM_PngStbLevel1(benchmark::State& state) {
    runEncoder(state, [](const platform::PixelImage& image) { return stb(image, 1); });
}

// The end-of-frame screen read followed by the encoding, as a screenshot does it.
void BM_ReadBackAndEncodeFrame(benchmark::State& state) {
    auto device = RenderDevice::createOffscreen(kWidth, kHeight);
    if (!device) {
        state.SkipWithError(device.error().c_str());
        return;
    }
    const Texture picture(frame(static_cast<int>(state.range(0))));
    const RectF whole{0, 0, kWidth, kHeight};
    (*device)->drawImage(picture, simpleImage(whole, whole), Color::white());
    for (auto _ : state) {
        const platform::PixelImage pixels = (*device)->readPixels();
        benchmark::DoNotOptimize(encodePng(pixels));
    }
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

void BM_ReadBackAndEncodeGameScreen(benchmark::State& state) {
    const std::optional<platform::PixelImage> screen = gameScreen();
    if (!screen) {
        state.SkipWithError("needs the assets folder and an offscreen renderer");
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = encodePng(*screen)->size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

#ifdef ZARVOLT_HAVE_FPNG
struct Spent {
    double wall = 0;
    double cpu = 0;
};

double processCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <typename Encode>
void timeOnce(Spent& spent, Encode encode) {
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = processCpuSeconds();
    benchmark::DoNotOptimize(encode());
    spent.cpu += processCpuSeconds() - cpuStart;
    spent.wall +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
}

// Ours and fpng in turn on one frame, so both see the same machine: "wall_ratio" and "cpu_ratio"
// are ours over fpng's (fpng on one thread, ours on up to four).
void compareWithFpng(benchmark::State& state, const platform::PixelImage& image) {
    const std::vector<std::uint8_t> rgb = rgbOf(image);
    const std::vector<std::uint8_t> ours = encodePng(image).value();
    const std::vector<std::uint8_t> theirs = fpngOf(image, rgb);
    const auto decoded = decodePng(ours);
    if (!decoded || decoded->rgba != image.rgba || decodePng(theirs)->rgba != image.rgba) {
        state.SkipWithError("a PNG does not decode to the frame's pixels");
        return;
    }
    Spent spentOurs;
    Spent spentFpng;
    for (auto _ : state) {
        timeOnce(spentOurs, [&] { return encodePng(image); });
        timeOnce(spentFpng, [&] { return fpngOf(image, rgb); });
    }
    state.counters["wall_ratio"] = spentOurs.wall / spentFpng.wall;
    state.counters["cpu_ratio"] = spentOurs.cpu / spentFpng.cpu;
    state.counters["ms_fpng"] = 1e3 * spentFpng.wall / static_cast<double>(state.iterations());
    state.counters["ms_ours"] = 1e3 * spentOurs.wall / static_cast<double>(state.iterations());
    state.counters["size_ratio"] =
        static_cast<double>(ours.size()) / static_cast<double>(theirs.size());
}

void BM_PngOursAgainstFpng(benchmark::State& state) {
    compareWithFpng(state, frame(static_cast<int>(state.range(0))));
}

void BM_PngOursAgainstFpngGameScreen(benchmark::State& state) {
    const std::optional<platform::PixelImage> screen = gameScreen();
    if (!screen) {
        state.SkipWithError("needs the assets folder and an offscreen renderer");
        return;
    }
    compareWithFpng(state, *screen);
}
#endif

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

void noiseLevels(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("noise")->Arg(0)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond);
    benchmark->MeasureProcessCPUTime()->UseRealTime();
}

#ifdef ZARVOLT_HAVE_FPNG
BENCHMARK(BM_PngOursAgainstFpng)->Apply(noiseLevels);
BENCHMARK(BM_PngOursAgainstFpngGameScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PngFpng)->Apply(noiseLevels);
#endif
BENCHMARK(BM_PngOurs)->Apply(noiseLevels);
BENCHMARK(BM_PngSpngLevel1Up)->Apply(noiseLevels);
BENCHMARK(BM_PngSpngDefaults)->Apply(noiseLevels);
BENCHMARK(BM_PngStbDefaultLevel)->Apply(noiseLevels);
BENCHMARK(BM_PngStbLevel1)->Apply(noiseLevels);
BENCHMARK(BM_ReadBackAndEncodeFrame)->Apply(noiseLevels);
BENCHMARK(BM_ReadBackAndEncodeGameScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeWeaponPoses)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace zarvolt::engine
