/*
 * Ends one shared lifetime state from three triggers, the parent's end, Dispose and destruction,
 * all through the same End call.
 */
#include "Engine/Reactive/ScopedLifetime.h"

namespace Engine::Reactive {

ScopedLifetime::ScopedLifetime() : state_(std::make_shared<detail::LifetimeState>()), lifetime_(state_) {}

ScopedLifetime::ScopedLifetime(const Lifetime& parent) : ScopedLifetime() {
    // The parent's action holds only a weak reference, so it neither keeps this scope's state
    // alive nor acts once the state is gone.
    parent.OnEnd([weak = std::weak_ptr<detail::LifetimeState>(state_)] {
        if (const auto state = weak.lock()) {
            state->End();
        }
    });
}

ScopedLifetime::~ScopedLifetime() {
    Dispose();
}

void ScopedLifetime::Dispose() {
    state_->End();
}

}  // namespace Engine::Reactive
