#pragma once

#include <functional>

namespace zarvolt::engine {

// The callbacks of one subscriber: each value, and the end of the stream (optional).
template <typename T>
struct Observer {
    std::function<void(const T&)> onNext;
    std::function<void()> onCompleted;

    void complete() const {
        if (onCompleted) {
            onCompleted();
        }
    }
};

}  // namespace zarvolt::engine
