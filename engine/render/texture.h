#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <variant>

#include "engine/render/color.h"
#include "engine/result.h"
#include "platform/pixel_image.h"

struct SDL_Texture;

namespace zarvolt::engine {

class RenderDevice;

// A picture in memory that the renderer draws. Pixel coordinates (getPixel, setPixel, sprite
// rectangles) count from the bottom-left corner with y up, while the PixelImage inside keeps its
// rows top to bottom. Pixel changes reach the screen after apply(): each apply raises the version,
// and a renderer uploads the picture again when it sees a version it has not drawn yet.
class Texture {
public:
    Texture() = default;
    // Transparent black, made the first time its pixels are needed: a picture about to be filled
    // whole (a screen read into it) never holds a blank one beside what fills it.
    Texture(int width, int height);
    explicit Texture(platform::PixelImage image);
    // A picture of a known size decoded the first time its pixels are needed (drawn, read or
    // changed), so one that is loaded and never shown costs neither the time nor the memory. A
    // decode that fails or gives another size leaves it transparent, with one line on stderr.
    // It writes the picture of `width` x `height` into `rgba`, rows top to bottom with no padding,
    // which is either the texture's memory or, when it is first drawn, the upload itself.
    using Decode =
        std::function<Result<std::monostate>(int width, int height, std::span<std::uint8_t> rgba)>;
    Texture(int width, int height, Decode decode);
    Texture(const Texture& other);
    Texture& operator=(const Texture& other);
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    ~Texture();

    int width() const { return shown().width; }
    int height() const { return shown().height; }
    const platform::PixelImage& pixels() const;
    std::uint64_t version() const { return m_version; }
    // No other texture of the run has it, so id and version together name one content.
    std::uint64_t id() const { return m_id; }

    // A texture whose pixels the app may not read answers no colour.
    bool isReadable() const { return m_readable; }
    void setReadable(bool readable) { m_readable = readable; }

    // For pictures that are opaque by nature (a camera's): their draws skip the look at every
    // pixel's alpha that decides whether drawing them needs blending.
    void declareOpaque() {
        m_declaredOpaque = true;
        m_opaqueCheckedVersion = 0;
    }

    // Points outside the picture read the nearest edge pixel; an empty texture reads transparent.
    std::optional<Color> getPixel(int x, int y) const;
    // Points outside the picture are ignored.
    void setPixel(int x, int y, Color color);
    // Replaces the whole picture, size included. A copy goes into the buffer the texture already
    // has, so a picture replaced every frame (a camera's) allocates nothing once it has its size.
    void setPixels(const platform::PixelImage& image);
    void setPixels(platform::PixelImage&& image);
    // Shows a picture another object owns, with no copy of it: a camera's current picture, which
    // its owner keeps in place while it is shown and changes only between frames (apply() then
    // says it changed). setPixel works on a copy taken first; copies of the texture take their own.
    // A frame in memory draws it from there too, with no upload made.
    void showPixelsOf(const platform::PixelImage& image);
    void apply() { ++m_version; }

    // For pictures that are only ever drawn (a composite made for the screen): once uploaded,
    // their pixels leave memory and the upload is the only copy. Reading them after that is a
    // programmer error; a caller that makes the picture again asks isUploadedTo first.
    void keepOnlyUploaded() { m_onlyUploaded = true; }
    // False once a picture kept only as its upload has lost that upload.
    bool holdsPicture() const { return canUploadAgain() || m_upload.texture != nullptr; }
    bool isUploadedTo(const RenderDevice& device) const {
        return m_upload.device == &device && m_upload.version == m_version;
    }
    // For a picture kept only as its upload and made again at the same size (a composite redone
    // every frame of a fade): `paint` writes every byte of the new picture, rows of width x 4
    // bytes, straight into an upload that is the picture in memory, so no second copy of it is
    // held while it is made. False, with nothing painted, when the upload is not such a one (a
    // window's, another size's, none); the caller then sets the pixels.
    using Paint = std::function<void(std::span<std::uint8_t> rgba)>;
    bool repaintUpload(const RenderDevice& device, int width, int height, const Paint& paint);

    // For a decoded picture drawn through copies made of its pixels (scaled and tinted ones) rather
    // than through its own upload: counts this frame as a use of the pixels, and the device lets
    // them go once no frame has used them for a while; they are decoded again when next needed.
    void notePixelsUsedBy(RenderDevice& device) const;

private:
    friend class RenderDevice;
    struct Upload {
        RenderDevice* device = nullptr;
        SDL_Texture* texture = nullptr;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
        // Every pixel of the uploaded picture has full alpha, so it may be copied without blending.
        bool opaque = false;
        // The device's count of presented frames when it was last drawn.
        std::uint64_t drawnInFrame = 0;
    };

    // The SDL copy of the picture for that device, uploaded again when the version moved on.
    SDL_Texture* uploadedTo(RenderDevice& device) const;
    bool makeUpload(RenderDevice& device) const;
    bool decodeIntoUpload() const;
    // The picture another object owns, for a frame in memory to draw from where it lies: an upload
    // would be a second copy of a camera's frame. Null for a picture of the texture's own.
    const platform::PixelImage* shownFromElsewhere() const;
    // Whether every pixel shown from elsewhere has full alpha, looked at once a version.
    bool shownOpaque() const;
    // Called by the device when it goes away first, or when the upload went undrawn too long.
    void dropUpload() const;
    void releaseUpload() const;
    // Called by the device when the pixels went unused too long.
    void releaseUnusedPixels() const;
    void stopPixelUseTracking() const;
    // Whether uploadedTo could make the upload again once it is dropped.
    bool canUploadAgain() const {
        return m_shownFromElsewhere != nullptr || !m_image.rgba.empty() || m_deferred != nullptr;
    }
    const platform::PixelImage& shown() const {
        return m_shownFromElsewhere != nullptr ? *m_shownFromElsewhere : m_image;
    }
    void takeOwnCopyOfWhatIsShown();
    std::size_t offsetOf(int x, int y) const;
    void keepBytesMatchingSize();
    void decodeWhenDeferred() const;
    void keepTransparentAfterFailedDecode(const std::string& error) const;
    // Pixels that went into the upload and are wanted in memory again (a composite is made of the
    // picture) are copied back from there rather than decoded. The upload then goes unless this
    // frame drew it: the picture is drawn through the composite now, and two copies of it would
    // be held side by side.
    bool copyPixelsBackFromUpload() const;
    void releasePixelsHeldByTheUpload() const;
    void letGoOfPixels() const;
    void pixelsChanged();

    static std::uint64_t nextId();

    // Filled by the deferred decode when there is one.
    mutable platform::PixelImage m_image;
    // Shown instead of m_image when set.
    const platform::PixelImage* m_shownFromElsewhere = nullptr;
    // The version whose pixels shown from elsewhere were last looked at for alpha, and the answer.
    mutable std::uint64_t m_opaqueCheckedVersion = 0;
    mutable bool m_shownOpaque = false;
    mutable Decode m_deferred;
    // While the pixels are still the decoded file's, they can be had again from it, so an upload
    // lets them go.
    mutable Decode m_decodeAgain;
    bool m_onlyUploaded = false;
    std::uint64_t m_id = nextId();
    std::uint64_t m_version = 1;
    bool m_readable = true;
    bool m_declaredOpaque = false;
    mutable Upload m_upload;
    // The device that counts the frames using the pixels, and the last such frame.
    mutable RenderDevice* m_pixelsUser = nullptr;
    mutable std::uint64_t m_pixelsUsedInFrame = 0;
};

// A Decode of a picture made whole first, then copied in: it fails when that has another size.
Texture::Decode decodeByCopying(std::function<Result<platform::PixelImage>()> make);
Result<std::monostate> copyDecoded(const Result<platform::PixelImage>& decoded, int width,
                                   int height, std::span<std::uint8_t> rgba);

}  // namespace zarvolt::engine
