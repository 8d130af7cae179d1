#include "engine/render/render_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/render/texture.h"
#include "tests/support/pixel_probe.h"

namespace zarvolt::engine {
namespace {

using test::pixelAt;
using test::Rgba;

constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kGrey{128, 128, 128, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

class RenderDeviceTest : public testing::Test {
protected:
    void SetUp() override {
        // When an ASSERT fails in SetUp, GoogleTest skips the test body, so the tests can use
        // m_device without checking it.
        auto device = RenderDevice::createOffscreen(40, 32);
        ASSERT_TRUE(device) << device.error();
        m_device = std::move(*device);
        m_device->clear(Color::black());
    }
    std::unique_ptr<RenderDevice> m_device;
};

// A 6x6 frame picture: 2x2 corners in four colours, grey edges, a white centre (rows from the top).
Texture framePicture() {
    platform::PixelImage image = test::filledImage(6, 6, kGrey);
    const auto paint = [&](int x0, int y0, int w, int h, Rgba color) {
        for (int y = y0; y < y0 + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                // Four bytes a pixel, six pixels a row: the yellow corner's first pixel (4, 4)
                // starts at byte (4 * 6 + 4) * 4 = 112 of 144.
                const std::size_t at = (y * 6 + x) * 4;
                image.rgba[at] = color.r;
                image.rgba[at + 1] = color.g;
                image.rgba[at + 2] = color.b;
                image.rgba[at + 3] = color.a;
            }
        }
    };
    // The five patches don't overlap, so their order is free; what they leave uncovered stays grey
    // and forms the edges.
    paint(0, 0, 2, 2, kRed);
    paint(4, 0, 2, 2, kGreen);
    paint(0, 4, 2, 2, kBlue);
    paint(4, 4, 2, 2, kYellow);
    paint(2, 2, 2, 2, kWhite);
    return Texture(std::move(image));
}

TEST_F(RenderDeviceTest, ASlicedImageKeepsItsCornersUnscaled) {
    const Texture picture = framePicture();
    // The target covers x 4 to 33 and y 4 to 23. With borders of 2 the corners take x 4-5 and
    // 32-33, y 4-5 and 22-23, and the edges and centre stretch between them.
    m_device->drawImage(picture, slicedImage({0, 0, 6, 6}, {2, 2, 2, 2}, {4, 4, 30, 20}, 1.0f),
                        Color::white());
    const platform::PixelImage frame = m_device->readPixels();

    struct Probe {
        int x, y;
        Rgba expected;
    };
    // The probes sit on both sides of each border. Were the picture simply stretched, 30 / 6 = 5
    // times across, the red corner would be 10 pixels wide and (6, 4) would be red, not grey. The
    // last two lie just outside the target.
    const Probe probes[] = {
        {4, 4, kRed},      {5, 5, kRed},     {6, 4, kGrey},  {4, 6, kGrey},    {33, 4, kGreen},
        {32, 5, kGreen},   {31, 4, kGrey},   {4, 23, kBlue}, {5, 22, kBlue},   {33, 23, kYellow},
        {32, 22, kYellow}, {19, 14, kWhite}, {3, 3, kBlack}, {34, 24, kBlack},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(pixelAt(frame, p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
    }
}

TEST_F(RenderDeviceTest, TheTintMultipliesQuadsAndTrianglesOnce) {
    const Texture white(test::filledImage(4, 4, kWhite));
    // White times 0.5 gives 128. A tint applied twice would give about 64, which tells a doubled
    // tint from a single one.
    const Color halfGrey{0.5f, 0.5f, 0.5f, 1.0f};
    m_device->drawImage(white, simpleImage({0, 0, 4, 4}, {0, 0, 10, 10}), halfGrey);
    // A partial radial fill can't be one upright quad, so this draw covers the triangle path,
    // while the simple image above covers the quad path. Its centre is (30, 10), which puts the
    // two probes below in different quadrants.
    m_device->drawImage(white,
                        filledImage({0, 0, 4, 4}, {20, 0, 20, 20},
                                    {FillMethod::Radial360, FillOrigin::Top, 0.25f, true}),
                        halfGrey);
    const platform::PixelImage frame = m_device->readPixels();
    EXPECT_EQ(pixelAt(frame, 5, 5), (Rgba{128, 128, 128, 255}));
    // The radial quarter covers the top-right quadrant only.
    EXPECT_EQ(pixelAt(frame, 35, 5), (Rgba{128, 128, 128, 255}));
    EXPECT_EQ(pixelAt(frame, 25, 5), kBlack);
}

TEST_F(RenderDeviceTest, TrianglesTurnedByTheCallerKeepTheirTexels) {
    // Left half red, right half blue; turned a quarter clockwise, red lands on top. (SDL's software
    // triangles sample a texture only a texel or two wide poorly, so the picture is 8 wide.)
    platform::PixelImage image = test::filledImage(8, 8, kRed);
    // Steps through whole pixels: at / 4 is the pixel's index and % 8 its column. Only red and
    // blue need changing, as green is already 0 and alpha 255.
    for (std::size_t at = 0; at < image.rgba.size(); at += 4) {
        if (at / 4 % 8 >= 4) {
            image.rgba[at] = 0;
            image.rgba[at + 2] = 255;
        }
    }
    const Texture picture(std::move(image));
    // Centred on the origin, so that the turn below spins the square in place instead of swinging
    // it away.
    std::vector<TexturedVertex> triangles =
        toTriangles(simpleImage({0, 0, 8, 8}, {-10, -10, 20, 20}));
    for (TexturedVertex& vertex : triangles) {
        // With y pointing down, (x, y) to (-y, x) is a quarter turn clockwise. The left half's
        // (-6, 0) goes to (0, -6) and, moved by (20, 16), to (20, 10), the red probe; (6, 0) ends
        // at (20, 22), the blue one. Only positions change, so each corner keeps its texel.
        vertex.position = glm::vec2{-vertex.position.y, vertex.position.x} + glm::vec2{20, 16};
    }
    m_device->drawTriangles(picture, triangles, Color::white());
    const platform::PixelImage frame = m_device->readPixels();
    EXPECT_EQ(pixelAt(frame, 20, 10), kRed);
    EXPECT_EQ(pixelAt(frame, 20, 22), kBlue);
}

TEST_F(RenderDeviceTest, OpaquePicturesAreCopiedAndStillBlendWhenFadedOrPartlyClear) {
    // White behind black pictures makes a copy and a blend give different results.
    m_device->clear(Color::white());
    const Texture opaque(test::filledImage(2, 2, kBlack));
    platform::PixelImage holed = test::filledImage(2, 2, kBlack);
    // Byte 3 is the first pixel's alpha. Its colour stays black, so a copy that ignored alpha
    // would show black where white is expected.
    holed.rgba[3] = 0;
    const Texture partlyClear(std::move(holed));
    m_device->drawImage(opaque, simpleImage({0, 0, 2, 2}, {0, 0, 4, 4}), Color::white());
    // Half alpha, as the byte 128, leaves 255 - 128 = 127 of the white. An opaque picture copied
    // regardless of the tint's alpha would give 0.
    m_device->drawImage(opaque, simpleImage({0, 0, 2, 2}, {10, 0, 4, 4}), {1, 1, 1, 0.5f});
    // Each texel covers 2x2 pixels, so the clear one fills x 20-21 and its opaque neighbour x
    // 22-23 on the top rows.
    m_device->drawImage(partlyClear, simpleImage({0, 0, 2, 2}, {20, 0, 4, 4}), Color::white());
    const platform::PixelImage frame = m_device->readPixels();
    EXPECT_EQ(pixelAt(frame, 1, 1), kBlack);
    EXPECT_EQ(pixelAt(frame, 11, 1), (Rgba{127, 127, 127, 255}));
    EXPECT_EQ(pixelAt(frame, 21, 1), kWhite) << "its clear pixel";
    EXPECT_EQ(pixelAt(frame, 23, 1), kBlack);
}

TEST_F(RenderDeviceTest, APictureDeclaredOpaqueIsCopiedWhateverItsAlphaSays) {
    m_device->clear(Color::white());
    platform::PixelImage holed = test::filledImage(2, 2, kBlack);
    holed.rgba[3] = 0;
    Texture declared(std::move(holed));
    declared.declareOpaque();
    m_device->drawImage(declared, simpleImage({0, 0, 2, 2}, {0, 0, 4, 4}), Color::white());
    // Blending the clear pixel would leave red at 255. Only red is compared, which leaves open the
    // alpha that the copy puts in the frame.
    EXPECT_EQ(pixelAt(m_device->readPixels(), 1, 1).r, 0) << "not blended over the white";
}

TEST_F(RenderDeviceTest, ChangesReachTheScreenAfterApply) {
    Texture texture(test::filledImage(1, 1, kRed));
    const auto drawAndProbe = [&] {
        m_device->drawImage(texture, simpleImage({0, 0, 1, 1}, {0, 0, 4, 4}), Color::white());
        return pixelAt(m_device->readPixels(), 1, 1);
    };
    EXPECT_EQ(drawAndProbe(), kRed);
    texture.setPixel(0, 0, Color{0, 0, 1, 1});
    // The change is still pending, so the earlier upload is what gets drawn.
    EXPECT_EQ(drawAndProbe(), kRed);
    texture.apply();
    EXPECT_EQ(drawAndProbe(), kBlue);
    // The new picture has another size, 2x2 in place of 1x1, so the upload can't just be
    // overwritten in its old dimensions.
    texture.setPixels(test::filledImage(2, 2, kGreen));
    texture.apply();
    EXPECT_EQ(drawAndProbe(), kGreen);
}

// A camera's frame is drawn from its owner's memory with no upload of it, to the same pixels its
// copy gives through one: plain, stretched, faded, tinted, partly off the frame, as turned
// triangles and under a view. Only what SDL draws itself has it uploaded.
TEST(RenderDevice, APictureShownFromElsewhereDrawsAsItsCopyWithNoUpload) {
    platform::PixelImage owned = framePicture().pixels();
    owned.rgba[3] = 100;
    struct Draw {
        const char* what;
        std::optional<PixelRect> view;
        ImageGeometry geometry;
        Color tint;
        float turn = 0;
        bool drawnBySdl = false;
    };
    const Draw draws[] = {
        {"plain", std::nullopt, simpleImage({0, 0, 6, 6}, {2, 3, 6, 6}), Color::white()},
        {"stretched", std::nullopt, simpleImage({1, 1, 4, 4}, {0, 0, 30, 20}), Color::white()},
        {"faded and tinted",
         std::nullopt,
         simpleImage({0, 0, 6, 6}, {5, 5, 12, 12}),
         {1, 0.5f, 0.25f, 0.5f}},
        {"partly off the frame", std::nullopt, simpleImage({0, 0, 6, 6}, {-3, 28, 12, 12}),
         Color::white()},
        {"turned", std::nullopt, simpleImage({0, 0, 6, 6}, {-8, -6, 16, 12}), Color::white(), 0.5f},
        {"under a view", PixelRect{4, 4, 20, 16}, simpleImage({0, 0, 6, 6}, {1, 1, 6, 6}),
         Color::white()},
        {"stretched across the view's edge", PixelRect{4, 4, 20, 16},
         simpleImage({0, 0, 6, 6}, {10, 5, 18, 9}), Color::white(), 0, true},
    };
    for (const Draw& draw : draws) {
        const auto frameOf = [&](const Texture& picture) {
            auto device = RenderDevice::createOffscreen(40, 32);
            EXPECT_TRUE(device);
            (*device)->clear(Color::fromRgba8(20, 40, 60));
            (*device)->setView(draw.view, 1.0f);
            if (draw.turn != 0) {
                std::vector<TexturedVertex> triangles = toTriangles(draw.geometry);
                const glm::vec2 right{std::cos(draw.turn), std::sin(draw.turn)};
                for (TexturedVertex& vertex : triangles) {
                    vertex.position = right * vertex.position.x +
                                      glm::vec2{-right.y, right.x} * vertex.position.y +
                                      glm::vec2{20, 16};
                }
                (*device)->drawTriangles(picture, triangles, draw.tint);
            } else {
                (*device)->drawImage(picture, draw.geometry, draw.tint);
            }
            return std::pair{(*device)->readPixels(), picture.isUploadedTo(**device)};
        };
        Texture shown;
        shown.showPixelsOf(owned);
        shown.apply();
        const auto [fromElsewhere, uploaded] = frameOf(shown);
        const auto [fromCopy, copyUploaded] = frameOf(Texture(owned));
        EXPECT_EQ(fromElsewhere.rgba, fromCopy.rgba) << draw.what;
        EXPECT_EQ(uploaded, draw.drawnBySdl) << draw.what;
        EXPECT_TRUE(copyUploaded) << draw.what;
    }
}

TEST_F(RenderDeviceTest, ReadPixelsGivesRgbaInOrder) {
    // Three different values expose swapped channels, and the far corner probed below exposes a
    // row length or height that is off.
    m_device->clear(Color::fromRgba8(10, 20, 30));
    const platform::PixelImage frame = m_device->readPixels();
    EXPECT_EQ(frame.width, 40);
    EXPECT_EQ(frame.height, 32);
    EXPECT_EQ(pixelAt(frame, 39, 31), (Rgba{10, 20, 30, 255}));
}

// A screenshot reads the frame where it lies: the same bytes a read back gives, the pending
// clear and what was drawn after it included; under a view of part of it, SDL reads only that part,
// so there is none.
TEST_F(RenderDeviceTest, TheFrameInMemoryIsWhatReadPixelsGives) {
    m_device->clear(Color::fromRgba8(10, 20, 30));
    const Texture picture = framePicture();
    m_device->drawImage(picture, simpleImage({0, 0, 6, 6}, {3, 4, 12, 9}), {1, 1, 1, 0.5f});
    const auto frame = m_device->frameInMemory();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->width, 40);
    EXPECT_EQ(frame->height, 32);
    const platform::PixelImage read = m_device->readPixels();
    // Given both ends of both ranges, std::equal also compares lengths, so padding at the row ends
    // would fail here.
    EXPECT_TRUE(
        std::equal(frame->rgba.begin(), frame->rgba.end(), read.rgba.begin(), read.rgba.end()));
    m_device->setView(PixelRect{0, 0, 20, 16}, 1.0f);
    EXPECT_FALSE(m_device->frameInMemory());
    // No viewport this time: a scale other than 1 is enough for there to be no frame in memory.
    m_device->setView(std::nullopt, 2.0f);
    EXPECT_FALSE(m_device->frameInMemory());
}

TEST(RenderDevice, TexturesAndDevicesMayGoAwayInEitherOrder) {
    // Held by pointer so that reset() below can destroy it while a device is still alive.
    auto texture = std::make_unique<Texture>(test::filledImage(2, 2, kRed));
    {
        // This device dies at the end of the block, before the texture it has drawn.
        auto device = RenderDevice::createOffscreen(8, 8);
        ASSERT_TRUE(device);
        (*device)->drawImage(*texture, simpleImage({0, 0, 2, 2}, {0, 0, 2, 2}), Color::white());
    }
    // The first device's upload is gone, so the texture has to be uploaded afresh here.
    auto device = RenderDevice::createOffscreen(8, 8);
    ASSERT_TRUE(device);
    (*device)->drawImage(*texture, simpleImage({0, 0, 2, 2}, {0, 0, 2, 2}), Color::white());
    // The upload must follow the move, and destroying the emptied original must not take it along.
    // When the test ends, moved goes before device, the opposite order to the block above.
    Texture moved = std::move(*texture);
    texture.reset();
    (*device)->drawImage(moved, simpleImage({0, 0, 2, 2}, {0, 0, 2, 2}), Color::white());
    EXPECT_EQ(pixelAt((*device)->readPixels(), 1, 1), kRed);
}

// The upload holds a decoded picture's only copy; reading it copies it back from there, and a
// picture whose pixels were changed keeps them, having no file to come back from.
TEST_F(RenderDeviceTest, ADecodedPictureLivesInItsUploadAndComesBackFromItWhenRead) {
    int decodes = 0;
    Texture texture(1, 1, decodeByCopying([&decodes]() -> Result<platform::PixelImage> {
                        ++decodes;
                        return test::filledImage(1, 1, kRed);
                    }));
    const auto drawAndProbe = [&] {
        m_device->drawImage(texture, simpleImage({0, 0, 1, 1}, {0, 0, 4, 4}), Color::white());
        return pixelAt(m_device->readPixels(), 1, 1);
    };
    EXPECT_EQ(drawAndProbe(), kRed);
    EXPECT_EQ(drawAndProbe(), kRed);
    EXPECT_EQ(decodes, 1);
    EXPECT_EQ(texture.getPixel(0, 0), Color::fromRgba8(255, 0, 0));
    EXPECT_EQ(decodes, 1);
    texture.setPixel(0, 0, Color{0, 0, 1, 1});
    texture.apply();
    EXPECT_EQ(drawAndProbe(), kBlue);
    EXPECT_EQ(texture.getPixel(0, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(decodes, 1);
}

// A picture shown as it is until now and then made into a composite (a fade begins) has its
// pixels back from the upload, which goes once a frame reads them without drawing it: the two
// copies are not held side by side. With the upload gone, the file is decoded again.
TEST_F(RenderDeviceTest, AnUploadTheFrameDidNotDrawGoesWhenItsPixelsAreReadBack) {
    int decodes = 0;
    const Texture texture(2, 1, decodeByCopying([&decodes]() -> Result<platform::PixelImage> {
                              ++decodes;
                              return platform::PixelImage{2, 1, {255, 0, 0, 255, 0, 0, 255, 255}};
                          }));
    m_device->drawImage(texture, simpleImage({0, 0, 2, 1}, {0, 0, 2, 1}), Color::white());
    m_device->present();
    EXPECT_EQ(texture.getPixel(1, 0), (Color{0, 0, 1, 1}));
    EXPECT_EQ(decodes, 1);
    EXPECT_FALSE(texture.isUploadedTo(*m_device));
    m_device->drawImage(texture, simpleImage({0, 0, 2, 1}, {0, 0, 2, 1}), Color::white());
    EXPECT_EQ(pixelAt(m_device->readPixels(), 1, 0), kBlue);
    for (int frame = 0; frame < 300; ++frame) {
        m_device->present();
    }
    EXPECT_EQ(texture.getPixel(0, 0), (Color{1, 0, 0, 1}));
    EXPECT_EQ(decodes, 2);
}

// A frame in memory has the picture decoded straight into its upload, and read back from there;
// one that fails there, or gives another size, is drawn and read as transparent and not tried
// again.
TEST_F(RenderDeviceTest, APictureDecodedIntoItsUploadIsDrawnAsItsDecodeSays) {
    struct Case {
        const char* what;
        Result<platform::PixelImage> decoded;
        Rgba drawn;
        std::optional<Color> read;
    };
    const Case cases[] = {
        {"decoded", test::filledImage(2, 2, kRed), kRed, Color::fromRgba8(255, 0, 0)},
        {"failed", Failure{"damaged"}, kBlack, Color::clear()},
        {"another size", test::filledImage(1, 1, kRed), kBlack, Color::clear()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_device->clear(Color::black());
        int decodes = 0;
        const Texture texture(2, 2, decodeByCopying([&]() -> Result<platform::PixelImage> {
                                  ++decodes;
                                  return c.decoded;
                              }));
        for (int frame = 0; frame < 2; ++frame) {
            m_device->drawImage(texture, simpleImage({0, 0, 2, 2}, {0, 0, 4, 4}), Color::white());
        }
        EXPECT_EQ(pixelAt(m_device->readPixels(), 1, 1), c.drawn);
        EXPECT_EQ(decodes, 1);
        EXPECT_EQ(texture.getPixel(0, 0), c.read);
        EXPECT_EQ(decodes, 1);
    }
}

TEST_F(RenderDeviceTest, UploadsNoFrameDrewForAWhileAreLetGoAndMadeAgainWhenDrawn) {
    const Texture shown(test::filledImage(1, 1, kRed));
    const Texture hidden(test::filledImage(1, 1, kGreen));
    const auto draw = [&](const Texture& texture) {
        m_device->drawImage(texture, simpleImage({0, 0, 1, 1}, {0, 0, 4, 4}), Color::white());
    };
    // Drawn once, before the first present, then left out of 300 frames.
    draw(hidden);
    for (int frame = 0; frame < 300; ++frame) {
        draw(shown);
        m_device->present();
    }
    EXPECT_TRUE(shown.isUploadedTo(*m_device));
    EXPECT_FALSE(hidden.isUploadedTo(*m_device));
    draw(hidden);
    EXPECT_EQ(pixelAt(m_device->readPixels(), 1, 1), kGreen);
}

// A large picture's upload holds megabytes, so it goes after a quarter second unseen; a small
// one stays for two seconds, for a screen flicked past and back.
TEST_F(RenderDeviceTest, ALargeUploadGoesSoonerThanASmallOne) {
    const Texture small(test::filledImage(8, 8, kRed));
    // At four bytes a pixel this is 460,800 bytes, against 256 for the small one.
    const Texture large(test::filledImage(480, 240, kGreen));
    for (const Texture* texture : {&small, &large}) {
        m_device->drawImage(*texture, simpleImage({0, 0, 1, 1}, {0, 0, 4, 4}), Color::white());
    }
    // Nothing here waits, so age is counted in presented frames. After 31 the large upload is gone
    // and the small one remains; the 240 below make 271, enough for the small one too.
    for (int frame = 0; frame < 31; ++frame) {
        m_device->present();
    }
    EXPECT_TRUE(small.isUploadedTo(*m_device));
    EXPECT_FALSE(large.isUploadedTo(*m_device));
    for (int frame = 0; frame < 240; ++frame) {
        m_device->present();
    }
    EXPECT_FALSE(small.isUploadedTo(*m_device));
    m_device->drawImage(large, simpleImage({0, 0, 1, 1}, {0, 0, 4, 4}), Color::white());
    EXPECT_EQ(pixelAt(m_device->readPixels(), 1, 1), kGreen);
}

TEST(RenderDevice, ASizeThatIsNotPositiveIsAnError) {
    // One bad dimension is enough, though the height is fine.
    const auto device = RenderDevice::createOffscreen(0, 10);
    ASSERT_FALSE(device);
    EXPECT_EQ(device.error(), "offscreen renderer: size 0x10 is not positive");
}

}  // namespace
}  // namespace zarvolt::engine
