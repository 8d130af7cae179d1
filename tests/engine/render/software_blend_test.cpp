/*
 * Exercises drawPicture on bare surfaces and RenderDevice on whole random scenes, with samePixels
 * as the judge wherever SDL's result is the reference. The first two tests fill a picture and two
 * identical frames with computed pixels, blend once through SDL and once through drawPicture, then
 * compare; the third checks only which blends drawPicture declines. The fixture keeps an offscreen
 * device beside an SDL software renderer that draws into m_surface, and feeds both from one random
 * generator, so each random choice has to be made once and handed to both. A trial runs in a fixed
 * order: views reset, background drawn, view set, pictures drawn, frame read back.
 */
#include "engine/render/software_blend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "engine/render/render_device.h"
#include "engine/render/sdl_pixel_alpha.h"
#include "engine/render/texture.h"

// Our blending must give SDL's software renderer's pixels to the bit, or the frames it speeds up
// show something else: each case draws the same through SDL and through ours and compares.
namespace zarvolt::engine {
namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// RGBA32 fixes the order of the bytes in memory, not of the bits in a word. On a little-endian
// machine the 32-bit value therefore holds alpha in its top byte and red in its lowest, which is
// the layout Combinations packs.
Surface rgbaSurface(int width, int height) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

// The rows only borrow the surface's memory, so the surface must outlive them. SDL gives the pitch
// in bytes while the stride here counts 32-bit pixels, hence the division by 4.
PixelRows rowsOf(SDL_Surface& surface) {
    return {static_cast<std::uint32_t*>(surface.pixels), surface.pitch / 4, surface.w, surface.h};
}

// Returns a reference, so the same call reads and writes. The coordinates are not checked against
// the surface's size.
std::uint32_t& pixel(SDL_Surface& surface, int x, int y) {
    return static_cast<std::uint32_t*>(surface.pixels)[y * (surface.pitch / 4) + x];
}

// Sixteen alphas at a time, every source channel value against every frame channel value, each
// channel of a pixel given a different one of them.
struct Combinations {
    static constexpr int kAlphasAtOnce = 16;
    // Multiplying by an odd number modulo 256 and XOR with a constant both map the 256 values one
    // to one, so as value runs over 0 to 255 every colour channel takes each value exactly once.
    // Alpha 2 and value 1 give red 1, green 7 and blue 0x5b, that is 0x025b0701.
    static std::uint32_t source(int alpha, int value) {
        const auto v = static_cast<std::uint32_t>(value);
        return static_cast<std::uint32_t>(alpha) << 24 | ((v ^ 0x5a) & 0xff) << 16 |
               ((v * 7) & 0xff) << 8 | v;
    }
    // Here the frame's alpha varies with the value too, again one to one in each channel: value 0
    // gives alpha 0x33, blue 255, green 0 and red 0, that is 0x33ff0000. An error in the resulting
    // alpha shows up as well as one in a colour.
    static std::uint32_t frame(int value) {
        const auto v = static_cast<std::uint32_t>(value);
        return ((v ^ 0x33) & 0xff) << 24 | (255 - v) << 16 | ((v * 13) & 0xff) << 8 | v;
    }
};

// How many pixels differ, and the first of them for the failure message.
testing::AssertionResult samePixels(SDL_Surface& expected, SDL_Surface& actual) {
    // The loops run over the expected surface's size, so the actual one must be at least as large.
    int differing = 0;
    std::string first;
    for (int y = 0; y < expected.h; ++y) {
        for (int x = 0; x < expected.w; ++x) {
            if (pixel(expected, x, y) != pixel(actual, x, y)) {
                // The increment comes after the comparison, so only the first difference is
                // formatted while the count goes on over the whole frame.
                if (differing++ == 0) {
                    char text[96];
                    std::snprintf(text, sizeof text, "first at (%d, %d): SDL %08x, ours %08x", x, y,
                                  pixel(expected, x, y), pixel(actual, x, y));
                    first = text;
                }
            }
        }
    }
    if (differing == 0) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << differing << " pixels differ, " << first;
}

TEST(SoftwareBlendTest, EveryAlphaSourceAndFrameValueBlendsAsSdlsCopyAtTheSameSize) {
    // 256 * 16 / 4 is 1024, and 1024 * 1024 pixels hold each of the 16 * 256 * 256 combinations
    // exactly once. The assertion below breaks the build if kAlphasAtOnce changes to a number for
    // which this square no longer fits.
    constexpr int kSide = 256 * Combinations::kAlphasAtOnce / 4;
    static_assert(kSide * kSide == 256 * 256 * Combinations::kAlphasAtOnce);
    // SDL's blitter here, whichever it is, is the one compared with.
    const std::optional<PixelAlphaRounding> rounding = sdlsPixelAlphaRounding();
    // Without a known rounding drawPicture declines a plain blend at the same size, so there would
    // be nothing to compare.
    ASSERT_TRUE(rounding) << "SDL's per-pixel-alpha blitter rounds in neither known way";
    Surface picture = rgbaSurface(kSide, kSide);
    Surface expected = rgbaSurface(kSide, kSide);
    Surface actual = rgbaSurface(kSide, kSide);
    // SDL takes the blend mode from the surface drawn from, so the two frames need none set.
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
    for (int firstAlpha = 0; firstAlpha < 256; firstAlpha += Combinations::kAlphasAtOnce) {
        for (int at = 0; at < kSide * kSide; ++at) {
            const int x = at % kSide;
            const int y = at / kSide;
            // The pixel's number is split into alpha step, source value and frame value, as at =
            // 65536 * step + 256 * source + frame. Pixel 199175, at x 519 and y 194, is step 3,
            // source value 10 and frame value 7.
            pixel(*picture, x, y) = Combinations::source(firstAlpha + at / 65536, (at >> 8) & 255);
            // Both frames are filled again for every batch, because the blend before has
            // overwritten them.
            pixel(*expected, x, y) = pixel(*actual, x, y) = Combinations::frame(at & 255);
        }
        ASSERT_EQ(SDL_BlitSurface(picture.get(), nullptr, expected.get(), nullptr), 0);
        PixelRows frame = rowsOf(*actual);
        ASSERT_TRUE(drawPicture(rowsOf(*picture), {0, 0, kSide, kSide}, frame, {0, 0, kSide, kSide},
                                {0, 0, kSide, kSide}, {true, {}, rounding}));
        // A fatal assertion, so the test ends at the first batch that differs and the message
        // names its lowest alpha.
        ASSERT_TRUE(samePixels(*expected, *actual)) << "alphas from " << firstAlpha;
    }
}

// Stretched, and modulated at any size, SDL blends through its generic blitter.
TEST(SoftwareBlendTest, EveryAlphaSourceAndFrameValueBlendsAsSdlsGenericBlitter) {
    struct Case {
        const char* name;
        Modulation modulation;
        int stretch;  // frame rows a texel row covers
    };
    // Each texel row covers 256 frame rows, one for each frame value; at the same size, each
    // source row is the texel row repeated.
    const Case cases[] = {
        {"stretched", {}, 256},
        {"stretched and tinted like a muzzle flash", {255, 243, 176, 160}, 256},
        {"tinted at its own size", {17, 200, 99, 255}, 1},
        {"faded at its own size", {255, 255, 255, 64}, 1},
    };
    constexpr int kWidth = 256;
    constexpr int kRows = Combinations::kAlphasAtOnce;
    for (const Case& c : cases) {
        // Both kinds of case fill a frame of 256 by 4096 pixels: a stretched picture has 16 rows,
        // one for each alpha, and an unstretched one has all 4096.
        const int pictureRows = c.stretch == 1 ? kRows * 256 : kRows;
        Surface picture = rgbaSurface(kWidth, pictureRows);
        Surface expected = rgbaSurface(kWidth, kRows * 256);
        Surface actual = rgbaSurface(kWidth, kRows * 256);
        SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(picture.get(), c.modulation.r, c.modulation.g, c.modulation.b);
        SDL_SetSurfaceAlphaMod(picture.get(), c.modulation.a);
        for (int firstAlpha = 0; firstAlpha < 256; firstAlpha += kRows) {
            for (int y = 0; y < pictureRows; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    // The column is the source value and the row gives the alpha. Frame row 800
                    // gets alpha step 3 either way: unstretched, 800 * 1 / 256 is 3; stretched, it
                    // lies under texel row 3, where 3 * 256 / 256 is 3. Its frame value is 800 &
                    // 255, which is 32.
                    pixel(*picture, x, y) =
                        Combinations::source(firstAlpha + y * c.stretch / 256, x);
                }
            }
            for (int y = 0; y < kRows * 256; ++y) {
                for (int x = 0; x < kWidth; ++x) {
                    pixel(*expected, x, y) = pixel(*actual, x, y) = Combinations::frame(y & 255);
                }
            }
            // Made anew for each batch, since SDL takes the destination by a non-const pointer and
            // may write the clipped rectangle back. For the cases with stretch 1 the sizes are
            // equal, and SDL_BlitScaled then does an ordinary blit.
            SDL_Rect whole{0, 0, kWidth, kRows * 256};
            ASSERT_EQ(SDL_BlitScaled(picture.get(), nullptr, expected.get(), &whole), 0);
            PixelRows frame = rowsOf(*actual);
            // No rounding is passed on purpose: these blends must be drawn, and match, without
            // knowing how the per-pixel-alpha blitter rounds.
            ASSERT_TRUE(drawPicture(rowsOf(*picture), {0, 0, kWidth, pictureRows}, frame,
                                    {0, 0, kWidth, kRows * 256}, {0, 0, kWidth, kRows * 256},
                                    {true, c.modulation, std::nullopt}));
            ASSERT_TRUE(samePixels(*expected, *actual)) << c.name << ", alphas from " << firstAlpha;
        }
    }
}

// Where SDL's per-pixel-alpha blitter rounds in neither known way, what it would blend is left to
// it, frame untouched; what its generic blitter blends is still ours.
TEST(SoftwareBlendTest, LeavesPerPixelAlphaBlendsToSdlWhenItsRoundingIsNotKnown) {
    // The flag drawn is used twice: as the result drawPicture must return, and as whether the
    // frame's pixels must have changed.
    struct Case {
        const char* name;
        PixelRect to;
        Modulation modulation;
        bool drawn;
    };
    constexpr int kSide = 8;
    const Case cases[] = {
        {"at its own size", {2, 2, 4, 4}, {}, false},
        {"stretched across the frame's edge", {-3, 1, 8, 6}, {}, false},
        {"stretched inside the frame", {1, 1, 6, 6}, {}, true},
        {"faded at its own size", {2, 2, 4, 4}, {255, 255, 255, 128}, true},
    };
    for (const Case& c : cases) {
        // The texels are half transparent and differ in colour from the opaque green frame, so a
        // blend that takes place is bound to change pixels. With a fully transparent picture the
        // check on changed pixels could not tell drawn from declined.
        std::vector<std::uint32_t> texels(4 * 4, 0x80402010u);
        std::vector<std::uint32_t> pixels(kSide * kSide, 0xff00ff00u);
        const std::vector<std::uint32_t> before = pixels;
        PixelRows frame{pixels.data(), kSide, kSide, kSide};
        EXPECT_EQ(drawPicture({texels.data(), 4, 4, 4}, {0, 0, 4, 4}, frame, c.to,
                              {0, 0, kSide, kSide}, {true, c.modulation, std::nullopt}),
                  c.drawn)
            << c.name;
        EXPECT_EQ(pixels != before, c.drawn) << c.name;
    }
}

// The device against a bare SDL software renderer given the same calls: copies at their own size
// and stretched, plain, tinted and opaque, and quads of triangles upright (particles) and turned
// (casings), inside the frame
// and across its edges, under a moved and scaled view (the picture's shake) and under one set
// behind the device's back.
class SoftwareBlendDeviceTest : public testing::Test {
protected:
    static constexpr int kWidth = 160;
    static constexpr int kHeight = 96;

    void SetUp() override {
        auto device = RenderDevice::createOffscreen(kWidth, kHeight);
        ASSERT_TRUE(device) << device.error();
        m_device = std::move(*device);
        m_surface = rgbaSurface(kWidth, kHeight);
        // The renderer draws straight into m_surface and does not own it, so the surface has to be
        // made first and stay alive until the renderer is destroyed in TearDown.
        m_renderer = SDL_CreateSoftwareRenderer(m_surface.get());
        ASSERT_NE(m_renderer, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // The textures go before their renderer, because SDL_DestroyRenderer frees the textures
        // that still belong to it and would leave these pointers dangling.
        for (SDL_Texture* texture : m_textures) {
            SDL_DestroyTexture(texture);
        }
        SDL_DestroyRenderer(m_renderer);
    }

    // Transparent, opaque and translucent pixels in runs and alone, as pictures have them.
    platform::PixelImage randomPicture(int width, int height, bool opaque) {
        platform::PixelImage image{width, height, {}};
        std::uniform_int_distribution<int> byte(0, 255);
        std::uniform_int_distribution<int> kind(0, 3);
        int alpha = 255;
        for (int at = 0; at < width * height; ++at) {
            // On average one pixel in four picks a new alpha and the others carry on with the last
            // one, which makes the runs. A new pick is 0 a quarter of the time, 255 a quarter, and
            // a random byte otherwise.
            if (kind(m_random) == 0) {
                const int choice = kind(m_random);
                alpha = choice == 0 ? 0 : choice == 1 ? 255 : byte(m_random);
            }
            // A braced list is evaluated from left to right, so the channels take their random
            // bytes in a fixed order.
            image.rgba.insert(image.rgba.end(), {static_cast<std::uint8_t>(byte(m_random)),
                                                 static_cast<std::uint8_t>(byte(m_random)),
                                                 static_cast<std::uint8_t>(byte(m_random)),
                                                 static_cast<std::uint8_t>(opaque ? 255 : alpha)});
        }
        return image;
    }

    // Drawn as the device draws it: copied when opaque and unfaded, blended otherwise.
    SDL_Texture* referenceTexture(const platform::PixelImage& image, bool opaque, SDL_Color tint) {
        SDL_Texture* texture =
            SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                              image.width, image.height);
        SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
        // A faded picture has to be blended even if all its texels are opaque, because the alpha
        // modulation makes them translucent.
        const bool copied = opaque && tint.a == 255;
        SDL_SetTextureBlendMode(texture, copied ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        m_textures.push_back(texture);
        return texture;
    }

    enum class Kind { Plain, Tinted, Opaque, TintedQuadOfTriangles, TurnedQuad, TurnedTintedQuad };

    // A picture drawn on both, from a part of it to a place at most a little off the frame.
    void drawOnBoth(Kind kind) {
        std::uniform_int_distribution<int> size(1, 70);
        const bool opaque = kind == Kind::Opaque;
        const platform::PixelImage image = randomPicture(size(m_random), size(m_random), opaque);
        std::uniform_int_distribution<int> fromX(0, image.width - 1);
        std::uniform_int_distribution<int> fromY(0, image.height - 1);
        const int x = fromX(m_random);
        const int y = fromY(m_random);
        // The width is limited by what is left to the right of x, and the height by what is left
        // below y, so the part stays inside the picture and is at least one texel: in a picture 50
        // wide, x = 49 leaves a width of 1.
        const SDL_Rect from{x, y, std::uniform_int_distribution<int>(1, image.width - x)(m_random),
                            std::uniform_int_distribution<int>(1, image.height - y)(m_random)};
        std::uniform_real_distribution<float> place(-40.0f, kWidth);
        std::uniform_real_distribution<float> stretch(0.5f, 1.6f);
        // Defined by exclusion: a kind added to the enum is drawn as triangles unless it is listed
        // here. The tinted kinds below are listed by name instead.
        const bool ofTriangles =
            kind != Kind::Plain && kind != Kind::Tinted && kind != Kind::Opaque;
        const bool stretched =
            ofTriangles || std::uniform_int_distribution<int>(0, 2)(m_random) == 0;
        // The vertical place is scaled by 96 / 160, so it runs from -24 to 96 where the horizontal
        // one runs from -40 to 160. Positions are fractional even for unstretched pictures, and
        // the two axes get separate stretches.
        const SDL_FRect to{place(m_random), place(m_random) * kHeight / kWidth,
                           static_cast<float>(from.w) * (stretched ? stretch(m_random) : 1.0f),
                           static_cast<float>(from.h) * (stretched ? stretch(m_random) : 1.0f)};
        std::uniform_int_distribution<int> byte(0, 255);
        const bool tinted = kind == Kind::Tinted || kind == Kind::TintedQuadOfTriangles ||
                            kind == Kind::TurnedTintedQuad;
        const SDL_Color tint =
            tinted
                ? SDL_Color{static_cast<Uint8>(byte(m_random)), static_cast<Uint8>(byte(m_random)),
                            static_cast<Uint8>(byte(m_random)), static_cast<Uint8>(byte(m_random))}
                : SDL_Color{255, 255, 255, 255};
        // The device takes the tint as fractions and SDL as bytes. An exact match needs the device
        // to arrive at the same bytes again.
        const Color color{tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f, tint.a / 255.0f};
        const RectF source{static_cast<float>(from.x), static_cast<float>(from.y),
                           static_cast<float>(from.w), static_cast<float>(from.h)};
        const Texture texture(image);
        SDL_Texture* reference = referenceTexture(image, opaque, tint);
        if (!ofTriangles) {
            SDL_RenderCopyF(m_renderer, reference, &from, &to);
            m_device->drawImage(texture, simpleImage(source, {to.x, to.y, to.w, to.h}), color);
            return;
        }
        // One list of vertices serves both renderers, so a difference in the frames cannot come
        // from how the corners were computed.
        std::vector<TexturedVertex> triangles =
            toTriangles(simpleImage(source, {to.x, to.y, to.w, to.h}));
        if (kind == Kind::TurnedQuad || kind == Kind::TurnedTintedQuad) {
            // Turned about the rectangle's centre, as a casing in flight.
            const float angle = std::uniform_real_distribution<float>(0.0f, 6.2832f)(m_random);
            const glm::vec2 centre{to.x + to.w / 2, to.y + to.h / 2};
            for (TexturedVertex& vertex : triangles) {
                // The offset is taken before the position is overwritten, so both new coordinates
                // are computed from the old ones. A quarter turn takes the offset (10, 0) to (0,
                // 10).
                const glm::vec2 offset = vertex.position - centre;
                vertex.position =
                    centre + glm::vec2{offset.x * std::cos(angle) - offset.y * std::sin(angle),
                                       offset.x * std::sin(angle) + offset.y * std::cos(angle)};
            }
        }
        std::vector<SDL_Vertex> vertices;
        for (const TexturedVertex& vertex : triangles) {
            // SDL_RenderGeometry ignores the texture's colour and alpha modulation, so the tint
            // must be in each vertex; only the blend mode still comes from the texture. Its
            // texture coordinates run from 0 to 1, hence the division: texel 35 of 70 becomes 0.5.
            vertices.push_back({{vertex.position.x, vertex.position.y},
                                tint,
                                {vertex.texel.x / static_cast<float>(image.width),
                                 vertex.texel.y / static_cast<float>(image.height)}});
        }
        SDL_RenderGeometry(m_renderer, reference, vertices.data(),
                           static_cast<int>(vertices.size()), nullptr, 0);
        m_device->drawTriangles(texture, triangles, color);
    }

    // A shake's view: scaled up a little about a viewport a little up and left of the frame.
    void setViewOnBoth(bool throughTheDevice) {
        const float scale = 1.0f + std::uniform_int_distribution<int>(0, 80)(m_random) / 1000.0f;
        std::uniform_int_distribution<int> shift(-12, 0);
        const SDL_Rect viewport{shift(m_random), shift(m_random), kWidth + 2, kHeight + 2};
        // When the view goes through the device, the second entry is null and setView does the
        // work below. Otherwise the device's own SDL renderer is changed directly and the device
        // is not told, so it has to notice the view by itself.
        for (SDL_Renderer* renderer : {m_renderer, throughTheDevice ? nullptr : m_device->sdl()}) {
            if (renderer != nullptr) {
                // The scale comes before the viewport because SDL multiplies the viewport by the
                // scale in force when it is set.
                SDL_RenderSetScale(renderer, scale, scale);
                SDL_RenderSetViewport(renderer, &viewport);
            }
        }
        if (throughTheDevice) {
            m_device->setView(PixelRect{viewport.x, viewport.y, viewport.w, viewport.h}, scale);
        }
    }

    testing::AssertionResult sameFrames() {
        // A frame is read within the viewport.
        m_device->setView(std::nullopt, 1.0f);
        const platform::PixelImage ours = m_device->readPixels();
        Surface actual = rgbaSurface(kWidth, kHeight);
        // One copy for the whole frame works because both sides have rows of 160 * 4 = 640 bytes
        // with no padding between them.
        std::memcpy(actual->pixels, ours.rgba.data(), ours.rgba.size());
        return samePixels(*m_surface, *actual);
    }

    std::unique_ptr<RenderDevice> m_device;
    Surface m_surface;
    SDL_Renderer* m_renderer = nullptr;
    std::vector<SDL_Texture*> m_textures;
    // The fixed seed repeats the same scenes on each run of a build, so a failing trial can be
    // reached again. An added or removed draw changes all the scenes after it.
    std::mt19937 m_random{21};
};

TEST_F(SoftwareBlendDeviceTest, DrawsSdlsPixelsUnderEveryView) {
    enum class View { Plain, SetThroughTheDevice, SetBehindItsBack };
    for (const View view : {View::Plain, View::SetThroughTheDevice, View::SetBehindItsBack}) {
        for (int trial = 0; trial < 150; ++trial) {
            // sameFrames resets only the device's view, so the reference renderer is reset here as
            // well. A view left from the last trial would shift and scale the background.
            m_device->setView(std::nullopt, 1.0f);
            SDL_RenderSetScale(m_renderer, 1.0f, 1.0f);
            SDL_RenderSetViewport(m_renderer, nullptr);
            // Cleared, then in every other trial covered by an opaque picture (the camera's), which
            // leaves nothing of the clear.
            std::uniform_int_distribution<int> byte(0, 255);
            const Color clearColor{byte(m_random) / 255.0f, byte(m_random) / 255.0f,
                                   byte(m_random) / 255.0f, 1.0f};
            // SDL gets the bytes from the colour's own conversion, so both clears start from the
            // same rounding.
            const auto clearBytes = clearColor.toRgba8();
            m_device->clear(clearColor);
            SDL_SetRenderDrawColor(m_renderer, clearBytes[0], clearBytes[1], clearBytes[2],
                                   clearBytes[3]);
            SDL_RenderClear(m_renderer);
            if (trial % 2 == 0) {
                const platform::PixelImage background = randomPicture(kWidth, kHeight, true);
                const Texture texture(background);
                m_device->drawImage(texture,
                                    simpleImage({0, 0, kWidth, kHeight}, {0, 0, kWidth, kHeight}),
                                    Color::white());
                SDL_RenderCopy(m_renderer, referenceTexture(background, true, {255, 255, 255, 255}),
                               nullptr, nullptr);
            } else {
                // A fill over the clear, in a colour of its own.
                const SDL_Color fill{static_cast<Uint8>(byte(m_random)),
                                     static_cast<Uint8>(byte(m_random)),
                                     static_cast<Uint8>(byte(m_random)), 255};
                const RectF rect{10, 8, 70, 40};
                m_device->fillRects({&rect, 1},
                                    Color{fill.r / 255.0f, fill.g / 255.0f, fill.b / 255.0f, 1.0f});
                SDL_SetRenderDrawColor(m_renderer, fill.r, fill.g, fill.b, fill.a);
                // The draw blend mode belongs to the renderer, not to the fill, so it is set
                // explicitly to make the fill replace what lies beneath.
                SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
                const SDL_FRect sdlRect{rect.x, rect.y, rect.width, rect.height};
                SDL_RenderFillRectF(m_renderer, &sdlRect);
            }
            // Set only after the background, which is meant to cover the frame exactly, so the
            // view applies to the pictures alone.
            if (view != View::Plain) {
                setViewOnBoth(view == View::SetThroughTheDevice);
            }
            // Later pictures blend over the earlier ones' translucent pixels, so the frame's alpha
            // varies under them.
            for (const Kind kind :
                 {Kind::Plain, Kind::Tinted, Kind::Opaque, Kind::TintedQuadOfTriangles,
                  Kind::TurnedQuad, Kind::TurnedTintedQuad, Kind::Plain}) {
                drawOnBoth(kind);
            }
            // Compared once, after all seven pictures, so a failure names the view and the trial
            // but not the picture that caused it.
            ASSERT_TRUE(sameFrames()) << "view " << static_cast<int>(view) << ", trial " << trial;
        }
    }
}

}  // namespace
}  // namespace zarvolt::engine
