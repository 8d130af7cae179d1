/*
 * Checks what the UI draws by rendering small frames offscreen and comparing single pixels. A test
 * builds its scene under the shared canvas, runs an engine frame, reads the device's pixels back
 * and probes points chosen around the edges it expects. The fixture owns its render device and
 * lends the UI system a plain pointer to it, so a device has to stay alive for as long as it is
 * set. A change to a component reaches the pixels only when another frame runs, which is why tests
 * ask for a new frame after changing something.
 */
#include "engine/ui/ui_renderer.h"

#include <memory>

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include "engine/particles/particle_system.h"
#include "engine/render/render_device.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/panel.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/sprite_renderer.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/engine_harness.h"
#include "tests/support/pixel_probe.h"
#include "tests/support/ui_scene.h"

namespace zarvolt::engine {
namespace {

using test::pixelAt;
using test::Rgba;
using test::uiElement;

// Black doubles as the colour of a pixel nothing was drawn on, and for that reason no picture in
// these tests contains it.
constexpr Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255},
    kYellow{255, 255, 0, 255}, kGrey{128, 128, 128, 255}, kWhite{255, 255, 255, 255},
    kBlack{0, 0, 0, 255};

// A picture of blocks, `columns` wide and `rows` high, each `block` pixels square, given row by
// row from the top.
platform::PixelImage blocks(int columns, int rows, int block, std::initializer_list<Rgba> colors) {
    // The colour list is indexed without a check, so it must hold at least columns times rows
    // entries.
    platform::PixelImage image{columns * block, rows * block, {}};
    image.rgba.resize(image.byteSize());
    const Rgba* color = colors.begin();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // With 3 columns and blocks of 2, pixel (5, 1) lies in block row 0 and column 2 and
            // takes colour 2, while pixel (0, 4) lies in block row 2 and takes colour 6.
            const Rgba& c = color[(y / block) * columns + x / block];
            const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
            image.rgba[at] = c.r;
            image.rgba[at + 1] = c.g;
            image.rgba[at + 2] = c.b;
            image.rgba[at + 3] = c.a;
        }
    }
    return image;
}

// The expected colour is compared exactly, so a probe must sit where no blending with a neighbour
// can show.
struct Probe {
    int x, y;
    Rgba expected;
};

void expectPixels(const platform::PixelImage& frame, std::initializer_list<Probe> probes) {
    for (const Probe& p : probes) {
        // A failed probe does not stop the loop, and the message names its position because the
        // line number is the same for the whole list.
        EXPECT_EQ(pixelAt(frame, p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
    }
}

// Frames of 40 x 30 pixels with a canvas of 40 x 30 units, so canvas points are pixels (rows here
// count from the top, canvas y from the bottom).
class UiFrameTest : public testing::Test {
protected:
    UiFrameTest() {
        auto made = RenderDevice::createOffscreen(40, 30);
        EXPECT_TRUE(made) << made.error();
        device = std::move(*made);
        UiSystem& ui = h.engine().runState<UiSystem>();
        ui.setReferenceSize({40, 30});
        ui.setRenderDevice(device.get());
        canvas.addComponent<Canvas>();
    }

    // Reads the fixture's own device even if another one is set at the time, so a test that swaps
    // devices has to run the frame and read the pixels itself.
    platform::PixelImage frame() {
        h.frames(1);
        return device->readPixels();
    }
    // Left without a sprite, the image is a plain rectangle, white until its colour is set.
    Image& image(Object& parent, RectF rect, std::shared_ptr<Sprite> sprite = nullptr) {
        Image& image = uiElement(parent, "image", rect).addComponent<Image>();
        image.sprite = std::move(sprite);
        return image;
    }

    // Declared first so that it outlives the textures of the run.
    std::unique_ptr<RenderDevice> device;
    test::EngineHarness h;
    // Created through the harness, so it must be declared after it: members are initialised in the
    // order of their declaration.
    Object& canvas = h.object("Canvas");
};

TEST_F(UiFrameTest, ASlicedImageKeepsItsCornersAndStretchesItsMiddle) {
    // 6 x 6: 2 x 2 corners red, green, blue, yellow; grey edges; white centre.
    const auto picture =
        blocks(3, 3, 2, {kRed, kGrey, kGreen, kGrey, kWhite, kGrey, kBlue, kGrey, kYellow});
    // The border of 2 on each side matches the block size, so the corners stay 2 x 2 pixels while
    // the picture grows from 6 x 6 to 30 x 20. Red therefore ends at column 5, and column 6
    // already shows the stretched top edge.
    Image& sliced = image(canvas, {4, 4, 30, 20}, test::spriteOf(picture, {2, 2, 2, 2}));
    sliced.type = ImageType::Sliced;
    // Rows from the top: the rectangle spans rows 6 to 25.
    expectPixels(frame(), {{5, 7, kRed},
                           {6, 7, kGrey},
                           {33, 6, kGreen},
                           {4, 25, kBlue},
                           {32, 24, kYellow},
                           {19, 15, kWhite},
                           {3, 5, kBlack}});
}

TEST_F(UiFrameTest, PanelsFadeWhatIsInThemAndNestedAlphasMultiply) {
    Object& outer = uiElement(canvas, "outer", {0, 0, 40, 30});
    Panel& outerPanel = outer.addComponent<Panel>();
    Object& inner = uiElement(outer, "inner", {0, 0, 40, 30});
    // The inner panel's alpha stays at a half for the whole test; only the outer one changes.
    inner.addComponent<Panel>().setAlpha(0.5f);
    image(inner, {0, 0, 40, 30});

    // A panel at zero hides what is nested in it, whatever alpha the inner panel has.
    outerPanel.setAlpha(0.0f);
    EXPECT_EQ(pixelAt(frame(), 20, 15), kBlack);
    outerPanel.setAlpha(0.5f);
    const Rgba quarter = pixelAt(frame(), 20, 15);
    // Half of a half leaves a quarter of white: 0.25 times 255 is 63.75, so rounding may land on
    // either side of it.
    EXPECT_NEAR(quarter.r, 64, 1);
    EXPECT_EQ(quarter.r, quarter.g);
}

TEST_F(UiFrameTest, ImagesAreTintedByTheirColourAndMaterialAndDrawnInHierarchyOrder) {
    Image& back = image(canvas, {0, 0, 40, 30});
    back.color = Color::fromRgba8(0, 0, 255);
    Image& front = image(canvas, {20, 0, 20, 30}, test::spriteOf(test::filledImage(2, 2, kWhite)));
    // The white sprite contributes nothing to the hue, so the green seen in the frame can only
    // come from the material's colour.
    front.material = std::make_shared<Material>("Green", MaterialEffect::NightVision);
    front.material->setColor(Material::kColorProperty, Color::fromRgba8(0, 255, 0));
    // Both images cover column 30. The front one was added later under the same parent and wins
    // there, while column 5 shows the back one alone.
    expectPixels(frame(), {{5, 5, kBlue}, {30, 5, kGreen}});
}

// One pose of the picture, with the colours expected left and right of its centre.
struct PlacementCase {
    const char* what;
    glm::vec3 eulerDegrees;
    glm::vec3 scale;
    Rgba left, right;
};

TEST_F(UiFrameTest, RotationAndMirroringFromTheRectTransformTurnThePicture) {
    // Left half red, right half blue, on a square centred in the frame.
    const auto picture = blocks(2, 1, 8, {kRed, kBlue});
    Image& turned = image(canvas, {0, 0, 20, 20}, test::spriteOf(picture));
    RectTransform& layout = *turned.object().rectTransform();
    // The pivot is the point that turning and mirroring leave in place. With it in the middle, the
    // square keeps covering columns 10 to 29 through the half turn and the mirrorings, so the same
    // two probes serve all the cases.
    layout.setPivot({0.5f, 0.5f});
    layout.setAnchoredPosition({20, 15});
    const PlacementCase cases[] = {
        {"upright", {0, 0, 0}, {1, 1, 1}, kRed, kBlue},
        {"half a turn", {0, 0, 180}, {1, 1, 1}, kBlue, kRed},
        {"mirrored", {0, 0, 0}, {-1, 1, 1}, kBlue, kRed},
        {"mirrored top to bottom", {0, 0, 0}, {1, -1, 1}, kRed, kBlue},
        {"twice the size", {0, 0, 0}, {2, 1, 1}, kRed, kBlue},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Both values are set in each case, so nothing carries over from the one before.
        turned.transform().setLocalEulerAngles(c.eulerDegrees);
        turned.transform().setLocalScale(c.scale);
        const platform::PixelImage shown = frame();
        // Columns 13 and 26 lie either side of the centre at 20. At twice the width the picture
        // spans columns 0 to 39 and still changes colour at 20.
        EXPECT_EQ(pixelAt(shown, 13, 15), c.left);
        EXPECT_EQ(pixelAt(shown, 26, 15), c.right);
    }
    // A quarter turn counter-clockwise puts the left (red) half at the bottom.
    turned.transform().setLocalScale({1, 1, 1});
    // Rows count downwards, so row 20 is below the centre and row 9 above it.
    turned.transform().setLocalEulerAngles({0, 0, 90});
    const platform::PixelImage shown = frame();
    EXPECT_EQ(pixelAt(shown, 20, 20), kRed);
    EXPECT_EQ(pixelAt(shown, 20, 9), kBlue);
}

TEST_F(UiFrameTest, ARawImageShowsThePartOfItsTextureItsUvRectPicks) {
    RawImage& raw = uiElement(canvas, "raw", {0, 0, 40, 30}).addComponent<RawImage>();
    raw.setTexture(std::make_shared<Texture>(blocks(2, 1, 8, {kRed, kGreen})));
    struct UvCase {
        RectF uv;
        Rgba left, right;
    };
    // The rectangle is in fractions of the texture. Starting at 0.5 with width 0.5 shows just the
    // green half, and starting at 1 with width -1 runs backwards and mirrors the picture.
    for (const UvCase& c :
         {UvCase{{0, 0, 1, 1}, kRed, kGreen}, UvCase{{0.5f, 0, 0.5f, 1}, kGreen, kGreen},
          UvCase{{1, 0, -1, 1}, kGreen, kRed}}) {
        raw.uvRect = c.uv;
        const platform::PixelImage shown = frame();
        EXPECT_EQ(pixelAt(shown, 5, 15), c.left) << c.uv.x << " " << c.uv.width;
        EXPECT_EQ(pixelAt(shown, 34, 15), c.right) << c.uv.x << " " << c.uv.width;
    }
}

TEST_F(UiFrameTest, ARawImageShowsACamerasPictureOnceTheFeedDeliversOne) {
    h.cameras().addDevice({"Back", false}, {8, 8, 0, 0, false, {255, 0, 0, 255}});
    std::shared_ptr<platform::CameraTexture> feed = h.cameras().createTexture();
    RawImage& raw = uiElement(canvas, "camera", {0, 0, 40, 30}).addComponent<RawImage>();
    raw.setTexture(feed);
    // A feed that has not been started has no picture yet, and the image leaves the frame black
    // instead of drawing its white rectangle.
    EXPECT_EQ(pixelAt(frame(), 20, 15), kBlack);
    feed->setDeviceName("Back");
    feed->play();
    EXPECT_EQ(pixelAt(frame(), 20, 15), kRed);
    // Comparing addresses proves that the image reads the feed's own frame buffer; equal contents
    // would not.
    EXPECT_EQ(&raw.texture()->pixels(), &feed->frame()) << "shown without a copy";
    raw.clearTexture();
    EXPECT_EQ(pixelAt(frame(), 20, 15), kBlack);
    // Shown again, then the camera goes away while a plain texture takes its place.
    raw.setTexture(feed);
    // Draws the feed once more, so that the renderer has used it just before it is replaced.
    frame();
    raw.setTexture(std::make_shared<Texture>(test::filledImage(4, 4, kGreen)));
    // The image no longer refers to the feed here, and the next frame must draw without needing
    // it.
    feed.reset();
    EXPECT_EQ(pixelAt(frame(), 20, 15), kGreen);
}

TEST_F(UiFrameTest, NightVisionTurnsThePictureToItsLuminanceTintedGreen) {
    RawImage& raw = uiElement(canvas, "camera", {0, 0, 40, 30}).addComponent<RawImage>();
    raw.setTexture(std::make_shared<Texture>(test::filledImage(4, 4, kRed)));
    raw.material = std::make_shared<Material>("greenMat", MaterialEffect::NightVision);
    // Pure red makes the result easy to follow: the luminance 77 is multiplied by the tint, so
    // green stays 77 and the other two channels become 77 times 0.35, about 27.
    const Rgba shown = pixelAt(frame(), 20, 15);
    // Red's luminance is 77 of 255; the default night-vision green is (0.35, 1, 0.35).
    EXPECT_EQ(shown.g, 77);
    EXPECT_NEAR(shown.r, 27, 1);
    EXPECT_EQ(shown.r, shown.b);

    // Taking the material away brings back the texture's own colour.
    raw.material = nullptr;
    EXPECT_EQ(pixelAt(frame(), 20, 15), kRed);
}

TEST_F(UiFrameTest, FilledAndTiledImagesCoverTheirShareOfTheRectangle) {
    Image& filled = image(canvas, {0, 0, 20, 30});
    filled.type = ImageType::Filled;
    // Half of 20 columns is filled from the left, so column 4 is white and column 15 is empty.
    filled.fillAmount = 0.5f;
    Image& tiled = image(canvas, {20, 0, 20, 30}, test::spriteOf(blocks(2, 1, 4, {kRed, kGreen})));
    tiled.type = ImageType::Tiled;
    // Tiles of 8 from the left edge: red, green, red, green, red.
    expectPixels(
        frame(),
        {{4, 15, kWhite}, {15, 15, kBlack}, {21, 15, kRed}, {25, 15, kGreen}, {29, 15, kRed}});
}

TEST_F(UiFrameTest, ASpriteRendererIsTintedByItsOwnMaterialAndDrawnSmallerDeeper) {
    const auto material = std::make_shared<Material>("Casing");
    Object& casing = canvas.createChild("Casing");
    casing.transform().setLocalPosition({20, 15, 0});
    SpriteRenderer& renderer = casing.addComponent<SpriteRenderer>();
    renderer.sprite = test::spriteOf(test::filledImage(8, 8, kWhite));
    // Both renderers start from the same material, each through a slot of its own.
    renderer.material = MaterialSlot(material);
    SpriteRenderer& other = uiElement(canvas, "Other", {0, 0, 0, 0}).addComponent<SpriteRenderer>();
    other.sprite = renderer.sprite;
    other.material = MaterialSlot(material);
    other.transform().setLocalPosition({5, 5, 0});

    // Changing the colour through one renderer's slot must not reach the other, nor the material
    // they were both given.
    renderer.material.material().setColor(Material::kColorProperty, Color::fromRgba8(0, 255, 0));
    // The casing covers 16..23 by rows 11..18; the other one stays white.
    expectPixels(frame(), {{17, 12, kGreen}, {22, 17, kGreen}, {5, 24, kWhite}, {15, 15, kBlack}});

    // Moving the casing deeper along z shrinks it around its centre: the middle stays green while
    // (17, 12), covered before, falls outside.
    casing.transform().setLocalPosition({20, 15, 1000});
    expectPixels(frame(), {{20, 15, kGreen}, {17, 12, kBlack}});
}

TEST_F(UiFrameTest, ParticlesAreDrawnWhereTheyLiveInTheirColourAndFadeWithTheirPanel) {
    Object& flash = uiElement(canvas, "Flash", {30, 10, 0, 0});
    Panel& panel = flash.addComponent<Panel>();
    ParticleSystem& particles = flash.addComponent<ParticleSystem>();
    // One burst particle, no steady emission and no speed give a single square that stays where it
    // was born.
    particles.burstCount = 1;
    particles.rateOverTime = 0;
    particles.startSpeed = {0, 0};
    // Equal start and end values keep size and colour constant over the particle's life, so the
    // moment at which the frame is taken does not matter.
    particles.startSize = particles.endSize = 6;
    particles.startColor = particles.endColor = Color::fromRgba8(255, 0, 0);
    particles.play();
    // Centred on (30, 10): rows 17 to 22.
    expectPixels(frame(), {{28, 18, kRed}, {32, 22, kRed}, {26, 20, kBlack}, {30, 16, kBlack}});
    // The panel sits on the same object as the particle system and fades it too.
    panel.setAlpha(0);
    expectPixels(frame(), {{30, 20, kBlack}});
}

TEST_F(UiFrameTest, AWiderScreenWidensTheCanvasAndAPortraitOneGetsBars) {
    // Anchored to the canvas's right edge, 10 units wide.
    Object& right = canvas.createChild("right");
    RectTransform& layout = right.addRectTransform();
    // Both anchors share the right edge and span the full height, so the width comes from the size
    // delta and the height from the canvas.
    layout.setAnchors({1, 0}, {1, 1});
    layout.setPivot({1, 0});
    layout.setSizeDelta({10, 0});
    layout.setAnchoredPosition({0, 0});
    right.addComponent<Image>();

    auto wide = RenderDevice::createOffscreen(80, 30);
    ASSERT_TRUE(wide);
    // At 80 x 30 the height still fits one pixel a unit, so the canvas widens to 80 units and the
    // strip moves to columns 70 to 79.
    h.engine().runState<UiSystem>().setRenderDevice(wide->get());
    h.frames(1);
    expectPixels((*wide)->readPixels(), {{69, 15, kBlack}, {70, 15, kWhite}, {79, 15, kWhite}});

    // 30 x 60: the 40 x 30 canvas at 0.75 a unit is 23 rows in the middle; nothing spills.
    auto tall = RenderDevice::createOffscreen(30, 60);
    ASSERT_TRUE(tall);
    h.engine().runState<UiSystem>().setRenderDevice(tall->get());
    // Reaches 10 units past the canvas on all sides, so a bar that stays black shows that drawing
    // is cut off at the canvas edge. The canvas is 22.5 pixels high and begins 18.75 rows down,
    // which makes row 18 the first one touched.
    image(canvas, {-10, -10, 60, 50});
    h.frames(1);
    expectPixels((*tall)->readPixels(),
                 {{15, 17, kBlack}, {15, 18, kWhite}, {15, 40, kWhite}, {15, 41, kBlack}});
    // The other two devices are destroyed when this test returns, so the UI system must stop
    // pointing at them first.
    h.engine().runState<UiSystem>().setRenderDevice(device.get());
}

TEST_F(UiFrameTest, TextIsDrawnInsideItsRectangleInItsColour) {
    Text& text = uiElement(canvas, "label", {0, 10, 40, 20}).addComponent<Text>();
    text.text = "Wm";
    text.fontSize = 16;
    text.color = Color::fromRgba8(255, 0, 0);
    const platform::PixelImage shown = frame();
    int red = 0;
    for (int y = 0; y < shown.height; ++y) {
        for (int x = 0; x < shown.width; ++x) {
            const Rgba p = pixelAt(shown, x, y);
            EXPECT_EQ(p.g, 0);
            // Counts the pixels that are mostly covered and skips the faint edges of the glyphs,
            // since the exact shapes depend on the font.
            if (p.r > 128) {
                ++red;
                EXPECT_LT(y, 20) << "below the rectangle";
            }
        }
    }
    // A loose lower bound that still fails if no text, or next to none, is drawn.
    EXPECT_GT(red, 20);
}

TEST_F(UiFrameTest, ARichTextFindsTheLinkUnderAPoint) {
    RichText& text = uiElement(canvas, "policy", {0, 0, 40, 30}).addComponent<RichText>();
    text.text = "<link=https://example.org/policy>WW</link>";
    text.fontSize = 12;
    // Looking up a link must work out the layout by itself, without relying on an earlier frame.
    EXPECT_EQ(text.findLinkAt({3, 25}), 0) << "before anything was drawn";
    frame();
    EXPECT_EQ(text.findLinkAt({3, 25}), 0);
    EXPECT_EQ(text.linkId(0), "https://example.org/policy");
    // The link covers just its two letters at the top left: a point to their right or far below
    // them gives -1.
    EXPECT_EQ(text.findLinkAt({38, 25}), -1);
    EXPECT_EQ(text.findLinkAt({3, 3}), -1);
    EXPECT_EQ(text.linkId(1), "");
}

}  // namespace
}  // namespace zarvolt::engine
