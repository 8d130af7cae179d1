#include "engine/render/render_device.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/sdl_pixel_alpha.h"
#include "engine/render/software_triangle.h"
#include "engine/render/texture.h"

namespace zarvolt::engine {
namespace {

SDL_FRect toSdl(const RectF& rect) {
    return {rect.x, rect.y, rect.width, rect.height};
}

SDL_Rect toSdlPixels(const RectF& rect) {
    const int x = static_cast<int>(std::lround(rect.x));
    const int y = static_cast<int>(std::lround(rect.y));
    return {x, y, static_cast<int>(std::lround(rect.xMax())) - x,
            static_cast<int>(std::lround(rect.yMax())) - y};
}

SDL_Color toSdl(Color color) {
    const auto bytes = color.toRgba8();
    return {bytes[0], bytes[1], bytes[2], bytes[3]};
}

// SDL's viewport in output pixels: the logical one times the scale, floored.
PixelRect outputViewport(const std::optional<PixelRect>& viewport, float scale, glm::ivec2 output) {
    if (!viewport) {
        return {0, 0, output.x, output.y};
    }
    const auto scaled = [scale](int value) {
        return static_cast<int>(std::floor(static_cast<double>(value) * scale));
    };
    return {scaled(viewport->x), scaled(viewport->y), scaled(viewport->width),
            scaled(viewport->height)};
}

// What SDL answers for that viewport when asked for the logical one.
SDL_Rect logicalViewport(const std::optional<PixelRect>& viewport, float scale, glm::ivec2 output) {
    const auto inOutput = [&](int logical) { return static_cast<double>(logical) * scale; };
    const std::array<double, 4> outputRect =
        viewport ? std::array<double, 4>{inOutput(viewport->x), inOutput(viewport->y),
                                         inOutput(viewport->width), inOutput(viewport->height)}
                 : std::array<double, 4>{0, 0, static_cast<double>(output.x),
                                         static_cast<double>(output.y)};
    const auto logical = [scale](double value) { return static_cast<int>(value / scale); };
    return {logical(outputRect[0]), logical(outputRect[1]), logical(outputRect[2]),
            logical(outputRect[3])};
}

// Where SDL puts a copy's destination in output pixels: scaled, then truncated.
std::optional<int> inOutputPixels(float value, float scale) {
    const float scaled = value * scale;
    constexpr float kFarOff = 1 << 28;
    if (!std::isfinite(scaled) || std::abs(scaled) > kFarOff) {
        return std::nullopt;
    }
    return static_cast<int>(scaled);
}

struct SdlCopy {
    SDL_Rect source;
    SDL_FRect destination;
};

// The copy SDL's software renderer makes of a quad laid as toTriangles and the UI's renderers lay
// one (top-left, top-right, bottom-right; top-left, bottom-right, bottom-left) when its corners
// and texels form upright rectangles the right way round: its texels truncated. SDL draws those
// with no texel rectangle left as triangles, which we leave to it.
std::optional<SdlCopy> copyOfUprightQuad(std::span<const SDL_Vertex> v, int width, int height) {
    if (v.size() != 6) {
        return std::nullopt;
    }
    const auto same = [](const SDL_Vertex& a, const SDL_Vertex& b) {
        return a.position.x == b.position.x && a.position.y == b.position.y &&
               a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
    };
    const auto upright = [&](auto corner) {
        const auto [x0, y0] = corner(v[0]);
        const auto [x1, y1] = corner(v[1]);
        const auto [x2, y2] = corner(v[2]);
        const auto [x5, y5] = corner(v[5]);
        return y0 == y1 && x1 == x2 && y2 == y5 && x5 == x0 && x0 < x1 && y0 < y2;
    };
    const bool quad = same(v[0], v[3]) && same(v[2], v[4]) && upright([](const SDL_Vertex& p) {
                          return std::pair{p.position.x, p.position.y};
                      }) &&
                      upright([](const SDL_Vertex& p) {
                          return std::pair{p.tex_coord.x, p.tex_coord.y};
                      });
    if (!quad) {
        return std::nullopt;
    }
    SdlCopy copy;
    copy.source.x = static_cast<int>(v[0].tex_coord.x * static_cast<float>(width));
    copy.source.y = static_cast<int>(v[0].tex_coord.y * static_cast<float>(height));
    copy.source.w = static_cast<int>(v[2].tex_coord.x * static_cast<float>(width) -
                                     static_cast<float>(copy.source.x));
    copy.source.h = static_cast<int>(v[2].tex_coord.y * static_cast<float>(height) -
                                     static_cast<float>(copy.source.y));
    if (copy.source.w <= 0 || copy.source.h <= 0) {
        return std::nullopt;
    }
    copy.destination = {v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x,
                        v[2].position.y - v[0].position.y};
    return copy;
}

// Whether SDL could take some of the quad's corners for an upright rectangle's and draw it as a
// copy: only corners sharing no coordinate are surely drawn as triangles.
bool sharesACoordinate(std::span<const SDL_Vertex> v) {
    const std::array<const SDL_Vertex*, 4> corners{&v[0], &v[1], &v[2], &v[5]};
    for (std::size_t i = 0; i < corners.size(); ++i) {
        for (std::size_t j = i + 1; j < corners.size(); ++j) {
            if (corners[i]->position.x == corners[j]->position.x ||
                corners[i]->position.y == corners[j]->position.y) {
                return true;
            }
        }
    }
    return false;
}

bool texelsWithinThePicture(std::span<const SDL_Vertex> v) {
    return std::all_of(v.begin(), v.end(), [](const SDL_Vertex& vertex) {
        return vertex.tex_coord.x >= 0.0f && vertex.tex_coord.y >= 0.0f &&
               vertex.tex_coord.x <= 1.0f && vertex.tex_coord.y <= 1.0f;
    });
}

// Blending an opaque picture changes nothing but costs the most of a software frame.
bool blendsOver(bool opaque, std::uint8_t alpha) {
    return !opaque || alpha != 255;
}

// A picture in memory as the drawing into a frame in memory reads it; nothing writes through it.
PixelRows rowsOf(const platform::PixelImage& image) {
    return {const_cast<std::uint32_t*>(reinterpret_cast<const std::uint32_t*>(image.rgba.data())),
            image.width, image.width, image.height};
}

// `draw` given the upload's pixels: a streaming texture of the software renderer is its picture in
// memory, so locking it shows the pixels SDL would copy. False, with nothing drawn, where it
// cannot be locked.
template <typename Draw>
bool drawFromUpload(SDL_Texture* uploaded, const Draw& draw) {
    int width = 0;
    int height = 0;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_QueryTexture(uploaded, nullptr, nullptr, &width, &height) != 0 ||
        SDL_LockTexture(uploaded, nullptr, &pixels, &pitch) != 0) {
        return false;
    }
    const bool drawn =
        draw(PixelRows{static_cast<std::uint32_t*>(pixels), pitch / 4, width, height});
    SDL_UnlockTexture(uploaded);
    return drawn;
}

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface)
    : m_renderer(renderer), m_surface(surface) {
    const glm::ivec2 size = outputSize();
    m_outputViewport = {0, 0, size.x, size.y};
}

void RenderDevice::setView(std::optional<PixelRect> viewport, float scale) {
    // SDL keeps the viewport in output pixels from the scale it finds, so the scale goes first.
    SDL_RenderSetScale(m_renderer, scale, scale);
    if (viewport) {
        const SDL_Rect rect{viewport->x, viewport->y, viewport->width, viewport->height};
        SDL_RenderSetViewport(m_renderer, &rect);
    } else {
        SDL_RenderSetViewport(m_renderer, nullptr);
    }
    m_viewport = viewport;
    m_scale = scale;
    m_outputViewport = outputViewport(viewport, scale, outputSize());
}

// The copies drawn into memory go through our own blending only while SDL's view is the one set
// here, so a caller that moves it behind the device's back still gets SDL's own pixels.
bool RenderDevice::viewIsOurs() const {
    float scaleX = 0;
    float scaleY = 0;
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    if (scaleX != m_scale || scaleY != m_scale || SDL_RenderIsClipEnabled(m_renderer)) {
        return false;
    }
    SDL_Rect viewport{};
    SDL_RenderGetViewport(m_renderer, &viewport);
    const SDL_Rect expected = logicalViewport(m_viewport, m_scale, outputSize());
    return viewport.x == expected.x && viewport.y == expected.y && viewport.w == expected.w &&
           viewport.h == expected.h;
}

// A turned quad laid as toTriangles lays one, its two triangles as SDL's software renderer makes
// them: texels truncated from the texture coordinates, corners from the scaled positions, in half
// pixels, moved by the viewport.
bool RenderDevice::blendQuadOntoSurface(const PixelRows& picture, std::span<const SDL_Vertex> v,
                                        const Modulation& modulation) {
    if (v.size() != 6 || sharesACoordinate(v) || !texelsWithinThePicture(v)) {
        return false;
    }
    std::array<Triangle3, 2> triangles;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const auto x = inOutputPixels(v[i].position.x, m_scale);
        const auto y = inOutputPixels(v[i].position.y, m_scale);
        if (!x || !y) {
            return false;
        }
        triangles[i / 3][i % 3] = {
            static_cast<int>(v[i].tex_coord.x * static_cast<float>(picture.width)),
            static_cast<int>(v[i].tex_coord.y * static_cast<float>(picture.height)),
            (*x + m_outputViewport.x) * 2, (*y + m_outputViewport.y) * 2};
    }
    PixelRows frame{static_cast<std::uint32_t*>(m_surface->pixels), m_surface->pitch / 4,
                    m_surface->w, m_surface->h};
    SDL_RenderFlush(m_renderer);
    settleClear();
    return blendTriangles(picture, triangles, frame, surfaceClip(), modulation);
}

PixelRect RenderDevice::surfaceClip() const {
    SDL_Rect clip{};
    const SDL_Rect viewport{m_outputViewport.x, m_outputViewport.y, m_outputViewport.width,
                            m_outputViewport.height};
    const SDL_Rect whole{0, 0, m_surface->w, m_surface->h};
    if (SDL_IntersectRect(&viewport, &whole, &clip) == SDL_FALSE) {
        return {};
    }
    return {clip.x, clip.y, clip.w, clip.h};
}

bool RenderDevice::drawOntoSurface(const PixelRows& picture, const SDL_Rect& from,
                                   const SDL_FRect& destination, const PictureDraw& how) {
    const auto x = inOutputPixels(destination.x, m_scale);
    const auto y = inOutputPixels(destination.y, m_scale);
    const auto width = inOutputPixels(destination.w, m_scale);
    const auto height = inOutputPixels(destination.h, m_scale);
    if (!x || !y || !width || !height) {
        return false;
    }
    PixelRows frame{static_cast<std::uint32_t*>(m_surface->pixels), m_surface->pitch / 4,
                    m_surface->w, m_surface->h};
    const PixelRect to{*x + m_outputViewport.x, *y + m_outputViewport.y, *width, *height};
    const PixelRect clip = surfaceClip();
    // A plain copy over every pixel leaves nothing of a clear before it.
    const bool coversTheFrame = !how.blend && clip == PixelRect{0, 0, frame.width, frame.height} &&
                                to.x <= 0 && to.y <= 0 && to.x + to.width >= frame.width &&
                                to.y + to.height >= frame.height;
    SDL_RenderFlush(m_renderer);
    if (!coversTheFrame) {
        settleClear();
    }
    const bool drawn = drawPicture(picture, {from.x, from.y, from.w, from.h}, frame, to, clip, how);
    if (coversTheFrame && drawn) {
        m_pendingClear.reset();
    }
    settleClear();
    return drawn;
}

Result<std::unique_ptr<RenderDevice>> RenderDevice::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        return Failure{"offscreen renderer: size " + std::to_string(width) + "x" +
                       std::to_string(height) + " is not positive"};
    }
    SDL_Surface* surface =
        // The textures' own format, so that copies onto it need no conversion.
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        return Failure{std::string("offscreen renderer: cannot create the surface: ") +
                       SDL_GetError()};
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        SDL_FreeSurface(surface);
        return Failure{std::string("offscreen renderer: cannot create the software renderer: ") +
                       SDL_GetError()};
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, surface));
}

Result<std::unique_ptr<RenderDevice>> RenderDevice::createForWindow(SDL_Window* window,
                                                                    bool presentVsync) {
    const Uint32 flags = presentVsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
    if (renderer == nullptr) {
        return Failure{std::string("window renderer: cannot create it: ") + SDL_GetError()};
    }
    return std::unique_ptr<RenderDevice>(new RenderDevice(renderer, nullptr));
}

RenderDevice::~RenderDevice() {
    for (const Texture* texture : m_uploads) {
        texture->dropUpload();
    }
    for (const Texture* texture : m_pixelUsers) {
        texture->m_pixelsUser = nullptr;
    }
    SDL_DestroyRenderer(m_renderer);
    if (m_surface != nullptr) {
        SDL_FreeSurface(m_surface);
    }
}

glm::ivec2 RenderDevice::outputSize() const {
    glm::ivec2 size{0, 0};
    SDL_GetRendererOutputSize(m_renderer, &size.x, &size.y);
    return size;
}

void RenderDevice::beginMeasuring() {
    m_measuring = true;
    m_fingerprint = {};
}

std::uint64_t RenderDevice::endMeasuring() {
    m_measuring = false;
    return m_fingerprint.value();
}

void RenderDevice::measure(Color color) {
    // The viewport moves everything drawn after it (the picture's shake).
    SDL_Rect viewport{};
    SDL_RenderGetViewport(m_renderer, &viewport);
    for (int value : {viewport.x, viewport.y, viewport.w, viewport.h}) {
        m_fingerprint.add(value);
    }
    for (float channel : {color.r, color.g, color.b, color.a}) {
        m_fingerprint.add(channel);
    }
}

void RenderDevice::measure(const Texture& texture, Color tint) {
    // An id and a version name one content of one picture.
    m_fingerprint.add(texture.id());
    m_fingerprint.add(texture.version());
    measure(tint);
}

void RenderDevice::measure(const RectF& rect) {
    for (float value : {rect.x, rect.y, rect.width, rect.height}) {
        m_fingerprint.add(value);
    }
}

void RenderDevice::clear(Color color) {
    if (m_measuring) {
        m_fingerprint.add(1);
        measure(color);
        return;
    }
    const SDL_Color c = toSdl(color);
    // A frame in memory is cleared only once something is drawn that does not cover it all (the
    // camera's picture does), since clearing it is a frame's worth of writes.
    m_pendingClear = {c.r, c.g, c.b, c.a};
    if (m_surface == nullptr) {
        settleClear();
    }
}

void RenderDevice::settleClear() const {
    if (!m_pendingClear) {
        return;
    }
    const auto [r, g, b, a] = *m_pendingClear;
    m_pendingClear.reset();
    SDL_SetRenderDrawColor(m_renderer, r, g, b, a);
    SDL_RenderClear(m_renderer);
}

void RenderDevice::fillRects(std::span<const RectF> rects, Color color) {
    if (m_measuring) {
        m_fingerprint.add(2);
        measure(color);
        for (const RectF& rect : rects) {
            measure(rect);
        }
        return;
    }
    std::vector<SDL_FRect> sdlRects;
    sdlRects.reserve(rects.size());
    for (const RectF& rect : rects) {
        sdlRects.push_back(toSdl(rect));
    }
    // Before the fill's colour is set: clearing sets its own.
    settleClear();
    const SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(m_renderer, c.r, c.g, c.b, c.a);
    // An opaque colour blended gives the same pixels as one copied, at a fraction of the cost.
    SDL_SetRenderDrawBlendMode(m_renderer, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectsF(m_renderer, sdlRects.data(), static_cast<int>(sdlRects.size()));
}

bool RenderDevice::useBlending(const Texture& texture, SDL_Texture* uploaded, Uint8 alpha) {
    const bool blends = blendsOver(texture.m_upload.opaque, alpha);
    SDL_SetTextureBlendMode(uploaded, blends ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return blends;
}

SDL_Texture* RenderDevice::uploadForSdl(const Texture& texture, Color tint) {
    SDL_Texture* uploaded = texture.uploadedTo(*this);
    if (uploaded != nullptr) {
        const SDL_Color c = toSdl(tint);
        SDL_SetTextureColorMod(uploaded, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(uploaded, c.a);
        useBlending(texture, uploaded, c.a);
    }
    return uploaded;
}

void RenderDevice::drawImage(const Texture& texture, const ImageGeometry& geometry, Color tint) {
    if (m_measuring) {
        m_fingerprint.add(3);
        measure(texture, tint);
        for (const TexturedQuad& quad : geometry.quads) {
            measure(quad.source);
            measure(quad.destination);
        }
        drawTriangles(texture, geometry.triangles, tint);
        return;
    }
    // SDL's software blending of a picture, plain or stretched, costs most of a frame in memory;
    // ours gives the same pixels several times faster.
    const bool drawsInMemory = m_surface != nullptr && viewIsOurs();
    const platform::PixelImage* elsewhere = drawsInMemory ? texture.shownFromElsewhere() : nullptr;
    SDL_Texture* uploaded = elsewhere != nullptr ? nullptr : uploadForSdl(texture, tint);
    if ((elsewhere == nullptr && uploaded == nullptr) || geometry.empty()) {
        return;
    }
    const SDL_Color c = toSdl(tint);
    const PictureDraw how{
        blendsOver(elsewhere != nullptr ? texture.shownOpaque() : texture.m_upload.opaque, c.a),
        {c.r, c.g, c.b, c.a},
        sdlsPixelAlphaRounding()};
    for (const TexturedQuad& quad : geometry.quads) {
        const SDL_Rect source = toSdlPixels(quad.source);
        const SDL_FRect destination = toSdl(quad.destination);
        const auto draw = [&](const PixelRows& picture) {
            return drawOntoSurface(picture, source, destination, how);
        };
        if (elsewhere != nullptr ? draw(rowsOf(*elsewhere))
                                 : drawsInMemory && drawFromUpload(uploaded, draw)) {
            continue;
        }
        if (uploaded == nullptr && (uploaded = uploadForSdl(texture, tint)) == nullptr) {
            return;
        }
        settleClear();
        SDL_RenderCopyF(m_renderer, uploaded, &source, &destination);
    }
    if (!geometry.triangles.empty()) {
        drawTriangles(texture, geometry.triangles, tint);
    }
}

void RenderDevice::drawTriangles(const Texture& texture, std::span<const TexturedVertex> triangles,
                                 Color tint) {
    if (m_measuring) {
        m_fingerprint.add(4);
        measure(texture, tint);
        for (const TexturedVertex& vertex : triangles) {
            for (float value :
                 {vertex.position.x, vertex.position.y, vertex.texel.x, vertex.texel.y}) {
                m_fingerprint.add(value);
            }
        }
        return;
    }
    const bool drawsInMemory = m_surface != nullptr && viewIsOurs();
    const platform::PixelImage* elsewhere = drawsInMemory ? texture.shownFromElsewhere() : nullptr;
    SDL_Texture* uploaded = elsewhere != nullptr ? nullptr : texture.uploadedTo(*this);
    if ((elsewhere == nullptr && uploaded == nullptr) || triangles.size() < 3) {
        return;
    }
    // SDL_RenderGeometry ignores the texture's colour modulation: the vertices carry the tint.
    const SDL_Color color = toSdl(tint);
    const bool blends = elsewhere != nullptr ? blendsOver(texture.shownOpaque(), color.a)
                                             : useBlending(texture, uploaded, color.a);
    const float width = static_cast<float>(texture.width());
    const float height = static_cast<float>(texture.height());
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(triangles.size());
    for (const TexturedVertex& vertex : triangles) {
        vertices.push_back({{vertex.position.x, vertex.position.y},
                            color,
                            {vertex.texel.x / width, vertex.texel.y / height}});
    }
    if (drawsInMemory) {
        const Modulation modulation{color.r, color.g, color.b, color.a};
        const auto draw = [&](const PixelRows& picture) {
            // SDL draws an upright rectangle of two triangles as a copy, which we can draw faster.
            if (const auto copy = copyOfUprightQuad(vertices, texture.width(), texture.height());
                copy && drawOntoSurface(picture, copy->source, copy->destination,
                                        {blends, modulation, sdlsPixelAlphaRounding()})) {
                return true;
            }
            return blends && blendQuadOntoSurface(picture, vertices, modulation);
        };
        if (elsewhere != nullptr ? draw(rowsOf(*elsewhere)) : drawFromUpload(uploaded, draw)) {
            return;
        }
    }
    if (uploaded == nullptr) {
        uploaded = texture.uploadedTo(*this);
        if (uploaded == nullptr) {
            return;
        }
        useBlending(texture, uploaded, color.a);
    }
    const int count = static_cast<int>(vertices.size() / 3 * 3);
    settleClear();
    SDL_RenderGeometry(m_renderer, uploaded, vertices.data(), count, nullptr, 0);
}

platform::PixelImage RenderDevice::readPixels() const {
    settleClear();
    platform::PixelImage image;
    const glm::ivec2 size = outputSize();
    image.width = size.x;
    image.height = size.y;
    image.rgba.resize(image.byteSize());
    if (SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(),
                             image.width * 4) != 0) {
        return {};
    }
    return image;
}

std::optional<platform::PixelView> RenderDevice::frameInMemory() const {
    if (m_surface == nullptr || m_surface->pitch != m_surface->w * 4) {
        return std::nullopt;
    }
    float scaleX = 0;
    float scaleY = 0;
    SDL_RenderGetScale(m_renderer, &scaleX, &scaleY);
    SDL_Rect viewport{};
    SDL_RenderGetViewport(m_renderer, &viewport);
    // Where SDL would read the frame back: its view.
    if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0 ||
        viewport.w != m_surface->w || viewport.h != m_surface->h) {
        return std::nullopt;
    }
    settleClear();
    SDL_RenderFlush(m_renderer);
    return platform::PixelView(
        m_surface->w, m_surface->h,
        {static_cast<const std::uint8_t*>(m_surface->pixels),
         static_cast<std::size_t>(m_surface->pitch) * static_cast<std::size_t>(m_surface->h)});
}

void RenderDevice::present() {
    settleClear();
    // An offscreen frame has nowhere to go: it stays on its surface to be read.
    if (m_surface == nullptr) {
        SDL_RenderPresent(m_renderer);
    }
    ++m_presentedFrames;
    releaseIdleMemory();
}

void RenderDevice::releaseIdleMemory() {
    // Two seconds at 60 frames a second: long enough that a picture shown now and then (a blinking
    // mark, a screen flicked past and back) stays, short enough that a closed screen's go.
    constexpr std::uint64_t kIdleUploadFrames = 120;
    // Decoded pixels serve only while copies are made from them (a zoom, a page sliding), which
    // happens in runs of consecutive frames; once made, a copy needs them no more.
    constexpr std::uint64_t kIdlePixelFrames = 15;
    // A large picture's upload (an eighth of a 1280 x 720 screen or more: the camera's, a weapon's
    // pose, a background) is worth keeping unseen only that long as well: it holds megabytes, and
    // comes back from its file, its camera or its maker within a millisecond or two.
    constexpr std::uint64_t kLargeUploadPixels = 1280 * 720 / 8;
    const auto idleFor = [this](std::uint64_t lastUse, std::uint64_t frames) {
        return lastUse + frames < m_presentedFrames;
    };
    if (m_presentedFrames % kIdlePixelFrames == 0) {
        std::erase_if(m_pixelUsers, [&](const Texture* texture) {
            if (!idleFor(texture->m_pixelsUsedInFrame, kIdlePixelFrames)) {
                return false;
            }
            texture->releaseUnusedPixels();
            return true;
        });
        m_idle.clear();
        for (const Texture* texture : m_uploads) {
            const Texture::Upload& upload = texture->m_upload;
            if (static_cast<std::uint64_t>(upload.width) * upload.height >= kLargeUploadPixels &&
                idleFor(upload.drawnInFrame, kIdlePixelFrames)) {
                m_idle.push_back(texture);
            }
        }
        for (const Texture* texture : m_idle) {
            texture->releaseUpload();
        }
    }
    if (m_presentedFrames % kIdleUploadFrames != 0) {
        return;
    }
    m_idle.clear();
    for (const Texture* texture : m_uploads) {
        if (idleFor(texture->m_upload.drawnInFrame, kIdleUploadFrames)) {
            m_idle.push_back(texture);
        }
    }
    for (const Texture* texture : m_idle) {
        texture->releaseUpload();
    }
}

}  // namespace zarvolt::engine
