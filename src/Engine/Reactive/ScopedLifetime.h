#pragma once
// Owns a lifetime scope that ends when Dispose is called or the owner is destroyed, whichever comes
// first. A scope made inside a parent scope also ends when the parent ends.
#include <memory>

#include "Engine/Reactive/ILifetimeScope.h"
#include "Engine/Reactive/Lifetime.h"

namespace Engine::Reactive {

class ScopedLifetime : public ILifetimeScope {
public:
    ScopedLifetime();
    explicit ScopedLifetime(const Lifetime& parent);
    ~ScopedLifetime() override;
    ScopedLifetime(const ScopedLifetime&) = delete;
    ScopedLifetime& operator=(const ScopedLifetime&) = delete;

    const Lifetime& GetLifetime() const override { return lifetime_; }
    // Ends the scope: its actions run now, in reverse order of registration. Later calls do nothing.
    void Dispose();
    bool IsDisposed() const { return !lifetime_.IsAlive(); }

private:
    std::shared_ptr<detail::LifetimeState> state_;
    Lifetime lifetime_;
};

}  // namespace Engine::Reactive
