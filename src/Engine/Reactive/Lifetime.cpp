#include "Engine/Reactive/Lifetime.h"

#include <exception>
#include <string>

#include "Engine/Scene/Log.h"

namespace Engine::Reactive {

void detail::LifetimeState::End() {
    if (!alive) {
        return;
    }
    alive = false;
    // Actions may end other scopes or register more actions (which then run at once).
    std::vector<std::function<void()>> ending;
    ending.swap(actions);
    for (auto it = ending.rbegin(); it != ending.rend(); ++it) {
        try {
            (*it)();
        } catch (const std::exception& e) {
            // Ending runs from destructors; one failing action must not stop the others.
            Scene::Log::Error(std::string("an action at the end of a lifetime failed: ") + e.what());
        }
    }
}

void Lifetime::OnEnd(std::function<void()> action) const {
    if (!state_) {
        return;
    }
    if (!state_->alive) {
        action();
        return;
    }
    state_->actions.push_back(std::move(action));
}

}  // namespace Engine::Reactive
