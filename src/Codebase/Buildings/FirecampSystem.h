#pragma once
// The player's safe place: heals the player inside its radius once nothing has hurt it for a
// moment, and is where a defeated player comes back.
#include "Engine/Scene/Component.h"

namespace Codebase::Buildings {

class FirecampSystem : public Engine::Scene::Component {
public:
    static constexpr double QuietTime = 2.0;  // seconds without a hit before healing starts

    float Radius = 0.0f;  // world units
    float Regen = 0.0f;   // fraction of the maximum health per second

    void Awake() override;
    void Update() override;
};

}  // namespace Codebase::Buildings
