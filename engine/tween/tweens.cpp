/*
 * Keeps a list of tweens and moves them on once per Tweens stage. start() records the current
 * value and time, advance() computes each value from the elapsed game time, and handles reach
 * their tween by id. Stopping a tween only clears its running flag; the entry is erased at the end
 * of the next advance(), so callbacks can stop or start tweens while the loop is indexing the
 * list.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <utility>

#include "engine/core/engine.h"

namespace zarvolt::engine {

TweenHandle& TweenHandle::setEase(Ease ease) {
    if (auto* tween = m_tweens ? m_tweens->find(m_id) : nullptr) {
        tween->ease = ease;
    }
    return *this;
}

TweenHandle& TweenHandle::onComplete(std::function<void()> callback) {
    if (auto* tween = m_tweens ? m_tweens->find(m_id) : nullptr) {
        tween->onComplete = std::move(callback);
    }
    return *this;
}

void TweenHandle::kill() {
    if (auto* tween = m_tweens ? m_tweens->find(m_id) : nullptr) {
        tween->running = false;
    }
}

bool TweenHandle::active() const {
    return m_tweens && m_tweens->find(m_id);
}

Tweens::Tweens(Engine& engine) : m_engine(engine) {
    m_engine.addStageHook(FrameStage::Tweens, [this] { advance(); });
}

TweenHandle Tweens::start(const Lifetime& owner, const void* target, TweenProperty property,
                          const Getter& get, Setter set, float to, double duration) {
    // Runs before get() is called below, so the new tween picks up the value where the old one
    // left it.
    for (const auto& tween : m_tweens) {
        if (tween->target == target && tween->property == property) {
            tween->running = false;
        }
    }
    const std::uint64_t id = ++m_lastId;
    auto tween = std::make_unique<Tween>();
    *tween = {.id = id,
              .target = target,
              .property = property,
              .life = owner.lifeToken(),
              .set = std::move(set),
              .from = get(),
              .to = to,
              .startTime = m_engine.time().gameTime(),
              .duration = duration,
              .ease = Ease::OutQuad,
              .onComplete = {},
              .running = true};
    m_tweens.push_back(std::move(tween));
    return {this, id};
}

std::size_t Tweens::activeCount() const {
    return static_cast<std::size_t>(std::count_if(
        m_tweens.begin(), m_tweens.end(), [](const auto& tween) { return tween->running; }));
}

// Skips stopped tweens still waiting to be erased, so a handle goes inactive as soon as its tween
// stops.
Tweens::Tween* Tweens::find(std::uint64_t id) {
    auto it = std::find_if(m_tweens.begin(), m_tweens.end(),
                           [id](const auto& tween) { return tween->id == id && tween->running; });
    return it == m_tweens.end() ? nullptr : it->get();
}

void Tweens::advance() {
    const double now = m_engine.time().gameTime();
    // Tweens started by a callback join in the next pass; each is held by pointer, so a callback
    // may start one without moving the others.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Tween& tween = *m_tweens[i];
        if (!tween.running) {
            continue;
        }
        // Tested before the setter runs, since the setter may refer to the destroyed target.
        if (!tween.life->alive) {
            tween.running = false;
            continue;
        }
        const double elapsed = now - tween.startTime + Scheduler::kDueTolerance;
        // A zero or negative duration finishes in its first pass and never reaches the division.
        const bool done = tween.duration <= 0 || elapsed >= tween.duration;
        const float progress = done ? 1.0f : static_cast<float>(elapsed / tween.duration);
        // From 2 to 10 at half time, OutQuad gives 0.75, so the value set is 8.
        tween.set(tween.from + (tween.to - tween.from) * applyEase(tween.ease, progress));
        // The setter may itself have killed or replaced this tween, in which case its callback
        // must not run.
        if (done && tween.running) {
            tween.running = false;
            if (tween.onComplete) {
                std::function<void()> callback = std::move(tween.onComplete);
                callback();
            }
        }
    }
    std::erase_if(m_tweens, [](const auto& tween) { return !tween->running; });
}

}  // namespace zarvolt::engine
