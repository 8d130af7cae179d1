#include "engine/render/png.h"

#include <gtest/gtest.h>

#include <fstream>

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
