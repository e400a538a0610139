#pragma once
// What a spawner tells the views, the camera and the sounds while it keeps its group and pays
// out a kill.
#include <string>

#include "Codebase/Core/Events.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Template.h"

namespace Codebase::Enemy {

class EnemySpawner;

// A spawner that shows its cooldown wants its status view made from the template.
struct SpawnerViewWanted : Core::GameEvent<EnemySpawner&, const Engine::Scene::Template&> {
    static constexpr const char* Listener = "DynamicWorldCanvas";
};
// An enemy of the spawner died, before its rewards are granted.
struct EnemyKilled : Core::GameEvent<EnemySpawner&> {};
// One stat reward's popup line, as soon as the reward is merged.
struct StatRewardGranted : Core::GameEvent<const std::string&> {
    static constexpr const char* Listener = "StatRewardContainer";
};
// A closed gate at this world position is about to open: the camera glides over first.
struct GateFlyOver : Core::GameEvent<Engine::Scene::Vector3> {
    static constexpr const char* Listener = "CameraFollowSystem";
};

}  // namespace Codebase::Enemy
