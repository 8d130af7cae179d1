#pragma once

#include <cassert>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace zarvolt::engine {

// The error half of a Result: one line saying what failed and where, ready for the log.
struct Failure {
    std::string message;
};

// An expected failure as a value: either a T or the one log line that explains why there is none.
template <typename T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Failure failure) : m_error(std::move(failure.message)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return m_error; }

    T& value() {
        assert(m_value && "Result::value() on a failure; test ok() first");
        if constexpr (std::is_default_constructible_v<T>) {
            if (!m_value) {
                m_value.emplace();
            }
        }
        return *m_value;
    }
    const T& value() const { return const_cast<Result*>(this)->value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }

private:
    std::optional<T> m_value;
    std::string m_error;
};

}  // namespace zarvolt::engine
