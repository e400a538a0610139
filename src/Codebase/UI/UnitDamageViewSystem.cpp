/*
 * Turns each resolved hit into a floating number pinned to the place where the unit was struck.
 * The damage event reaches Create, which makes the view on the world canvas, picks the next
 * scatter offset, and ties the view to a temporary anchor object in the world. View and anchor are
 * separate objects with separate lifetimes.
 */
#include "Codebase/UI/UnitDamageViewSystem.h"

#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/UI/DynamicWorldCanvas.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Codebase/Unit/DamageEvents.h"
#include "Codebase/Unit/UnitCore.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::UI {

using Engine::Scene::Vector3;

namespace {

constexpr float OffsetScale = 6.0f;
// Longer than the one second a hit's number lives, so the anchor outlasts the number it places.
constexpr float AnchorLifetime = 3.0f;  // seconds of game time
const Vector3 BelowUnit{0.0f, -1.0f, 0.0f};

}  // namespace

void UnitDamageViewSystem::Awake() {
    Core::World::Set<UnitDamageViewSystem>(this);
    Core::Events::Listen<Unit::DamageDealt>(*this, &UnitDamageViewSystem::Create);
}

void UnitDamageViewSystem::Create(const Unit::HitData& data, double damage, double resist) {
    const Unit::UnitCore* target = data.Target.Get();
    if (target == nullptr) {
        throw std::invalid_argument("a damage number needs the hit's target unit");
    }
    if (offsets.empty()) {
        throw std::logic_error("the damage numbers of '" + GetGameObject().Name() +
                               "' have no scatter offsets");
    }
    DynamicWorldCanvas& overlay = Core::World::Require<DynamicWorldCanvas>();
    UnitDamageView& view = overlay.CreateNew<UnitDamageView>(template_);

    // A reference, so the increment below advances the chosen member counter and leaves the other
    // cycle where it was.
    std::int32_t& index =
        dynamic_cast<const Player::PlayerUnit*>(target) != nullptr ? playerOffsetIndex : enemyOffsetIndex;
    // The modulo keeps the index in range even if the list has been shortened since the last hit.
    // With four offsets, index 3 picks the last one and then wraps to 0.
    const Vector3 offset = offsets[static_cast<std::size_t>(index) % offsets.size()];
    if (++index >= static_cast<std::int32_t>(offsets.size())) {
        index = 0;
    }

    // The anchor stays where the hit landed; the number does not follow the unit.
    Engine::Scene::GameObject& anchor = GetScene().CreateObject("DamageViewAnchor");
    // For the offset (-0.2, 0, -0.2) the anchor lands at (-1.2, -1, -1.2) from the unit's
    // position.
    anchor.GetTransform().SetPosition(target->GetTransform().Position() + BelowUnit + OffsetScale * offset);
    overlay.AddTarget(anchor.GetTransform(),
                      view.GetGameObject().RequireComponent<Engine::UI::RectTransform>());
    // Scheduled before Setup: a view that fails to set up still destroys itself, and so must its anchor.
    GetScene().Destroy(anchor, AnchorLifetime);
    view.Setup(data, damage, resist);
}

}  // namespace Codebase::UI
