#pragma once

#include <cstdint>
#include <memory>

#include "engine/data/component_fields.h"
#include "engine/render/material_effect.h"
#include "engine/render/rect_f.h"
#include "engine/render/texture.h"
#include "engine/ui/graphic.h"

namespace zarvolt::platform {
class CameraTexture;
}

namespace zarvolt::engine {

// A whole texture, or the part of it uvRect picks, stretched over the element's rectangle: any
// engine texture, or a device camera's feed. A material with an effect changes the picture itself
// (night vision: its luminance, tinted by the material's colour).
class RawImage : public Graphic {
public:
    // In fractions of the texture from its lower-left corner; a negative width or height mirrors
    // the picture along that axis.
    RectF uvRect{0.0f, 0.0f, 1.0f, 1.0f};

    void setTexture(std::shared_ptr<Texture> texture);
    // Shows the camera's feed; its newest picture is taken each time the image is drawn.
    void setTexture(std::shared_ptr<platform::CameraTexture> camera);
    void clearTexture();

    // The picture shown, a camera's newest one included; null without one.
    const Texture* texture() const;
    const std::shared_ptr<platform::CameraTexture>& cameraTexture() const { return m_camera; }

    bool prepareDraw(const GraphicDrawContext& context, GraphicDraw& draw) override;

private:
    void forgetCamera();

    std::shared_ptr<Texture> m_texture;
    std::shared_ptr<platform::CameraTexture> m_camera;
    // The camera's picture as a texture: its pixels are the camera's own, and its version moves on
    // when the feed has a new picture.
    mutable Texture m_cameraPicture;
    mutable std::uint64_t m_cameraSerial = 0;
    EffectedTexture m_effected;
};

void declareFields(ComponentFields<RawImage>& fields);

}  // namespace zarvolt::engine
