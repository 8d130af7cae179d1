#pragma once

#include <cstdint>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "platform/pixel_image.h"

namespace zarvolt::engine {

// The effect's change to the pixels themselves, before any tint: night vision keeps each pixel's
// luminance (Rec. 601 weights) in all three channels and its alpha. No effect changes nothing.
void applyPixelEffect(MaterialEffect effect, platform::PixelImage& image);

// A texture's picture with an effect applied, for one image that draws with an effect material. It
// is made again only when the source texture or its version changes (a camera feed: once a frame),
// or when the device let go of the upload that was its only copy. Asked for no effect, it lets go
// of the picture it made: a composite drawn from it reads its pixels, which would otherwise stay
// held, a camera frame's worth, long after the effect went off.
class EffectedTexture {
public:
    EffectedTexture() { m_result.keepOnlyUploaded(); }
    const Texture& of(const Texture& source, MaterialEffect effect);

private:
    void letGo();

    std::uint64_t m_sourceId = 0;
    std::uint64_t m_sourceVersion = 0;
    MaterialEffect m_effect = MaterialEffect::None;
    Texture m_result;
};

}  // namespace zarvolt::engine
