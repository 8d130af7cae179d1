#include "engine/render/png.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "engine/render/render_device.h"
#include "engine/render/texture.h"
#include "tests/support/pixel_probe.h"

namespace zarvolt::engine {
namespace {

platform::PixelImage gradient(int width, int height) {
    platform::PixelImage image{width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto v = static_cast<std::uint8_t>(x * 7 + y * 13);
            image.rgba.insert(image.rgba.end(),
                              {v, static_cast<std::uint8_t>(255 - v), static_cast<std::uint8_t>(x),
                               static_cast<std::uint8_t>(y * 40)});
        }
    }
    return image;
}

TEST(Png, RoundTripKeepsEveryPixelIncludingAlpha) {
    const platform::PixelImage image = gradient(37, 5);
    const auto png = encodePng(image);
    ASSERT_TRUE(png) << png.error();
    const auto decoded = decodePng(*png);
    ASSERT_TRUE(decoded) << decoded.error();
    EXPECT_EQ(decoded->width, 37);
    EXPECT_EQ(decoded->height, 5);
    EXPECT_EQ(decoded->rgba, image.rgba);
}

// A frame of the screen is encoded where it lies, as opaque whatever its alpha says: the very file
// of the picture made opaque first.
TEST(Png, AnOpaqueEncodingIsThatOfThePictureMadeOpaque) {
    const platform::PixelImage translucent = gradient(300, 40);
    const auto png = encodeOpaquePng(platform::PixelView(translucent));
    ASSERT_TRUE(png) << png.error();
    platform::PixelImage opaque = translucent;
    platform::makeOpaque(opaque);
    EXPECT_EQ(*png, *encodePng(opaque));
    EXPECT_FALSE(encodeOpaquePng(platform::PixelView{}));
}

// Noise as a webcam gives it, over a smooth picture; every pixel opaque or not.
platform::PixelImage noisyPicture(int width, int height, bool opaque) {
    std::mt19937 random(3);
    std::uniform_int_distribution<int> grain(-8, 8);
    platform::PixelImage image = gradient(width, height);
    for (std::size_t at = 0; at < image.rgba.size(); ++at) {
        const bool alpha = at % 4 == 3;
        image.rgba[at] =
            alpha && opaque ? 255 : static_cast<std::uint8_t>(image.rgba[at] + grain(random));
    }
    return image;
}

// Pictures large enough to be compressed in several bands side by side, and a thin tall one with
// fewer bytes than a band; opaque ones are stored as RGB (colour type 2), others as RGBA (6).
TEST(Png, EveryBandOfALargePictureComesBackExactly) {
    const struct {
        int width;
        int height;
        bool opaque;
    } cases[] = {{1280, 720, true}, {1280, 720, false}, {3, 1000, true}, {1000, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) +
                     (c.opaque ? " opaque" : " with alpha"));
        const platform::PixelImage image = noisyPicture(c.width, c.height, c.opaque);
        const auto png = encodePng(image);
        ASSERT_TRUE(png) << png.error();
        constexpr std::size_t colourTypeAt = 25;
        EXPECT_EQ((*png)[colourTypeAt], c.opaque ? 2 : 6);
        const auto decoded = decodePng(*png);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(decoded->width, c.width);
        EXPECT_EQ(decoded->height, c.height);
        EXPECT_TRUE(decoded->rgba == image.rgba);
    }
}

// ctest names the assets folder; run by hand from the checkout, it is ./assets.
std::filesystem::path resource(const char* name) {
    const char* assets = std::getenv("ZARVOLT_ASSETS");
    return std::filesystem::path(assets != nullptr ? assets : "assets") / "resources" / name;
}

// The game screen as a screenshot takes it: the built-in camera picture with the pistol drawn over
// it through the renderer (so its translucent edges are blended), then made opaque.
platform::PixelImage gameScreen(const platform::PixelImage& camera,
                                const platform::PixelImage& pistol) {
    auto device = RenderDevice::createOffscreen(camera.width, camera.height);
    EXPECT_TRUE(device) << device.error();
    if (!device) {
        return {};
    }
    const RectF screen{0, 0, static_cast<float>(camera.width), static_cast<float>(camera.height)};
    const RectF weapon{0, 0, static_cast<float>(pistol.width), static_cast<float>(pistol.height)};
    (*device)->drawImage(Texture(camera), simpleImage(screen, screen), Color::white());
    (*device)->drawImage(Texture(pistol),
                         simpleImage(weapon, {560, 340, weapon.width, weapon.height}),
                         Color::white());
    platform::PixelImage pixels = (*device)->readPixels();
    for (std::size_t at = 3; at < pixels.rgba.size(); at += 4) {
        pixels.rgba[at] = 255;
    }
    return pixels;
}

// The pictures screenshots are made of: long runs, smooth camera light, sprites with soft edges.
TEST(Png, TheGameScreenAndItsPicturesComeBackExactly) {
    const auto camera = readPngFile(resource("camera/builtin.png"));
    const auto pistol = readPngFile(resource("sprites/weapons/pistol/idle.png"));
    ASSERT_TRUE(camera) << camera.error();
    ASSERT_TRUE(pistol) << pistol.error();
    const struct {
        const char* name;
        platform::PixelImage image;
    } cases[] = {
        {"the game screen", gameScreen(*camera, *pistol)},
        {"the camera picture", *camera},
        {"the pistol, translucent round its edges", *pistol},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.image.empty());
        const auto png = encodePng(c.image);
        ASSERT_TRUE(png) << png.error();
        const auto decoded = decodePng(*png);
        ASSERT_TRUE(decoded) << decoded.error();
        EXPECT_EQ(decoded->width, c.image.width);
        EXPECT_TRUE(decoded->rgba == c.image.rgba);
    }
}

TEST(Png, BadInputIsAnErrorNotACrash) {
    EXPECT_FALSE(encodePng(platform::PixelImage{}));
    EXPECT_FALSE(encodePng(platform::PixelImage{2, 2, {1, 2, 3}}));

    const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'p', 'n', 'g'};
    EXPECT_FALSE(decodePng(garbage));

    // A real PNG cut short after its header: the pixel data is missing.
    auto png = encodePng(gradient(8, 8));
    ASSERT_TRUE(png);
    png->resize(40);
    EXPECT_FALSE(decodePng(*png));
}

// The check made when a picture is loaded, before it is decoded when first drawn.
TEST(Png, TheCheckGivesTheSizeOfAWholeFileAndNamesWhatIsWrong) {
    const auto png = encodePng(gradient(37, 5));
    ASSERT_TRUE(png);
    const auto size = checkPng(*png);
    ASSERT_TRUE(size) << size.error();
    EXPECT_EQ(*size, glm::ivec2(37, 5));

    std::vector<std::uint8_t> cut = *png;
    cut.resize(cut.size() - 12);
    std::vector<std::uint8_t> flipped = *png;
    // A byte of the compressed pixels, after the signature and the 25-byte header chunk.
    flipped[8 + 25 + 10] ^= 0x40;
    const struct {
        std::vector<std::uint8_t> bytes;
        std::string error;
    } cases[] = {
        {{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0}, "no PNG signature"},
        {cut, "cut short (no end chunk)"},
        {flipped, "chunk IDAT is damaged (its checksum is wrong)"},
    };
    for (const auto& c : cases) {
        const auto checked = checkPng(c.bytes);
        ASSERT_FALSE(checked) << c.error;
        EXPECT_EQ(checked.error(), "not a readable PNG: " + c.error);
    }
}

// A small PNG whose header claims another size, its checksum made right again.
std::vector<std::uint8_t> claimingSize(std::uint32_t width, std::uint32_t height) {
    auto png = encodePng(gradient(4, 4));
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i) {
            (*png)[at + static_cast<std::size_t>(i)] =
                static_cast<std::uint8_t>(value >> (24 - 8 * i));
        }
    };
    constexpr std::size_t header = 8 + 8;
    put(header, width);
    put(header + 4, height);
    put(header + 13, static_cast<std::uint32_t>(crc32(0, &(*png)[header - 4], 4 + 13)));
    return *png;
}

TEST(Png, APictureTooLargeToDecodeIsRefusedBeforeAnythingIsAllocated) {
    const struct {
        std::uint32_t width;
        std::uint32_t height;
        const char* error;  // empty: the check lets it through
    } cases[] = {
        {16384, 16384,
         "not a usable PNG: 16384x16384 pixels would take 1024 MiB decoded, more than the 64 MiB a "
         "picture may take"},
        {4096, 4097,
         "not a usable PNG: 4096x4097 pixels would take 65 MiB decoded, more than the 64 MiB a "
         "picture may take"},
        {4096, 4096, ""},
    };
    for (const auto& c : cases) {
        const std::vector<std::uint8_t> png = claimingSize(c.width, c.height);
        const auto checked = checkPng(png);
        if (std::string_view(c.error).empty()) {
            EXPECT_TRUE(checked) << checked.error();
            continue;
        }
        ASSERT_FALSE(checked);
        EXPECT_EQ(checked.error(), c.error);
        const auto decoded = decodePng(png);
        ASSERT_FALSE(decoded);
        EXPECT_EQ(decoded.error(), c.error);
    }
}

TEST(Png, AFileErrorNamesThePath) {
    const auto missing = readPngFile("/nonexistent/picture.png");
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("/nonexistent/picture.png"), std::string::npos);

    const std::string path = testing::TempDir() + "png_test_file.png";
    const auto png = encodePng(test::filledImage(3, 3, {10, 20, 30, 255}));
    ASSERT_TRUE(png);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(png->data()),
               static_cast<std::streamsize>(png->size()));
    const auto read = readPngFile(path);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(test::pixelAt(*read, 2, 2), (test::Rgba{10, 20, 30, 255}));
}

}  // namespace
}  // namespace zarvolt::engine
