#pragma once
// Something that lives within a lifetime scope and says which one, e.g. a model whose computed
// values must not be read once its scope has ended.
#include "Engine/Reactive/Lifetime.h"

namespace Engine::Reactive {

class ILifetimeScope {
public:
    virtual ~ILifetimeScope() = default;
    virtual const Lifetime& GetLifetime() const = 0;
};

}  // namespace Engine::Reactive
