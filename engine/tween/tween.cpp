/*
 * Starts transform tweens by giving Tweens a getter for the start value and a setter for each
 * step. The object is owner as well as target, so its life token stops the steps that use the
 * captured transform.
 */
#include "engine/tween/tween.h"

namespace zarvolt::engine {

TweenHandle moveLocalX(Object& object, float to, double duration) {
    Transform& transform = object.transform();
    return object.engine().runState<Tweens>().start(
        object, &object, TweenProperty::LocalX,
        [&transform] { return transform.localPosition().x; },
        [&transform](float x) {
            // Read again at each step, so y and z keep changes made meanwhile.
            glm::vec3 position = transform.localPosition();
            position.x = x;
            transform.setLocalPosition(position);
        },
        to, duration);
}

TweenHandle scaleUniform(Object& object, float to, double duration) {
    Transform& transform = object.transform();
    return object.engine().runState<Tweens>().start(
        object, &object, TweenProperty::UniformScale,
        [&transform] { return transform.localScale().x; },
        [&transform](float scale) { transform.setLocalScale(glm::vec3(scale)); }, to, duration);
}

}  // namespace zarvolt::engine
