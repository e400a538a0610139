/*
 * Reads stats by walking the unit's list afresh on each call, and gets or drops the health bar
 * only by raising events.
 */
#include "Codebase/Unit/UnitCore.h"

#include <stdexcept>

#include <glm/geometric.hpp>

#include "Codebase/Unit/HealthBarEvents.h"
#include "Engine/Scene/GameObject.h"

namespace Codebase::Unit {

float UnitCore::Distance(const UnitCore& a, const UnitCore& b) {
    return glm::distance(a.GetTransform().Position(), b.GetTransform().Position());
}

// A UnitHitView resting on this object would otherwise sleep through the drop and show no flash.
void UnitCore::HealthWillChange() const {
    GetGameObject().ResumeComponents();
}

// The pointer is borrowed: it lasts only while a shared pointer holds the stat.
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
    // The event carries a reference, so null must stop here.
    if (!healthBarTemplate) {
        throw std::logic_error("the unit '" + GetGameObject().Name() + "' has no health bar template");
    }
    Core::Events::Raise<HealthBarWanted>(*this, *healthBarTemplate);
}

void UnitCore::Dispose() {
    Core::Events::Raise<HealthBarDisposed>(*this);
}

}  // namespace Codebase::Unit
