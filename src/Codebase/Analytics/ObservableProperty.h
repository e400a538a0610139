#pragma once
// A model property that owns its object and is read through a computed value of the model's
// scope: a computed value that reads the property depends on it, and an assignment invalidates it.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "Engine/Reactive/Computed.h"
#include "Engine/Reactive/ILifetimeScope.h"

namespace Codebase::Analytics {

template <class T>
class ObservableProperty {
public:
    // `owner` is the model whose scope governs reads; it must outlive the property. `name` is for
    // the message of a read before the first assignment.
    ObservableProperty(const Engine::Reactive::ILifetimeScope& owner, std::string name)
        : name(std::move(name)), atom(owner, [this] { return held.get(); }) {}
    ObservableProperty(const ObservableProperty&) = delete;
    ObservableProperty& operator=(const ObservableProperty&) = delete;

    // The held object, or nullptr before the first assignment.
    T* Get() const { return atom.Value(); }
    // The held object; throws std::logic_error when nothing has been assigned yet.
    T* operator->() const {
        if (T* t = Get()) {
            return t;
        }
        throw std::logic_error(name + " is read before it is created: call Init() on its model first");
    }

    void Set(std::unique_ptr<T> value) {
        // The old object stays alive until its dependants have heard that it is replaced.
        std::unique_ptr<T> old = std::exchange(held, std::move(value));
        atom.Invalidate();
    }

private:
    std::string name;
    std::unique_ptr<T> held;
    Engine::Reactive::Computed<T*> atom;
};

}  // namespace Codebase::Analytics
