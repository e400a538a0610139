#pragma once
// The base of the reactive models: the lifetime scope that their computed values belong to.
#include "Engine/Reactive/ILifetimeScope.h"
#include "Engine/Reactive/Lifetime.h"

namespace Game::Core {

class Model : public Engine::Reactive::ILifetimeScope {
public:
    ~Model() override;

    // The model's scope, checked on every read of its computed values. Nothing in the game assigns
    // it, so it stays the eternal scope and those reads always pass.
    Engine::Reactive::Lifetime Lifetime;

    const Engine::Reactive::Lifetime& GetLifetime() const override { return Lifetime; }
};

}  // namespace Game::Core
