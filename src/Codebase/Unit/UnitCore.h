#pragma once
// What every fighting creature shares: stats, health, the death notification, its navigation
// agent and the point its health bar hangs from. Health is changed from outside.
#include <memory>
#include <vector>

#include "Codebase/Unit/Stat.h"
#include "Codebase/Unit/StatType.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Event.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/Transform.h"

namespace Codebase::UI {
class HealthBar;
}

namespace Codebase::Unit {

using StatList = std::vector<std::shared_ptr<Stat>>;

class UnitCore : public Engine::Scene::Component {
public:
    // Read every frame for every unit: in the component's first cache line, with its header.
    Engine::Scene::Ref<Engine::Navigation::NavMeshAgent> Agent;
    // The world point the health bar is drawn over; set on the template.
    Engine::Scene::Ref<Engine::Scene::Transform> HealthBarPoint;
    // Absent until SetupHealthBar; after Dispose it reads absent again (the bar is destroyed).
    Engine::Scene::Ref<UI::HealthBar> HealthBar;
    StatList Stats;
    // Game clock (seconds) of the last hit that cost health; written for the player only.
    double LastDamageGet = 0.0;
    Engine::Scene::Event<UnitCore&> OnDied;
    // Read every frame for every unit: last, so a derived unit's own state of every frame can
    // follow it in the same cache lines. Changed from outside, each change after HealthWillChange.
    double CurrentHealth = 0.0;

    // World units between the two units' positions.
    static float Distance(const UnitCore& a, const UnitCore& b);

    // Called before every change of CurrentHealth: what rests on the unit's object while the
    // health stands still (its hit view) goes back to watching it.
    void HealthWillChange() const;

    // A unit at exactly 0 health is dead.
    bool IsDead() const { return CurrentHealth <= 0.0; }

    // The value of the first stat of this type; a stat the unit lacks reads as 0.
    double GetStatValue(StatType type) const;
    // Creates this unit's health bar on the world overlay, over HealthBarPoint.
    void SetupHealthBar(const std::shared_ptr<const Engine::Scene::Template>& healthBarTemplate);
    // Takes the health bar off the overlay and destroys it.
    void Dispose();

    // The first stat of this type, or nullptr.
    Stat* FindStat(StatType type) const;
};

}  // namespace Codebase::Unit
