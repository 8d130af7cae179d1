#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/color.h"
#include "engine/render/frame_fingerprint.h"
#include "engine/render/image_geometry.h"
#include "engine/render/rect_f.h"
#include "engine/render/software_blend.h"
#include "engine/result.h"
#include "platform/pixel_image.h"

struct SDL_FRect;
struct SDL_Rect;
struct SDL_Vertex;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Window;

namespace zarvolt::engine {

class Texture;

// One SDL renderer and what it draws with: a window's renderer in the program, or the software
// renderer over a surface in memory (headless runs and tests, pixel-exact). It owns the uploaded
// copies of the textures it has drawn and releases them before the renderer goes away, so a texture
// may outlive the device and the device may outlive a texture.
class RenderDevice {
public:
    static Result<std::unique_ptr<RenderDevice>> createOffscreen(int width, int height);
    static Result<std::unique_ptr<RenderDevice>> createForWindow(SDL_Window* window,
                                                                 bool presentVsync);
    ~RenderDevice();
    RenderDevice(const RenderDevice&) = delete;
    RenderDevice& operator=(const RenderDevice&) = delete;

    SDL_Renderer* sdl() const { return m_renderer; }
    // In pixels; on a high-DPI window larger than the window's size in screen points.
    glm::ivec2 outputSize() const;

    // Moves and scales everything drawn after it: a point p lands at (viewport + p) x scale. With
    // no viewport, the whole output unscaled.
    void setView(std::optional<PixelRect> viewport, float scale);

    void clear(Color color);
    void fillRects(std::span<const RectF> rects, Color color);
    // The texture's colours are multiplied by tint, alpha included, and blended over the frame.
    void drawImage(const Texture& texture, const ImageGeometry& geometry, Color tint);
    // Three vertices a triangle, for pieces a caller has rotated or mirrored (see toTriangles).
    void drawTriangles(const Texture& texture, std::span<const TexturedVertex> triangles,
                       Color tint);
    // While measuring, the drawing calls above draw nothing and upload nothing: they only add what
    // they would draw to a fingerprint of the frame, so a window can tell a frame that would show
    // what the screen already shows without paying for drawing it.
    void beginMeasuring();
    std::uint64_t endMeasuring();
    // The frame as drawn so far.
    platform::PixelImage readPixels() const;
    // The frame as drawn so far where it lies, to be read with no copy made (a screenshot): only a
    // frame in memory whose view is all of it, unscaled, has one. Good until the next drawing call.
    std::optional<platform::PixelView> frameInMemory() const;
    // Shows the frame, and lets go of the uploads no frame has drawn for a while, and of decoded
    // pixels no frame has used: a screen that went out of sight keeps no copies of its pictures.
    void present();
    std::uint64_t presentedFrames() const { return m_presentedFrames; }

private:
    friend class Texture;
    RenderDevice(SDL_Renderer* renderer, SDL_Surface* surface);
    // Whether the picture is blended rather than copied; SDL is told which.
    static bool useBlending(const Texture& texture, SDL_Texture* uploaded, std::uint8_t alpha);
    // The upload, tinted and blended as SDL is to draw it; null when there is none.
    SDL_Texture* uploadForSdl(const Texture& texture, Color tint);
    bool drawOntoSurface(const PixelRows& picture, const SDL_Rect& from,
                         const SDL_FRect& destination, const PictureDraw& how);
    bool blendQuadOntoSurface(const PixelRows& picture, std::span<const SDL_Vertex> vertices,
                              const Modulation& modulation);
    // SDL's clip in a frame in memory: the viewport, within the frame.
    PixelRect surfaceClip() const;
    void settleClear() const;
    bool viewIsOurs() const;
    void track(const Texture* texture) { m_uploads.insert(texture); }
    void untrack(const Texture* texture) { m_uploads.erase(texture); }
    void trackPixelUse(const Texture* texture) { m_pixelUsers.insert(texture); }
    void untrackPixelUse(const Texture* texture) { m_pixelUsers.erase(texture); }
    void releaseIdleMemory();
    void measure(const Texture& texture, Color tint);
    void measure(Color color);
    void measure(const RectF& rect);

    SDL_Renderer* m_renderer = nullptr;
    SDL_Surface* m_surface = nullptr;
    std::unordered_set<const Texture*> m_uploads;
    // Decoded pictures whose pixels frames use directly, not through an upload.
    std::unordered_set<const Texture*> m_pixelUsers;
    std::uint64_t m_presentedFrames = 0;
    std::vector<const Texture*> m_idle;
    bool m_measuring = false;
    // A clear not yet made, and its colour.
    mutable std::optional<std::array<std::uint8_t, 4>> m_pendingClear;
    // As set through setView: SDL keeps the viewport in output pixels, floored, from the scale at
    // the time.
    std::optional<PixelRect> m_viewport;
    float m_scale = 1.0f;
    PixelRect m_outputViewport;
    FrameFingerprint m_fingerprint;
};

}  // namespace zarvolt::engine
