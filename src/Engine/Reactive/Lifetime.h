#pragma once
// A lifetime scope: a handle on a span of time at whose end subscriptions and other actions are
// undone. A default-constructed Lifetime is the eternal scope: it never ends and drops every
// action given to it. A scope that can end is made and ended by a ScopedLifetime. Copies share
// the scope. Main thread only.
#include <functional>
#include <memory>
#include <vector>

namespace Engine::Reactive {

namespace detail {
struct LifetimeState {
    bool alive = true;
    std::vector<std::function<void()>> actions;
    // Runs the actions in reverse order of registration, once.
    void End();
};
}  // namespace detail

class Lifetime {
public:
    // The eternal scope.
    Lifetime() = default;

    bool IsEternal() const { return !state_; }
    // False once the scope has ended; the eternal scope is always alive.
    bool IsAlive() const { return !state_ || state_->alive; }
    // Runs `action` when the scope ends: at once if it has ended already, never if it is eternal.
    void OnEnd(std::function<void()> action) const;

private:
    friend class ScopedLifetime;
    explicit Lifetime(std::shared_ptr<detail::LifetimeState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::LifetimeState> state_;
};

}  // namespace Engine::Reactive
