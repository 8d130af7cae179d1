/*
 * Binds the field names of the transform and rect blocks to getters and setters of the two
 * classes, so values are applied through the setters and not written to members directly.
 */
#include "engine/data/transform_fields.h"

namespace zarvolt::engine {

void declareFields(FieldDeclarations<Transform, Transform>& fields) {
    fields.property("position", &Transform::localPosition, &Transform::setLocalPosition)
        .writeOnly("rotation", &Transform::setLocalEulerAngles)
        .property("scale", &Transform::localScale, &Transform::setLocalScale);
}

void declareFields(FieldDeclarations<RectTransform, RectTransform>& fields) {
    fields.property("anchorMin", &RectTransform::anchorMin, &RectTransform::setAnchorMin)
        .property("anchorMax", &RectTransform::anchorMax, &RectTransform::setAnchorMax)
        .property("pivot", &RectTransform::pivot, &RectTransform::setPivot)
        .property("sizeDelta", &RectTransform::sizeDelta, &RectTransform::setSizeDelta)
        .property("anchoredPosition", &RectTransform::anchoredPosition,
                  &RectTransform::setAnchoredPosition);
}

}  // namespace zarvolt::engine
