#pragma once

#include <concepts>
#include <memory>

#include "engine/core/lifetime.h"

namespace zarvolt::engine {

namespace detail {
// Reports a dereferenced empty or dead Ref as a broken contract.
void reportDeadRef(const LifeToken* token);
// What a dead Ref hands out in a release build instead of a dangling pointer: an object of the
// same type that belongs to no scene, so nothing done to it reaches the running scenes.
template <class T>
T& standIn();
}  // namespace detail

// The one way a component refers to another component or to a scene object. It never dangles:
// once its target is destroyed, alive() is false, get() is null, and dereferencing it is a
// broken contract (an assert; in a release build an error line and a stand-in object).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : m_target(target), m_token(target ? target->lifeToken() : nullptr) {}
    Ref(T& target) : m_target(&target), m_token(target.lifeToken()) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : m_target(other.m_target), m_token(other.m_token) {}

    bool alive() const { return m_token && m_token->alive; }
    explicit operator bool() const { return alive(); }
    T* get() const { return alive() ? m_target : nullptr; }

    T& operator*() const { return deref(); }
    T* operator->() const { return &deref(); }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return m_token == other.m_token;
    }
    bool operator==(std::nullptr_t) const { return !alive(); }

private:
    template <class U>
    friend class Ref;

    T& deref() const {
        if (alive()) [[likely]] {
            return *m_target;
        }
        detail::reportDeadRef(m_token.get());
        return detail::standIn<T>();
    }

    T* m_target = nullptr;
    std::shared_ptr<const LifeToken> m_token;
};

}  // namespace zarvolt::engine
