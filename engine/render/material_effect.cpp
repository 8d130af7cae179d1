/*
 * Turns pictures grey on the CPU and caches the result, handing back either the untouched source
 * or a reference to the cached texture, which a later call may overwrite.
 */
#include "engine/render/material_effect.h"

namespace zarvolt::engine {

void applyPixelEffect(MaterialEffect effect, platform::PixelImage& image) {
    if (effect != MaterialEffect::NightVision) {
        return;
    }
    for (std::size_t at = 0; at + 3 < image.rgba.size(); at += 4) {
        // Integer weights of 0.299, 0.587 and 0.114 out of 256: exact enough and fast on a frame.
        const unsigned luminance =
            (77u * image.rgba[at] + 150u * image.rgba[at + 1] + 29u * image.rgba[at + 2] + 128u) >>
            8;
        // The weights sum to 256, so white gives (65280 + 128) >> 8 = 255 and the value always
        // fits a byte.
        const auto value = static_cast<std::uint8_t>(luminance);
        image.rgba[at] = value;
        image.rgba[at + 1] = value;
        image.rgba[at + 2] = value;
    }
}

const Texture& EffectedTexture::of(const Texture& source, MaterialEffect effect) {
    if (effect == MaterialEffect::None) {
        letGo();
        return source;
    }
    if (source.id() != m_sourceId || source.version() != m_sourceVersion || effect != m_effect ||
        !m_result.holdsPicture()) {
        platform::PixelImage pixels = source.pixels();
        applyPixelEffect(effect, pixels);
        m_result.setPixels(std::move(pixels));
        m_result.apply();
        m_sourceId = source.id();
        m_sourceVersion = source.version();
        m_effect = effect;
    }
    return m_result;
}

void EffectedTexture::letGo() {
    // Zero marks that nothing is cached, so repeated calls without an effect stop here.
    if (m_sourceId == 0) {
        return;
    }
    m_result = Texture();
    // The assignment replaced the whole texture, so the constructor's setting is made again.
    m_result.keepOnlyUploaded();
    m_sourceId = 0;
    m_sourceVersion = 0;
    m_effect = MaterialEffect::None;
}

}  // namespace zarvolt::engine
