#include "engine/ui/baked_picture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/render_device.h"
#include "tests/support/pixel_probe.h"

namespace zarvolt::engine {
namespace {

using test::Rgba;

// Rows of the baked picture from the top, as Texture stores them.
Rgba bakedAt(const Texture& picture, int x, int y) {
    return test::pixelAt(picture.pixels(), x, y);
}

TEST(BakedPicture, ScalesAndTintsThePiecesAtThePixelsTheyCover) {
    // Left texel red, right texel white; doubled and tinted half grey, placed at (10.25, 20).
    platform::PixelImage image = test::filledImage(2, 1, {255, 255, 255, 255});
    image.rgba[1] = image.rgba[2] = 0;
    const Texture source(std::move(image));
    const TexturedQuad quad{{0, 0, 2, 1}, {10.25f, 20, 4, 2}};
    auto device = RenderDevice::createOffscreen(32, 32);
    ASSERT_TRUE(device);
    BakedPicture baked;
    RectF placed;
    const Texture& picture =
        baked.bake(**device, source, {&quad, 1}, {0.5f, 0.5f, 0.5f, 1}, placed);
    EXPECT_EQ(placed, (RectF{10, 20, 5, 2}));
    // Pixel centres 10.5 to 13.5 lie on the quad; 14.5 is past its end at 14.25.
    EXPECT_EQ(bakedAt(picture, 0, 0), (Rgba{128, 0, 0, 255}));
    EXPECT_EQ(bakedAt(picture, 1, 1), (Rgba{128, 0, 0, 255}));
    EXPECT_EQ(bakedAt(picture, 3, 0), (Rgba{128, 128, 128, 255}));
    EXPECT_EQ(bakedAt(picture, 4, 0), (Rgba{0, 0, 0, 0}));
}

// Every value of every channel somewhere: pixel (x, y) is (x + y, 255 - x, x ^ 90, x).
platform::PixelImage everyValue() {
    platform::PixelImage image{256, 4, {}};
    image.rgba.resize(image.byteSize());
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * 256 + x) * 4];
            pixel[0] = static_cast<std::uint8_t>(x + y);
            pixel[1] = static_cast<std::uint8_t>(255 - x);
            pixel[2] = static_cast<std::uint8_t>(x ^ 90);
            pixel[3] = static_cast<std::uint8_t>(x);
        }
    }
    return image;
}

// Under white a piece's texels are copied, whole rows at once where nothing is scaled; under any
// other tint each channel goes through the rounded multiply. Both pick the same texels, so the
// tinted picture is the white one with the multiply applied, whatever the layout.
TEST(BakedPicture, ATintedPictureIsTheWhiteOneWithEachChannelMultiplied) {
    const Texture source(everyValue());
    auto device = RenderDevice::createOffscreen(300, 40);
    ASSERT_TRUE(device);
    struct Layout {
        const char* what;
        std::vector<TexturedQuad> quads;
    };
    const Layout layouts[] = {
        {"unscaled", {{{0, 0, 256, 4}, {10, 3, 256, 4}}}},
        {"unscaled at a fraction", {{{0, 0, 256, 4}, {10.5f, 3.25f, 256, 4}}}},
        {"scaled up", {{{16, 0, 100, 4}, {0, 0, 290, 9}}}},
        {"scaled down", {{{0, 0, 256, 4}, {5, 5, 97, 2}}}},
        {"crossing the output's edges",
         {{{0, 0, 256, 4}, {-20.5f, -1, 256, 4}}, {{0, 0, 256, 4}, {100, 38, 256, 4}}}},
        {"pieces with gaps between",
         {{{0, 0, 40, 4}, {0, 0, 40, 4}}, {{200, 1, 56, 3}, {60, 10, 112, 3}}}},
    };
    const Color tints[] = {{0.5f, 0.25f, 1, 0.5f}, {0, 0, 0, 0.501961f}, {1, 1, 1, 0.99f}};
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.what);
        BakedPicture white;
        RectF whitePlaced;
        const platform::PixelImage copied =
            white.bake(**device, source, layout.quads, Color::white(), whitePlaced).pixels();
        for (const Color& tint : tints) {
            BakedPicture tinted;
            RectF placed;
            const platform::PixelImage multiplied =
                tinted.bake(**device, source, layout.quads, tint, placed).pixels();
            EXPECT_EQ(placed, whitePlaced);
            ASSERT_EQ(multiplied.rgba.size(), copied.rgba.size());
            const auto factors = tint.toRgba8();
            std::size_t wrong = 0;
            for (std::size_t at = 0; at < copied.rgba.size(); ++at) {
                const int expected = (copied.rgba[at] * factors[at % 4] + 127) / 255;
                wrong += multiplied.rgba[at] != expected;
            }
            EXPECT_EQ(wrong, 0u);
        }
    }
    // Unscaled at whole pixels, the white picture is the source itself.
    BakedPicture white;
    RectF placed;
    const TexturedQuad whole{{0, 0, 256, 4}, {0, 0, 256, 4}};
    EXPECT_EQ(white.bake(**device, source, {&whole, 1}, Color::white(), placed).pixels().rgba,
              source.pixels().rgba);
}

TEST(BakedPicture, IsMadeAgainOnlyWhenWhatItShowsChanged) {
    Texture source(test::filledImage(2, 2, {255, 255, 255, 255}));
    TexturedQuad quad{{0, 0, 2, 2}, {0.5f, 0, 4, 4}};
    auto device = RenderDevice::createOffscreen(8, 8);
    ASSERT_TRUE(device);
    BakedPicture baked;
    RectF placed;
    // Drawn as the renderer draws it: only its upload is kept.
    const auto version = [&](Color tint) {
        const Texture& picture = baked.bake(**device, source, {&quad, 1}, tint, placed);
        (*device)->drawImage(picture, simpleImage({0, 0, placed.width, placed.height}, placed),
                             Color::white());
        return picture.version();
    };
    const std::uint64_t first = version(Color::white());
    EXPECT_EQ(version(Color::white()), first);
    quad.destination.x += 3;
    EXPECT_EQ(version(Color::white()), first) << "a move by whole pixels";
    EXPECT_EQ(placed.x, 3);
    EXPECT_GT(version({1, 1, 1, 0.5f}), first);
    const std::uint64_t tinted = version({1, 1, 1, 0.5f});
    source.apply();
    const std::uint64_t changed = version({1, 1, 1, 0.5f});
    EXPECT_GT(changed, tinted);
    // Long out of sight, the device lets its upload go: the next draw makes it again.
    for (int frame = 0; frame < 300; ++frame) {
        (*device)->present();
    }
    (*device)->clear(Color::black());
    EXPECT_GT(version({1, 1, 1, 0.5f}), changed);
    EXPECT_NEAR(test::pixelAt((*device)->readPixels(), 4, 1).r, 128, 1) << "half white on black";
}

// A fade makes the picture again every frame at the same size: painted into its upload, it must
// show what a picture made afresh shows, and only once there is an upload to paint into.
TEST(BakedPicture, AFadeMadeAgainEveryFrameShowsWhatAFreshPictureShows) {
    platform::PixelImage image = test::filledImage(3, 2, {200, 120, 40, 255});
    image.rgba[3] = 90;
    image.rgba[4 * 4 + 1] = 7;
    const Texture source(std::move(image));
    const TexturedQuad quad{{0, 0, 3, 2}, {1, 1, 6, 4}};
    auto device = RenderDevice::createOffscreen(8, 8);
    ASSERT_TRUE(device);
    const auto frameOf = [&](BakedPicture& baked, float alpha) {
        (*device)->clear({0.1f, 0.2f, 0.3f, 1});
        RectF placed;
        const Texture& picture = baked.bake(**device, source, {&quad, 1}, {1, 1, 1, alpha}, placed);
        (*device)->drawImage(picture, simpleImage({0, 0, placed.width, placed.height}, placed),
                             Color::white());
        return (*device)->readPixels().rgba;
    };
    BakedPicture fading;
    for (const float alpha : {1.0f, 0.75f, 0.5f, 0.25f}) {
        BakedPicture fresh;
        EXPECT_EQ(frameOf(fading, alpha), frameOf(fresh, alpha)) << "alpha " << alpha;
    }
}

// A piece zoomed past the output's edges is made only as large as the part on the output, and a
// picture let go holds nothing until it is made again.
TEST(BakedPicture, IsMadeOnlyForTheOutputAndHoldsNothingOnceLetGo) {
    // Left texel red, right texel white, stretched over 16 x 4 from x = -4 on an 8 x 8 output.
    platform::PixelImage image = test::filledImage(2, 1, {255, 255, 255, 255});
    image.rgba[1] = image.rgba[2] = 0;
    const Texture source(std::move(image));
    const TexturedQuad quad{{0, 0, 2, 1}, {-4, 2, 16, 4}};
    auto device = RenderDevice::createOffscreen(8, 8);
    ASSERT_TRUE(device);
    BakedPicture baked;
    RectF placed;
    const Texture& picture = baked.bake(**device, source, {&quad, 1}, Color::white(), placed);
    EXPECT_EQ(placed, (RectF{0, 2, 8, 4}));
    EXPECT_EQ(bakedAt(picture, 3, 0), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(bakedAt(picture, 4, 3), (Rgba{255, 255, 255, 255}));
    const TexturedQuad offTheOutput{{0, 0, 2, 1}, {9, 2, 4, 4}};
    EXPECT_EQ(baked.bake(**device, source, {&offTheOutput, 1}, Color::white(), placed).width(), 0);

    baked.bake(**device, source, {&quad, 1}, Color::white(), placed);
    (*device)->drawImage(picture, simpleImage({0, 0, placed.width, placed.height}, placed),
                         Color::white());
    baked.letGo();
    EXPECT_FALSE(picture.holdsPicture());
    baked.bake(**device, source, {&quad, 1}, Color::white(), placed);
    EXPECT_EQ(bakedAt(picture, 3, 0), (Rgba{255, 0, 0, 255}));
}

// A decoded source is needed only while a picture is made from it; both orders of going away
// (the device first, a source first) are part of it.
TEST(BakedPicture, TheSourcesDecodedPixelsGoOnceNoFrameMadeAPictureFromThemForAWhile) {
    int decodes = 0;
    const auto decodeWhite = decodeByCopying([&decodes]() -> Result<platform::PixelImage> {
        ++decodes;
        return test::filledImage(2, 2, {255, 255, 255, 255});
    });
    const Texture source(2, 2, decodeWhite);
    auto device = RenderDevice::createOffscreen(8, 8);
    ASSERT_TRUE(device);
    BakedPicture baked;
    RectF placed;
    TexturedQuad quad{{0, 0, 2, 2}, {0.25f, 0, 4, 4}};
    const auto bakeAt = [&](float x) {
        quad.destination.x = x;
        const Texture& picture = baked.bake(**device, source, {&quad, 1}, Color::white(), placed);
        (*device)->drawImage(picture, simpleImage({0, 0, placed.width, placed.height}, placed),
                             Color::white());
        (*device)->present();
    };
    for (int frame = 0; frame < 300; ++frame) {
        bakeAt(frame % 2 == 0 ? 0.25f : 0.5f);
    }
    EXPECT_EQ(decodes, 1) << "made again every frame: the pixels stay";
    for (int frame = 0; frame < 300; ++frame) {
        bakeAt(0.5f);
    }
    EXPECT_EQ(decodes, 1);
    bakeAt(0.75f);
    EXPECT_EQ(decodes, 2) << "unused for 300 frames: decoded again";

    auto shortLived = std::make_unique<Texture>(2, 2, decodeWhite);
    BakedPicture other;
    other.bake(**device, *shortLived, {&quad, 1}, Color::white(), placed);
    shortLived.reset();
    for (int frame = 0; frame < 300; ++frame) {
        (*device)->present();
    }
    device->reset();
}

}  // namespace
}  // namespace zarvolt::engine
