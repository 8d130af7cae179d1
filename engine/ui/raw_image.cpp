#include "engine/ui/raw_image.h"

#include "engine/core/object.h"
#include "platform/cameras.h"

namespace zarvolt::engine {
namespace {

bool withinTexture(const RectF& uv) {
    return uv.width > 0.0f && uv.height > 0.0f && uv.x >= 0.0f && uv.y >= 0.0f &&
           uv.xMax() <= 1.0f && uv.yMax() <= 1.0f;
}

// The uv rectangle over the area as two triangles, so that any rectangle works, mirrored ones
// included. Texels count from the texture's top-left corner, y down.
std::vector<TexturedVertex> uvTriangles(const RectF& uv, const RectF& area, glm::vec2 size) {
    const auto texel = [&](float u, float v) { return glm::vec2{u * size.x, (1.0f - v) * size.y}; };
    const TexturedVertex topLeft{{area.x, area.y}, texel(uv.x, uv.yMax())};
    const TexturedVertex topRight{{area.xMax(), area.y}, texel(uv.xMax(), uv.yMax())};
    const TexturedVertex bottomLeft{{area.x, area.yMax()}, texel(uv.x, uv.y)};
    const TexturedVertex bottomRight{{area.xMax(), area.yMax()}, texel(uv.xMax(), uv.y)};
    return {topLeft, topRight, bottomRight, topLeft, bottomRight, bottomLeft};
}

}  // namespace

void RawImage::setTexture(std::shared_ptr<Texture> texture) {
    forgetCamera();
    m_texture = std::move(texture);
}

void RawImage::setTexture(std::shared_ptr<platform::CameraTexture> camera) {
    forgetCamera();
    m_camera = std::move(camera);
    m_texture.reset();
    // A camera's pictures are drawn as opaque anyway; at 1280 x 720 a look at every alpha costs
    // as much as the copy.
    m_cameraPicture.declareOpaque();
}

void RawImage::clearTexture() {
    forgetCamera();
    m_texture.reset();
}

void RawImage::forgetCamera() {
    // The picture shows the camera's own pixels, so it must stop before the camera may go.
    m_cameraPicture.setPixels(platform::PixelImage{});
    m_cameraSerial = 0;
    m_camera.reset();
}

const Texture* RawImage::texture() const {
    if (!m_camera) {
        return m_texture.get();
    }
    if (m_camera->frameSerial() != m_cameraSerial) {
        m_cameraPicture.showPixelsOf(m_camera->frame());
        m_cameraPicture.apply();
        m_cameraSerial = m_camera->frameSerial();
    }
    return m_cameraSerial != 0 ? &m_cameraPicture : nullptr;
}

bool RawImage::prepareDraw(const GraphicDrawContext&, GraphicDraw& draw) {
    const Texture* picture = texture();
    if (picture == nullptr || picture->width() <= 0 || picture->height() <= 0) {
        return false;
    }
    draw.texture = &m_effected.of(*picture, materialEffect());
    draw.tint = drawTint();
    draw.opaque = m_camera != nullptr;
    const RectF rect = rectTransform().rect();
    const RectF area{0, 0, rect.width, rect.height};
    const glm::vec2 size{static_cast<float>(picture->width()),
                         static_cast<float>(picture->height())};
    if (withinTexture(uvRect)) {
        const RectF source{uvRect.x * size.x, (1.0f - uvRect.yMax()) * size.y,
                           uvRect.width * size.x, uvRect.height * size.y};
        draw.geometry = simpleImage(source, area);
    } else {
        draw.geometry = {
            {}, area.empty() ? std::vector<TexturedVertex>{} : uvTriangles(uvRect, area, size)};
    }
    return !draw.geometry.empty();
}

}  // namespace zarvolt::engine
