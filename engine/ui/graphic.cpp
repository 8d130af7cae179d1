/*
 * Multiplies a base colour by the state tint and, when a material is set, by its colour.
 */
#include "engine/ui/graphic.h"

#include "engine/core/object.h"

namespace zarvolt::engine {

RectTransform& Graphic::rectTransform() const {
    return object().addRectTransform();
}

Color Graphic::tintOver(Color base) const {
    const Color tint = base * m_stateTint;
    return material ? tint * material->color() : tint;
}

}  // namespace zarvolt::engine
