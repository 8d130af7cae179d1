#pragma once

#include <concepts>

#include "engine/core/component.h"
#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/tween/tweens.h"

namespace zarvolt::engine {

// What fadeAlpha drives: a component with an alpha, such as a UI panel.
template <class T>
concept AlphaTarget = std::derived_from<T, Component> && requires(T& target, float alpha) {
    { target.alpha() } -> std::convertible_to<float>;
    target.setAlpha(alpha);
};

// The three tweens the app uses; see Tweens for timing, easing and what a second tween on the
// same target and property does (it replaces the first).
template <AlphaTarget T>
TweenHandle fadeAlpha(T& panel, float to, double duration) {
    return panel.engine().template runState<Tweens>().start(
        panel, &panel, TweenProperty::Alpha, [&panel] { return panel.alpha(); },
        [&panel](float alpha) { panel.setAlpha(alpha); }, to, duration);
}

TweenHandle moveLocalX(Object& object, float to, double duration);
// Scales the object's transform to `to` on all three axes, starting from its local x scale.
TweenHandle scaleUniform(Object& object, float to, double duration);

}  // namespace zarvolt::engine
