#include "Codebase/Unit/UnitHitView.h"

#include <algorithm>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

namespace Codebase::Unit {

void UnitHitView::OnEnable() {
    Resume();
    lastHealth = unit ? unit->CurrentHealth : 0.0;
    flashStart = -1e9f;
    if (tint) {
        tint->amount = 0.0f;
    }
    tintClear = static_cast<bool>(tint);
}

void UnitHitView::LateUpdate() {
    const UnitCore* shown = unit.Get();
    if (shown == nullptr) {
        return;
    }
    const float now = Engine::Scene::Time::time;
    // Late, so every hit of this frame's steps is seen.
    const bool hit = shown->CurrentHealth < lastHealth;
    const auto flashAmount = [&] { return std::clamp(1.0f - (now - flashStart) / FlashSeconds, 0.0f, 1.0f); };
    // Long after a flash the tint stays at none: a crowd's views leave their tints alone.
    if (!hit && tintClear && flashAmount() == 0.0f) {
        lastHealth = shown->CurrentHealth;
        // Until the health changes every late step would end here, with lastHealth as it is. Only
        // a unit of this object finds this view to wake it.
        if (&shown->GetGameObject() == &GetGameObject()) {
            Rest();
        }
        return;
    }
    Engine::Render::Tint* flashed = tint.Get();
    if (flashed == nullptr) {
        return;
    }
    if (hit) {
        flashStart = now;
    }
    lastHealth = shown->CurrentHealth;
    flashed->amount = flashAmount();
    tintClear = flashed->amount == 0.0f;
}

void UnitHitView::OnDisable() {
    // A unit that dies goes inactive at once (its pool takes it back), so the burst is made here.
    if (!unit || !unit->IsDead() || !deathBurst || GetGameObject().IsDestroyed()) {
        return;
    }
    // The burst removes itself once it is over.
    GetScene().Instantiate(*deathBurst,
                           GetTransform().Position() + Engine::Scene::Vector3(0.0f, burstHeight, 0.0f),
                           Engine::Scene::IdentityRotation());
}

}  // namespace Codebase::Unit
