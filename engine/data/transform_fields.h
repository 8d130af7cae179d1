#pragma once

#include "engine/core/rect_transform.h"
#include "engine/core/transform.h"
#include "engine/data/field_declarations.h"

namespace zarvolt::engine {

// An object's "transform" block: position, rotation (Euler angles in degrees) and scale, local.
void declareFields(FieldDeclarations<Transform, Transform>& fields);
// A UI object's "rect" block: anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition.
void declareFields(FieldDeclarations<RectTransform, RectTransform>& fields);

}  // namespace zarvolt::engine
