#include "Codebase/Player/PlayerFactory.h"

#include <cstdio>
#include <glm/gtx/norm.hpp>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Gates/Gate.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::Player {

void PlayerFactory::Start() {
    if (!template_ || !spawnPoint) {
        throw std::logic_error("the player factory needs a unit template and a spawn point");
    }
    // The restored gate states first: a unit saved inside an opened gate is placed on the passage
    // the open gate leaves, not on the nearest ground beside the closed gate.
    for (Gates::Gate* gate : GetScene().All<Gates::Gate>()) {
        gate->ApplyRecord();
    }
    PlayerUnit& unit = GetScene().InstantiateAs<PlayerUnit>(*template_, spawnPoint.Get());
    PlayerModel& model = Core::World::Require<PlayerModel>();
    model.InitializeUnit(unit);
    // A position saved exactly at the origin counts as no saved position.
    if (glm::length2(model.LastPosition) >= 9.99999944e-11f) {
        auto* agent = unit.Agent.Get();
        if (agent == nullptr) {
            throw std::logic_error(
                "the player's unit has no navigation agent to take it to its saved position");
        }
        if (!agent->Warp(model.LastPosition)) {
            // A position within the saved game's bounds may still lie off this level (another
            // level's, or edited): the unit stays at the spawn point.
            const Engine::Scene::Vector3 p = model.LastPosition;
            char text[160];
            std::snprintf(text, sizeof text,
                          "PlayerFactory: the saved position (%g, %g, %g) is off the level; the player "
                          "starts at the spawn point",
                          p.x, p.y, p.z);
            Engine::Scene::Log::Error(text);
        }
    }
}

}  // namespace Codebase::Player
