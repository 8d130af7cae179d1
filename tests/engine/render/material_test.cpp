/*
 * Follows colour from a material to the pixels drawn with it. The first tests cover named colours
 * and how slots share a material until one asks for its own copy. The rest run the night vision
 * effect, first on bare pixels and then through EffectedTexture, which keeps its result between
 * calls. Pure red, green and blue inputs make the expected greys 77, 149 and 29 recur.
 */
#include "engine/render/material.h"

#include <gtest/gtest.h>

#include "engine/render/material_effect.h"
#include "engine/render/material_slot.h"
#include "engine/render/render_device.h"
#include "tests/support/pixel_probe.h"

namespace zarvolt::engine {
namespace {

TEST(Material, KeepsNamedColoursAndFallsBackForColor) {
    Material material("casing");
    EXPECT_FALSE(material.hasColor("_Color"));
    EXPECT_EQ(material.color(), Color::white());
    // "green" is just the name: with no _Color set, the fallback white has g at 1, effect or not.
    EXPECT_EQ(Material("green", MaterialEffect::NightVision).color().g, 1.0f);

    material.setColor("_Color", Color{0, 1, 0, 1});
    material.setColor("_EmissionColor", Color{1, 0, 0, 1});
    EXPECT_EQ(material.color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(material.getColor("_EmissionColor"), (Color{1, 0, 0, 1}));
    EXPECT_EQ(material.getColor("_Missing"), std::nullopt);
}

TEST(MaterialSlot, TheOwnCopyTintsOneHolderOnly) {
    auto shared = std::make_shared<Material>("brass");
    shared->setColor("_Color", Color{1, 0.8f, 0.2f, 1});
    MaterialSlot first(shared);
    MaterialSlot second(shared);

    // The first call to material() makes the copy, so this write misses the shared brass that the
    // second slot still shows.
    first.material().setColor("_Color", Color{0, 1, 0, 1});

    EXPECT_EQ(first.current()->color(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(first.current()->name(), "brass (Instance)");
    EXPECT_EQ(second.current(), shared.get());
    EXPECT_EQ(shared->color(), (Color{1, 0.8f, 0.2f, 1}));
    // Asking again gives the same copy, not a fresh one.
    EXPECT_EQ(&first.material(), first.current());
}

TEST(MaterialSlot, CopiesShareWhatTheSourceDrawsAndSettingDropsTheOwnCopy) {
    MaterialSlot original(std::make_shared<Material>("brass"));
    original.material().setColor("_Color", Color{0, 0, 1, 1});
    // Copied after the original made its own copy, so the clone shares that copy without counting
    // it as its own.
    const MaterialSlot clone = original;
    EXPECT_EQ(clone.current(), original.current());
    EXPECT_FALSE(clone.hasOwnCopy());

    original.setSharedMaterial(nullptr);
    EXPECT_EQ(original.current(), nullptr);
    EXPECT_EQ(MaterialSlot().material().name(), "Default (Instance)");
}

TEST(MaterialEffect, NightVisionKeepsLuminanceAndAlpha) {
    // The three greys add up to 255, so white stays white. Alpha passes through as it was, and the
    // pixel with alpha 0 still gets its grey.
    platform::PixelImage image{
        4, 1, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 7}};
    applyPixelEffect(MaterialEffect::NightVision, image);
    EXPECT_EQ(test::pixelAt(image, 0, 0), (test::Rgba{77, 77, 77, 255}));
    EXPECT_EQ(test::pixelAt(image, 1, 0), (test::Rgba{149, 149, 149, 128}));
    EXPECT_EQ(test::pixelAt(image, 2, 0), (test::Rgba{29, 29, 29, 0}));
    EXPECT_EQ(test::pixelAt(image, 3, 0), (test::Rgba{255, 255, 255, 7}));

    platform::PixelImage untouched = image;
    applyPixelEffect(MaterialEffect::None, untouched);
    EXPECT_EQ(untouched.rgba, image.rgba);
}

TEST(MaterialEffect, TheEffectedTextureFollowsItsSourcesVersion) {
    Texture camera(test::filledImage(2, 2, {255, 0, 0, 255}));
    EffectedTexture effected;
    EXPECT_EQ(&effected.of(camera, MaterialEffect::None), &camera);
    const Texture& first = effected.of(camera, MaterialEffect::NightVision);
    EXPECT_EQ(first.getPixel(0, 0), Color::fromRgba8(77, 77, 77));
    // Kept as a number because a later of() may remake the picture behind the reference.
    const auto firstVersion = first.version();

    EXPECT_EQ(effected.of(camera, MaterialEffect::NightVision).version(), firstVersion);
    camera.setPixels(test::filledImage(2, 2, {0, 0, 255, 255}));
    camera.apply();
    const Texture& second = effected.of(camera, MaterialEffect::NightVision);
    EXPECT_GT(second.version(), firstVersion);
    EXPECT_EQ(second.getPixel(1, 1), Color::fromRgba8(29, 29, 29));

    // Once drawn, the upload is its only copy; when the device goes, it is made again.
    {
        auto device = RenderDevice::createOffscreen(2, 2);
        ASSERT_TRUE(device);
        (*device)->drawImage(second, simpleImage({0, 0, 2, 2}, {0, 0, 2, 2}), Color::white());
        EXPECT_EQ(effected.of(camera, MaterialEffect::NightVision).version(), second.version());
    }
    // The camera has not changed since, so matching versions are not enough here: of() must also
    // notice that the pixels went with the device.
    EXPECT_EQ(effected.of(camera, MaterialEffect::NightVision).getPixel(1, 1),
              Color::fromRgba8(29, 29, 29));
}

// A camera picture made for night vision and drawn through a composite stayed in memory, a frame's
// worth, for as long as the camera was shown after night vision went off.
TEST(MaterialEffect, NoEffectLetsGoOfThePictureMadeForOne) {
    Texture camera(test::filledImage(2, 2, {255, 0, 0, 255}));
    EffectedTexture effected;
    const Texture& made = effected.of(camera, MaterialEffect::NightVision);
    ASSERT_TRUE(made.holdsPicture());

    EXPECT_EQ(&effected.of(camera, MaterialEffect::None), &camera);
    // Asked through the reference from before, so the texture object has to outlive the picture it
    // lets go of.
    EXPECT_FALSE(made.holdsPicture());
    EXPECT_EQ(effected.of(camera, MaterialEffect::NightVision).getPixel(0, 0),
              Color::fromRgba8(77, 77, 77));
}

}  // namespace
}  // namespace zarvolt::engine
