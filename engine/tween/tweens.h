#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/lifetime.h"
#include "engine/tween/ease.h"

namespace zarvolt::engine {

class Engine;
class Tweens;

// The properties a tween can drive; with the target they name what a new tween replaces.
enum class TweenProperty { Alpha, LocalX, UniformScale };

// Names a started tween, to set its easing and completion callback or to kill it. Calls on a
// tween that has ended do nothing.
class TweenHandle {
public:
    TweenHandle() = default;
    TweenHandle(Tweens* tweens, std::uint64_t id) : m_tweens(tweens), m_id(id) {}

    TweenHandle& setEase(Ease ease);
    TweenHandle& onComplete(std::function<void()> callback);
    // Stops the tween where it is, without its completion callback.
    void kill();
    bool active() const;

private:
    Tweens* m_tweens = nullptr;
    std::uint64_t m_id = 0;
};

// The running tweens of an engine run, advanced in the frame's Tweens pass on game time.
//
// A tween starts from the property's value when it is made and reaches its end value in the first
// frame whose game time reaches its start plus its duration (the scheduler's rule); then its
// completion callback runs. Easing is OutQuad unless set.
//
// A second tween on the same target and property REPLACES the first: the first stops where it is
// and its completion callback never runs; the new one starts from the current value. (A
// cross-fade started during another one must not have the older fade's callback, which may hide
// the panel, run after the newer fade shows it.) A tween whose target is destroyed ends silently.
class Tweens {
public:
    using Getter = std::function<float()>;
    using Setter = std::function<void(float)>;

    explicit Tweens(Engine& engine);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // `owner` is the scene object or component whose lifetime bounds the tween; `target` and
    // `property` say what it drives.
    TweenHandle start(const Lifetime& owner, const void* target, TweenProperty property,
                      const Getter& get, Setter set, float to, double duration);
    std::size_t activeCount() const;

private:
    friend class TweenHandle;

    struct Tween {
        std::uint64_t id;
        const void* target;
        TweenProperty property;
        std::shared_ptr<const LifeToken> life;
        Setter set;
        float from;
        float to;
        double startTime;
        double duration;
        Ease ease = Ease::OutQuad;
        std::function<void()> onComplete;
        bool running = true;
    };

    void advance();
    Tween* find(std::uint64_t id);

    Engine& m_engine;
    std::vector<std::unique_ptr<Tween>> m_tweens;
    std::uint64_t m_lastId = 0;
};

}  // namespace zarvolt::engine
