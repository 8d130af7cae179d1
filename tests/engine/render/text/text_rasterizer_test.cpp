/*
 * Draws text with the default fonts and inspects the resulting pixels. Markup is parsed and laid
 * out, rasterizeText turns the runs into an image, and the last test carries that image on through
 * a Texture to an offscreen render device. Layout and rasterizing have to use the same FontSet,
 * because a run names its font by index; the fixture owns that set and opens it anew for each
 * test. TextBlending checks the pixel arithmetic alone and needs no fonts.
 */
#include "engine/render/text/text_rasterizer.h"

#include <gtest/gtest.h>

#include "engine/render/render_device.h"
#include "engine/render/text/rich_text_parser.h"
#include "engine/render/texture.h"
#include "tests/support/pixel_probe.h"

namespace zarvolt::engine {
namespace {

using test::pixelAt;

class TextRasterizerTest : public testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so the tests can use m_fonts
    // without checking it.
    void SetUp() override {
        auto fonts = FontSet::open(defaultFontFiles());
        ASSERT_TRUE(fonts) << fonts.error();
        m_fonts = std::move(*fonts);
    }

    TextLayout layout(const std::string& markup, glm::vec2 size) const {
        TextLayoutSettings settings;
        settings.size = size;
        settings.fontSize = 24;
        return layoutText(parseRichText(markup), settings, *m_fonts);
    }

    // Counts pixels with nonzero alpha in the area. The area is clamped to the image, so a run box
    // that reaches over an edge doesn't read outside it. Fractional edges are truncated, and the
    // right and bottom ones are exclusive.
    static int coveredPixels(const platform::PixelImage& image, const RectF& area) {
        int count = 0;
        for (int y = std::max(0, int(area.y)); y < std::min(image.height, int(area.yMax())); ++y) {
            for (int x = std::max(0, int(area.x)); x < std::min(image.width, int(area.xMax()));
                 ++x) {
                count += pixelAt(image, x, y).a > 0 ? 1 : 0;
            }
        }
        return count;
    }

    std::unique_ptr<FontSet> m_fonts;
};

TEST_F(TextRasterizerTest, EveryScriptDrawsGlyphsInsideItsRunAndNowhereElse) {
    const glm::ivec2 size{400, 200};
    const TextLayout text = layout("Zarvolt\nПривет\n你好世界\n한국어 テスト", size);
    ASSERT_EQ(text.runs.size(), 4u);
    EXPECT_EQ(text.runs[0].font.font, 0);
    EXPECT_EQ(text.runs[1].font.font, 0);
    EXPECT_EQ(text.runs[2].font.font, 1);
    EXPECT_EQ(text.runs[3].font.font, 1);

    const platform::PixelImage image = rasterizeText(text, *m_fonts, size, Color::white());
    int inside = 0;
    for (const PlacedRun& run : text.runs) {
        const float height = m_fonts->metrics(run.font).ascent + m_fonts->metrics(run.font).descent;
        const RectF box{run.position.x, run.position.y, run.width, height};
        const int covered = coveredPixels(image, box);
        // Asks for ink on more than a twentieth of the box: a run 100 wide and 28 high needs over
        // 140 covered pixels.
        EXPECT_GT(covered, run.width * height / 20) << run.text;
        inside += covered;
    }
    // The whole image must hold as many covered pixels as the run boxes together, so a single
    // pixel outside them fails the test. The sum works only while the boxes don't overlap, since a
    // shared pixel would count twice.
    EXPECT_EQ(coveredPixels(image, {0, 0, float(size.x), float(size.y)}), inside);
}

TEST_F(TextRasterizerTest, TaggedRunsKeepTheirColourUntaggedTakeTheElementsColour) {
    const glm::ivec2 size{300, 40};
    const TextLayout text = layout("<color=#ff0000>Red</color> Blue", size);
    ASSERT_EQ(text.runs.size(), 2u);
    const platform::PixelImage image = rasterizeText(text, *m_fonts, size, Color{0, 0, 1, 0.5f});
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const test::Rgba pixel = pixelAt(image, x, y);
            if (pixel.a == 0) {
                continue;
            }
            // The limit applies to the red run too, so the element's alpha also scales tagged
            // text: full coverage at 0.5 gives 127.5, hence at most 128.
            ASSERT_LE(pixel.a, 128);
            const bool inRed = x < text.runs[1].position.x;
            // The expected value borrows the pixel's own alpha, so this compares color channels
            // alone. Soft glyph edges must lower alpha and leave the color undimmed.
            EXPECT_EQ(pixel,
                      inRed ? (test::Rgba{255, 0, 0, pixel.a}) : (test::Rgba{0, 0, 255, pixel.a}))
                << x << ", " << y;
        }
    }
}

TEST(TextBlending, CoverageKeepsTheColourExactOverTransparencyAndBlendsOverPaint) {
    platform::PixelImage image = test::filledImage(2, 1, {0, 0, 0, 0});
    image.rgba[4] = 0;
    image.rgba[7] = 255;  // the second pixel: opaque black
    // Coverage 128 is about half of 255. The transparent pixel takes the full color with alpha
    // 128; the black one mixes, 200 * 128 / 255 giving 100, and stays opaque.
    blendCoverage(image, {2, 1, {128, 128}}, {0, 0}, Color::fromRgba8(200, 100, 50));
    EXPECT_EQ(pixelAt(image, 0, 0), (test::Rgba{200, 100, 50, 128}));
    EXPECT_EQ(pixelAt(image, 1, 0), (test::Rgba{100, 50, 25, 255}));

    // Coverage hanging over the picture's edges is cut, not written outside.
    blendCoverage(image, {3, 3, std::vector<std::uint8_t>(9, 255)}, {-2, -2}, Color::white());
    EXPECT_EQ(pixelAt(image, 0, 0), (test::Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixelAt(image, 1, 0), (test::Rgba{100, 50, 25, 255}));
}

TEST_F(TextRasterizerTest, RasterizedTextDrawsThroughTheRenderDevice) {
    const glm::ivec2 size{200, 40};
    const TextLayout text = layout("你好 Zarvolt", size);
    const Texture texture(rasterizeText(text, *m_fonts, size, Color::white()));
    auto device = RenderDevice::createOffscreen(300, 100);
    ASSERT_TRUE(device);
    (*device)->clear(Color::black());
    (*device)->drawImage(texture, simpleImage({0, 0, 200, 40}, {50, 30, 200, 40}), Color::white());
    const platform::PixelImage frame = (*device)->readPixels();

    int lit = 0, litOutside = 0;
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            const bool on = pixelAt(frame, x, y).r > 0;
            // The picture is drawn unscaled with its corner at (50, 30), so it spans 50 to 249
            // across and 30 to 69 down.
            const bool inside = x >= 50 && x < 250 && y >= 30 && y < 70;
            lit += on ? 1 : 0;
            litOutside += on && !inside ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 200);
    EXPECT_EQ(litOutside, 0);
}

}  // namespace
}  // namespace zarvolt::engine
