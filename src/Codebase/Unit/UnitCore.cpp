/*
 * Looks up a unit's stats by type and ties its health bar to the world overlay. SetupHealthBar
 * creates the bar and registers it under HealthBarPoint; Dispose unregisters it by that same
 * point, so HealthBarPoint must not change in between.
 */
#include "Codebase/Unit/UnitCore.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "Codebase/Core/World.h"
#include "Codebase/UI/DynamicWorldCanvas.h"
#include "Codebase/UI/HealthBar.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::Unit {

float UnitCore::Distance(const UnitCore& a, const UnitCore& b) {
    return glm::distance(a.GetTransform().Position(), b.GetTransform().Position());
}

// Linear search in list order, so a second stat of the same type is not reached. Entries must not
// be null; the returned pointer stays owned by Stats.
Stat* UnitCore::FindStat(StatType type) const {
    for (const auto& s : Stats) {
        if (s->Type == type) {
            return s.get();
        }
    }
    return nullptr;
}

double UnitCore::GetStatValue(StatType type) const {
    const Stat* s = FindStat(type);
    return s != nullptr ? s->Get() : 0.0;
}

void UnitCore::SetupHealthBar(const std::shared_ptr<const Engine::Scene::Template>& healthBarTemplate) {
    if (!healthBarTemplate) {
        throw std::logic_error("the unit '" + GetGameObject().Name() + "' has no health bar template");
    }
    auto& overlay = Core::World::Require<UI::DynamicWorldCanvas>();
    auto& bar = overlay.CreateNew<UI::HealthBar>(*healthBarTemplate);
    HealthBar = &bar;
    bar.Initialize(*this);
    Core::World::Require<UI::DynamicWorldCanvas>().AddTarget(
        HealthBarPoint, Engine::Scene::Ref<Engine::UI::RectTransform>(
                            &bar.GetGameObject().RequireComponent<Engine::UI::RectTransform>()));
}

void UnitCore::Dispose() {
    // Unregistered before the bar is destroyed, so the overlay isn't left with a target whose bar
    // is going away.
    Core::World::Require<UI::DynamicWorldCanvas>().RemoveTarget(HealthBarPoint);
    if (auto* bar = HealthBar.Get()) {
        GetScene().Destroy(bar->GetGameObject());
    }
}

}  // namespace Codebase::Unit
