#pragma once
// Companion of UnitCore kept for the unit templates; targeting itself is done by the attack systems.
#include "Codebase/Unit/UnitCore.h"

namespace Codebase::Unit {

class UnitAutoTargetSystem : public Engine::Scene::Component {
public:
    Engine::Scene::Ref<UnitCore> unit;
    void UpdatePlayer() {}
    void UpdateEnemy() {}
};

}  // namespace Codebase::Unit
