/*
 * Keeps one RGBA picture that may live as bytes in memory, as a decoder not yet run, as a borrowed
 * picture, or as an SDL texture uploaded to a render device. Reading goes through pixels(), which
 * decodes or copies back from the upload when bytes are absent; drawing goes through uploadedTo(),
 * which fills the upload and may then let the bytes go. The version number ties an upload to the
 * pixels it was made from, and m_decodeAgain tells whether let-go bytes can be made again. The
 * device keeps the texture's address while an upload or a pixel use is tracked, so copies, moves
 * and destruction end that tracking first.
 */
#include "engine/render/texture.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdio>
#include <cstring>

#include "engine/render/render_device.h"

namespace zarvolt::engine {

namespace {

Result<std::monostate> transparentBlack(int /*width*/, int /*height*/,
                                        std::span<std::uint8_t> rgba) {
    std::fill(rgba.begin(), rgba.end(), 0);
    return std::monostate{};
}

}  // namespace

// Counting starts at 1, so 0 is never handed out as an id.
std::uint64_t Texture::nextId() {
    static std::uint64_t last = 0;
    return ++last;
}

// Zeros come from a decoder like any picture's, so a blank texture holds no bytes until it is read
// or drawn, and can let them go again until it is written to.
Texture::Texture(int width, int height) : Texture(width, height, transparentBlack) {}

Texture::Texture(platform::PixelImage image) {
    setPixels(std::move(image));
}

// The size is known at once while the bytes stay empty until the decoder runs. With asserts off, a
// negative size becomes 0.
Texture::Texture(int width, int height, Decode decode) : m_deferred(std::move(decode)) {
    assert(width >= 0 && height >= 0 && "Texture size must not be negative");
    m_image.width = std::max(width, 0);
    m_image.height = std::max(height, 0);
}

// The bytes of a borrowed picture are copied into m_image and the pointer is not, so the copy does
// not depend on the lender's lifetime. The upload stays with the source; the copy makes its own
// when drawn.
Texture::Texture(const Texture& other)
    : m_image(other.shown()),
      m_deferred(other.m_deferred),
      m_decodeAgain(other.m_decodeAgain),
      m_onlyUploaded(other.m_onlyUploaded),
      m_version(other.m_version),
      m_readable(other.m_readable),
      m_declaredOpaque(other.m_declaredOpaque) {}

Texture& Texture::operator=(const Texture& other) {
    if (this != &other) {
        releaseUpload();
        stopPixelUseTracking();
        m_image = other.shown();
        m_shownFromElsewhere = nullptr;
        m_deferred = other.m_deferred;
        m_decodeAgain = other.m_decodeAgain;
        m_onlyUploaded = other.m_onlyUploaded;
        // The version is copied with the pixels, so a fresh id is what tells the two textures
        // apart.
        m_id = nextId();
        m_version = other.m_version;
        m_readable = other.m_readable;
        m_declaredOpaque = other.m_declaredOpaque;
    }
    return *this;
}

// The id goes with the pixels, but the upload does not: the device knows it by the old object's
// address, so it is released and made again at the next draw.
Texture::Texture(Texture&& other) noexcept
    : m_image(std::move(other.m_image)),
      m_shownFromElsewhere(other.m_shownFromElsewhere),
      m_deferred(std::move(other.m_deferred)),
      m_decodeAgain(std::move(other.m_decodeAgain)),
      m_onlyUploaded(other.m_onlyUploaded),
      m_id(other.m_id),
      m_version(other.m_version),
      m_readable(other.m_readable),
      m_declaredOpaque(other.m_declaredOpaque) {
    other.releaseUpload();
    other.stopPixelUseTracking();
    // Moving leaves plain numbers such as width and height as they were; the reset keeps the old
    // object from claiming a size it has no bytes for.
    other.m_image = {};
    other.m_shownFromElsewhere = nullptr;
    other.m_deferred = nullptr;
    other.m_decodeAgain = nullptr;
    other.m_id = nextId();
}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // Both sides stop being tracked before a member changes, because releasing needs the
        // device pointers they still hold.
        releaseUpload();
        stopPixelUseTracking();
        other.releaseUpload();
        other.stopPixelUseTracking();
        m_image = std::move(other.m_image);
        m_shownFromElsewhere = other.m_shownFromElsewhere;
        m_deferred = std::move(other.m_deferred);
        m_decodeAgain = std::move(other.m_decodeAgain);
        m_onlyUploaded = other.m_onlyUploaded;
        m_id = other.m_id;
        m_version = other.m_version;
        m_readable = other.m_readable;
        m_declaredOpaque = other.m_declaredOpaque;
        other.m_image = {};
        other.m_shownFromElsewhere = nullptr;
        other.m_deferred = nullptr;
        other.m_decodeAgain = nullptr;
        other.m_id = nextId();
    }
    return *this;
}

Texture::~Texture() {
    releaseUpload();
    stopPixelUseTracking();
}

// The reference is to the borrowed picture or to m_image, so a later change to the texture can
// alter or empty what it refers to.
const platform::PixelImage& Texture::pixels() const {
    if (m_shownFromElsewhere != nullptr) {
        return *m_shownFromElsewhere;
    }
    decodeWhenDeferred();
    if (m_image.rgba.size() != m_image.byteSize()) {
        assert(false && "the pixels of a picture kept only as its upload were read");
        // With asserts off the caller still gets as many bytes as the size promises, all zero, so
        // indexing by width and height stays in range.
        m_image.rgba.assign(m_image.byteSize(), 0);
    }
    return m_image;
}

void Texture::decodeWhenDeferred() const {
    if (!m_deferred) {
        return;
    }
    // Copying from a current upload spares a second decode. m_decodeAgain is left set, so these
    // bytes can be let go once more.
    if (copyPixelsBackFromUpload()) {
        m_deferred = nullptr;
        return;
    }
    const Decode decode = std::move(m_deferred);
    m_deferred = nullptr;
    m_image.rgba.resize(m_image.byteSize());
    const Result<std::monostate> decoded = decode(m_image.width, m_image.height, m_image.rgba);
    if (decoded) {
        // Remembered after success alone: when a first decode fails there is no maker to return
        // to, and the zeros stay as the picture.
        m_decodeAgain = decode;
        return;
    }
    keepTransparentAfterFailedDecode(decoded.error());
}

void Texture::keepTransparentAfterFailedDecode(const std::string& error) const {
    // Loading checked the file already, so this is a file changed since or a broken decoder; the
    // texture has no log of its own to say it in.
    std::fprintf(stderr, "error: a picture could not be decoded when first needed: %s\n",
                 error.c_str());
    m_deferred = nullptr;
    // Overwrites whatever a decoder wrote before it failed, so half a picture is never shown.
    m_image.rgba.assign(m_image.byteSize(), 0);
}

// y counts from the bottom while rows are stored from the top. In a 4 x 3 picture, (1, 0) is in
// row 2, so its offset is (2 * 4 + 1) * 4 = 36.
std::size_t Texture::offsetOf(int x, int y) const {
    const int row = height() - 1 - y;
    return (static_cast<std::size_t>(row) * width() + x) * 4;
}

// Coordinates outside the picture read the nearest edge pixel, so x = -5 reads column 0; setPixel
// ignores them instead. No value means the texture is not readable.
std::optional<Color> Texture::getPixel(int x, int y) const {
    if (!m_readable) {
        return std::nullopt;
    }
    // Must come before the clamps: with a width of 0 their upper bound would be -1, below the
    // lower one, which std::clamp does not allow.
    if (shown().empty()) {
        return Color::clear();
    }
    const std::vector<std::uint8_t>& rgba = pixels().rgba;
    const std::size_t at = offsetOf(std::clamp(x, 0, width() - 1), std::clamp(y, 0, height() - 1));
    return Color::fromRgba8(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
}

void Texture::setPixel(int x, int y, Color color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) {
        return;
    }
    // The order matters. The borrowed picture is copied first so the lender's bytes are not
    // written to, then pixels() decodes what is deferred, and after that the decoders are dropped;
    // dropping them earlier would lose the rest of the picture.
    takeOwnCopyOfWhatIsShown();
    pixels();
    pixelsChanged();
    const auto bytes = color.toRgba8();
    std::copy(bytes.begin(), bytes.end(), m_image.rgba.begin() + offsetOf(x, y));
}

// A decoder kept past an edit would bring the old picture back over it. The version is not raised
// here, so an upload of the same size and version still counts as current.
void Texture::pixelsChanged() {
    m_deferred = nullptr;
    m_decodeAgain = nullptr;
}

void Texture::takeOwnCopyOfWhatIsShown() {
    if (m_shownFromElsewhere != nullptr) {
        m_image = *m_shownFromElsewhere;
        m_shownFromElsewhere = nullptr;
    }
}

// Keeps the address and copies nothing: the image must outlive its use here, until other pixels
// are set or setPixel takes a copy.
void Texture::showPixelsOf(const platform::PixelImage& image) {
    pixelsChanged();
    m_image = {};
    m_shownFromElsewhere = &image;
    // The remembered answer was for the former picture, and no version change here would make
    // shownOpaque look again.
    m_opaqueCheckedVersion = 0;
}

void Texture::setPixels(const platform::PixelImage& image) {
    pixelsChanged();
    m_shownFromElsewhere = nullptr;
    m_image.width = image.width;
    m_image.height = image.height;
    m_image.rgba = image.rgba;
    keepBytesMatchingSize();
}

void Texture::setPixels(platform::PixelImage&& image) {
    pixelsChanged();
    m_shownFromElsewhere = nullptr;
    m_image = std::move(image);
    keepBytesMatchingSize();
}

// Offsets and uploads rely on width x height x 4 bytes. A 2 x 2 picture given 12 bytes is grown to
// 16, its last pixel transparent black; extra bytes are cut.
void Texture::keepBytesMatchingSize() {
    assert(m_image.rgba.size() == m_image.byteSize() && "PixelImage bytes do not match its size");
    if (m_image.rgba.size() != m_image.byteSize()) {
        m_image.rgba.resize(m_image.byteSize(), 0);
    }
}

namespace {

// Whole pixels ANDed together, which the compiler does many at a time, a run of them before each
// look at the alpha: a translucent picture is still found in its first run or so.
bool isFullyOpaque(std::span<const std::uint8_t> rgba) {
    constexpr std::size_t kRunPixels = 1024;
    constexpr std::array<std::uint8_t, 4> alphaOnly{0, 0, 0, 255};
    std::uint32_t alpha = 0;
    // Building the mask from bytes in memory order puts it over the alpha byte on little- and
    // big-endian machines alike.
    std::memcpy(&alpha, alphaOnly.data(), sizeof alpha);
    const std::size_t pixels = rgba.size() / 4;
    for (std::size_t run = 0; run < pixels; run += kRunPixels) {
        std::uint32_t all = ~std::uint32_t{0};
        // The last run may be short: 1500 pixels are checked as 0 to 1023, then 1024 to 1499.
        for (std::size_t at = run; at < std::min(run + kRunPixels, pixels); ++at) {
            std::uint32_t pixel = 0;
            std::memcpy(&pixel, &rgba[at * 4], sizeof pixel);
            all &= pixel;
        }
        // An AND keeps alpha at 255 only if every pixel in the run has 255; a single 254 leaves
        // 254 and ends the search.
        if ((all & alpha) != alpha) {
            return false;
        }
    }
    return true;
}

// The whole of a streaming texture's pixels as rows of width x 4 bytes, locked; none when it is
// not streaming or pads its rows.
std::optional<std::span<std::uint8_t>> lockWhole(SDL_Texture* texture, int width, int height) {
    int access = SDL_TEXTUREACCESS_STATIC;
    if (SDL_QueryTexture(texture, nullptr, &access, nullptr, nullptr) != 0 ||
        access != SDL_TEXTUREACCESS_STREAMING) {
        return std::nullopt;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        return std::nullopt;
    }
    // Callers treat the pixels as one unbroken block. At width 3 a row must take 12 bytes; a pitch
    // of 16 is refused, and unlocked here since the caller gets nothing to unlock.
    if (pitch != width * 4) {
        SDL_UnlockTexture(texture);
        return std::nullopt;
    }
    // The texture stays locked on this path, and the caller must unlock it when done with the
    // span.
    return std::span(static_cast<std::uint8_t*>(pixels),
                     static_cast<std::size_t>(width) * height * 4);
}

}  // namespace

// Returns null for an empty picture, for one whose bytes can't be had again, and when SDL can't
// make the texture. A stale upload of the right size is refilled rather than replaced.
SDL_Texture* Texture::uploadedTo(RenderDevice& device) const {
    if (shown().empty()) {
        return nullptr;
    }
    const bool sameSize =
        m_upload.device == &device && m_upload.width == width() && m_upload.height == height();
    if (sameSize && m_upload.version == m_version) {
        // copyPixelsBackFromUpload reads this to tell whether the upload is still in use this
        // frame.
        m_upload.drawnInFrame = device.presentedFrames();
        return m_upload.texture;
    }
    if (!m_deferred && shown().rgba.size() != shown().byteSize()) {
        // Kept only as an upload that is gone: its maker makes it again.
        return nullptr;
    }
    if (!sameSize && !makeUpload(device)) {
        return nullptr;
    }
    if (!decodeIntoUpload()) {
        decodeWhenDeferred();
        const platform::PixelImage& image = shown();
        SDL_UpdateTexture(m_upload.texture, nullptr, image.rgba.data(), image.width * 4);
        m_upload.opaque = m_declaredOpaque || isFullyOpaque(image.rgba);
    }
    // Set once the pixels are in, so the early returns above never mark an upload as current.
    m_upload.version = m_version;
    m_upload.drawnInFrame = device.presentedFrames();
    // Last, because the steps above may still read the bytes this lets go.
    releasePixelsHeldByTheUpload();
    return m_upload.texture;
}

bool Texture::makeUpload(RenderDevice& device) const {
    releaseUpload();
    // A frame in memory blends some pictures itself, reading them where SDL keeps them, which
    // only a streaming texture shows.
    const int access =
        device.m_surface != nullptr ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture =
        SDL_CreateTexture(device.sdl(), SDL_PIXELFORMAT_RGBA32, access, width(), height());
    if (texture == nullptr) {
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Version 0 stands until uploadedTo has filled the texture and stamps the real one.
    m_upload = {&device, texture, 0, width(), height()};
    device.track(this);
    return true;
}

// A picture not decoded yet is decoded where the software renderer keeps its copy, so it is not
// made whole in memory first, copied over and let go: the upload is its only copy either way.
bool Texture::decodeIntoUpload() const {
    if (!m_deferred) {
        return false;
    }
    const std::optional<std::span<std::uint8_t>> rgba =
        lockWhole(m_upload.texture, width(), height());
    if (!rgba) {
        return false;
    }
    // A copy, not a move: m_deferred stays set because m_image still has no bytes, and a later
    // pixels() call must know to fetch them.
    const Decode decode = m_deferred;
    const Result<std::monostate> decoded = decode(width(), height(), *rgba);
    if (decoded) {
        m_decodeAgain = decode;
        m_upload.opaque = m_declaredOpaque || isFullyOpaque(*rgba);
    } else {
        // The decoder may have written part of the picture into the texture. The call below zeroes
        // the copy in memory, not this one.
        std::fill(rgba->begin(), rgba->end(), 0);
        m_upload.opaque = false;
        keepTransparentAfterFailedDecode(decoded.error());
    }
    SDL_UnlockTexture(m_upload.texture);
    return true;
}

const platform::PixelImage* Texture::shownFromElsewhere() const {
    const platform::PixelImage* shown = m_shownFromElsewhere;
    return shown != nullptr && !shown->empty() && shown->rgba.size() == shown->byteSize() ? shown
                                                                                          : nullptr;
}

// Scanned once for each version. A texture showing its own pixels answers true only if declared
// opaque; what a scan of those finds is kept in m_upload.opaque.
bool Texture::shownOpaque() const {
    if (m_opaqueCheckedVersion != m_version) {
        m_opaqueCheckedVersion = m_version;
        m_shownOpaque = m_declaredOpaque || (m_shownFromElsewhere != nullptr &&
                                             isFullyOpaque(m_shownFromElsewhere->rgba));
    }
    return m_shownOpaque;
}

// Paints straight into an upload that is the picture's sole copy, with no bytes in memory. False
// means nothing was painted and the texture is unchanged.
bool Texture::repaintUpload(const RenderDevice& device, int width, int height, const Paint& paint) {
    const bool ownUploadOfThatSize =
        m_onlyUploaded && m_shownFromElsewhere == nullptr && m_image.rgba.empty() &&
        m_upload.device == &device && m_upload.texture != nullptr && m_upload.width == width &&
        m_upload.height == height && m_image.width == width && m_image.height == height;
    if (!ownUploadOfThatSize) {
        return false;
    }
    const std::optional<std::span<std::uint8_t>> rgba = lockWhole(m_upload.texture, width, height);
    if (!rgba) {
        return false;
    }
    paint(*rgba);
    SDL_UnlockTexture(m_upload.texture);
    // Both versions move together. If the upload's stayed behind, the next uploadedTo would find
    // it stale, have no bytes to refill it from and return null.
    ++m_version;
    m_upload.version = m_version;
    m_upload.opaque = m_declaredOpaque || isFullyOpaque(*rgba);
    return true;
}

bool Texture::copyPixelsBackFromUpload() const {
    const bool holdsThisVersion = m_upload.texture != nullptr && m_upload.version == m_version &&
                                  m_upload.width == m_image.width &&
                                  m_upload.height == m_image.height;
    // Only a streaming texture, a frame in memory's, can be read.
    const std::optional<std::span<std::uint8_t>> rgba =
        holdsThisVersion ? lockWhole(m_upload.texture, m_image.width, m_image.height)
                         : std::nullopt;
    if (!rgba) {
        return false;
    }
    m_image.rgba.assign(rgba->begin(), rgba->end());
    SDL_UnlockTexture(m_upload.texture);
    // An upload not drawn this frame is let go now that memory holds the same bytes. One drawn
    // this frame is kept, as destroying it would force another upload if it is drawn again.
    if (m_upload.drawnInFrame != m_upload.device->presentedFrames()) {
        releaseUpload();
    }
    return true;
}

// The software renderer's texture is a full copy of the picture, so keeping ours as well would
// hold every drawn picture twice. Pixels a composite read this frame stay, though: made again
// next frame (a fade), it would read them back from the upload, which would then go, only for
// this draw to make it again.
void Texture::releasePixelsHeldByTheUpload() const {
    // Bytes noted as used at frame count 7 are kept by a draw at 7, and can go at a draw once the
    // count is 8.
    const bool readThisFrame =
        m_pixelsUser != nullptr && m_pixelsUsedInFrame == m_pixelsUser->presentedFrames();
    if (m_onlyUploaded || (m_decodeAgain && !readThisFrame)) {
        letGoOfPixels();
    }
}

void Texture::letGoOfPixels() const {
    // Puts the maker back in line, so the next pixels() call decodes again. For a picture kept
    // only as its upload there may be none, and the upload is then all that is left.
    m_deferred = m_decodeAgain;
    // Swapping with an empty vector frees the memory, where clear() would keep its capacity. Width
    // and height stay.
    std::vector<std::uint8_t>().swap(m_image.rgba);
}

void Texture::notePixelsUsedBy(RenderDevice& device) const {
    if (!m_decodeAgain) {
        // Pixels with no file to come back from stay.
        return;
    }
    // One device is tracked at a time, and registering happens on a change of device; repeated
    // uses just update the frame below.
    if (m_pixelsUser != &device) {
        stopPixelUseTracking();
        m_pixelsUser = &device;
        device.trackPixelUse(this);
    }
    m_pixelsUsedInFrame = device.presentedFrames();
}

// Forgets the device without calling untrackPixelUse, unlike stopPixelUseTracking, so the device's
// own record is left to the caller.
void Texture::releaseUnusedPixels() const {
    m_pixelsUser = nullptr;
    if (m_decodeAgain) {
        letGoOfPixels();
    }
}

void Texture::stopPixelUseTracking() const {
    if (m_pixelsUser != nullptr) {
        m_pixelsUser->untrackPixelUse(this);
    }
    m_pixelsUser = nullptr;
}

// Destroys the texture without telling the device; releaseUpload is the way that also untracks.
void Texture::dropUpload() const {
    if (m_upload.texture != nullptr) {
        SDL_DestroyTexture(m_upload.texture);
    }
    m_upload = {};
}

void Texture::releaseUpload() const {
    if (m_upload.device != nullptr) {
        // Before dropUpload, which clears the device pointer needed here.
        m_upload.device->untrack(this);
    }
    dropUpload();
}

Result<std::monostate> copyDecoded(const Result<platform::PixelImage>& decoded, int width,
                                   int height, std::span<std::uint8_t> rgba) {
    if (!decoded) {
        return Failure{decoded.error()};
    }
    // The target was sized for the picture as first known. For 64 x 64 it holds 16384 bytes, and a
    // file that has since become 128 x 64 would write past its end.
    if (decoded->width != width || decoded->height != height ||
        decoded->rgba.size() != rgba.size()) {
        return Failure{"its size changed"};
    }
    std::copy(decoded->rgba.begin(), decoded->rgba.end(), rgba.begin());
    return std::monostate{};
}

// The maker runs anew at each decode, which can happen many times as pixels are let go and needed
// again, so whatever it refers to must live as long as the decoder.
Texture::Decode decodeByCopying(std::function<Result<platform::PixelImage>()> make) {
    return [make = std::move(make)](int width, int height, std::span<std::uint8_t> rgba) {
        return copyDecoded(make(), width, height, rgba);
    };
}

}  // namespace zarvolt::engine
