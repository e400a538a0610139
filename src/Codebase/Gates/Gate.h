#pragma once
// A gate stays in place until a kill at a spawner that guards it opens it; open means the gate
// object is inactive. Its record in the player model carries the state across runs.
#include "Engine/Scene/Component.h"

namespace Codebase::Gates {

class Gate : public Engine::Scene::Component {
public:
    using SceneList = Gate;

    void Start() override;
    void Update() override;

    // Deactivates the gate, reports the first opening and marks the record unlocked.
    void Open();
    // Opens the gate now when its record in the player model is unlocked (a restored save).
    void ApplyRecord();
    bool IsOpened() const;
};

}  // namespace Codebase::Gates
