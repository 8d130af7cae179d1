#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <span>

#include "engine/render/render_device.h"
#include "tests/support/pixel_probe.h"

namespace zarvolt::engine {
namespace {

TEST(Texture, PixelsCountFromTheBottomLeftAndClampAtTheEdges) {
    Texture texture(3, 2);
    texture.setPixel(0, 0, Color{1, 0, 0, 1});
    texture.setPixel(2, 1, Color{0, 0, 1, 1});
    texture.setPixel(5, 5, Color{0, 1, 0, 1});

    // Row 0 of the picture in memory is the top row, so (0, 0) lands on its last row.
    EXPECT_EQ(texture.pixels().rgba[(1 * 3 + 0) * 4], 255);
    EXPECT_EQ(texture.pixels().rgba[(0 * 3 + 2) * 4 + 2], 255);
    EXPECT_EQ(texture.getPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(texture.getPixel(-4, -1), (Color{1, 0, 0, 1}));
    EXPECT_EQ(texture.getPixel(9, 9), (Color{0, 0, 1, 1}));
    EXPECT_EQ(texture.getPixel(1, 0), Color::clear());
}

TEST(Texture, AnUnreadableTextureAnswersNoColour) {
    Texture texture(2, 2);
    texture.setReadable(false);
    EXPECT_EQ(texture.getPixel(0, 0), std::nullopt);
}

TEST(Texture, ApplyRaisesTheVersionThatCopiesKeep) {
    Texture texture(1, 1);
    const auto before = texture.version();
    texture.setPixel(0, 0, Color::white());
    EXPECT_EQ(texture.version(), before);
    texture.apply();
    EXPECT_GT(texture.version(), before);

    const Texture copy = texture;
    EXPECT_EQ(copy.version(), texture.version());
    EXPECT_EQ(copy.getPixel(0, 0), Color::white());
}

// A picture loaded and never shown is never decoded; one that fails when it is needed at last
// is transparent at its size instead of breaking the frame.
TEST(Texture, ADeferredPictureIsDecodedOnceWhenFirstNeeded) {
    int decodes = 0;
    const Texture texture(2, 1, decodeByCopying([&decodes]() -> Result<platform::PixelImage> {
                              ++decodes;
                              return platform::PixelImage{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
                          }));
    EXPECT_EQ(texture.width(), 2);
    EXPECT_EQ(texture.height(), 1);
    EXPECT_EQ(decodes, 0);
    EXPECT_EQ(texture.getPixel(1, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(texture.pixels().rgba.size(), 8u);
    EXPECT_EQ(decodes, 1);

    const Texture failing(
        3, 2, decodeByCopying([] { return Result<platform::PixelImage>(Failure{"damaged"}); }));
    EXPECT_EQ(failing.getPixel(0, 0), Color::clear());
    EXPECT_EQ(failing.pixels().rgba, std::vector<std::uint8_t>(3 * 2 * 4, 0));
    const Texture wrongSize(3, 2, decodeByCopying([] {
                                return Result(platform::PixelImage{1, 1, {1, 2, 3, 4}});
                            }));
    EXPECT_EQ(wrongSize.pixels().rgba, std::vector<std::uint8_t>(3 * 2 * 4, 0));
}

// A camera's picture is shown from its owner's memory: changes there show after apply(), while a
// pixel set on the texture, or a copy of it, never writes back into the owner's picture.
TEST(Texture, APictureShownFromElsewhereIsNeitherCopiedNorWrittenTo) {
    platform::PixelImage owned{1, 1, {255, 0, 0, 255}};
    Texture shown;
    shown.showPixelsOf(owned);
    EXPECT_EQ(&shown.pixels(), &owned);
    EXPECT_EQ(shown.width(), 1);
    const Texture copy = shown;
    owned.rgba = {0, 255, 0, 255};
    shown.apply();
    EXPECT_EQ(shown.getPixel(0, 0), Color::fromRgba8(0, 255, 0));
    EXPECT_EQ(copy.getPixel(0, 0), Color::fromRgba8(255, 0, 0));

    shown.setPixel(0, 0, Color{0, 0, 1, 1});
    EXPECT_EQ(shown.getPixel(0, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(owned.rgba, (std::vector<std::uint8_t>{0, 255, 0, 255}));
}

// A composite made again at the same size is painted into its upload, where there is one.
TEST(Texture, IsRepaintedInItsUploadOnlyWhenItHasOneOfThatSize) {
    auto device = RenderDevice::createOffscreen(8, 8);
    ASSERT_TRUE(device);
    Texture picture(test::filledImage(2, 2, {255, 0, 0, 255}));
    picture.keepOnlyUploaded();
    const auto paintGreen = [](std::span<std::uint8_t> rgba) {
        for (std::size_t at = 0; at < rgba.size(); at += 4) {
            rgba[at] = 0;
            rgba[at + 1] = 255;
            rgba[at + 2] = 0;
            rgba[at + 3] = 255;
        }
    };
    EXPECT_FALSE(picture.repaintUpload(**device, 2, 2, paintGreen)) << "nothing uploaded yet";
    (*device)->drawImage(picture, simpleImage({0, 0, 2, 2}, {0, 0, 2, 2}), Color::white());
    EXPECT_FALSE(picture.repaintUpload(**device, 3, 2, paintGreen)) << "another size";
    const std::uint64_t before = picture.version();
    ASSERT_TRUE(picture.repaintUpload(**device, 2, 2, paintGreen));
    EXPECT_GT(picture.version(), before);
    EXPECT_TRUE(picture.isUploadedTo(**device));
    (*device)->drawImage(picture, simpleImage({0, 0, 2, 2}, {4, 4, 2, 2}), Color::white());
    EXPECT_EQ(test::pixelAt((*device)->readPixels(), 5, 5), (test::Rgba{0, 255, 0, 255}));
}

}  // namespace
}  // namespace zarvolt::engine
