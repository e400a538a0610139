#pragma once
// Marks an instance made by a pool with the template it was made from, so the pool registry can
// lead the instance back to its template's pool.
#include <cstdint>

#include "Engine/Scene/Component.h"

namespace Tarnwick::Utilities {

class PoolInstance : public Engine::Scene::Component {
public:
    // Identity number of the source template; valid for this run only, never saved.
    std::int32_t SourceTemplateHash = 0;
};

}  // namespace Tarnwick::Utilities
