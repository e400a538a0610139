#pragma once
// An observable value cell: holds one value, tells its listeners when the value changes, and makes
// any computed value that reads it depend on it.
#include <concepts>
#include <functional>
#include <utility>

#include "Engine/Reactive/Observable.h"

namespace Engine::Reactive {

template <class T>
class ObservableValue : public Observable {
public:
    explicit ObservableValue(T initial = T{}) : value_(std::move(initial)) {}

    // The value; a read inside a computed value makes it depend on this cell.
    const T& Value() const {
        Track();
        return value_;
    }
    // The value without making anything depend on it.
    const T& Peek() const { return value_; }

    // Stores `value`. Listeners and dependants hear of it only when it differs from the old value
    // (for types without ==, on every store).
    void SetValue(T value) {
        if constexpr (std::equality_comparable<T>) {
            if (value_ == value) {
                return;
            }
        }
        value_ = std::move(value);
        NotifyChanged();
    }

    // Calls `handler` with the new value after every change until `lifetime` ends.
    void Subscribe(const Lifetime& lifetime, std::function<void(const T&)> handler) const {
        OnChange(lifetime, [this, handler = std::move(handler)] { handler(value_); });
    }

private:
    T value_;
};

}  // namespace Engine::Reactive
