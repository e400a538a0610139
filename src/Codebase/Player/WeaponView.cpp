/*
 * Poses a weapon's tentacle each frame from the item's remaining cooldown, which this code reads
 * but never changes. Setup must run first: until the slot holds an item Update does nothing, and
 * after that a missing animator makes it throw in every phase. The high end of the cooldown is the
 * strike, the middle the recovery, zero or less the ready state.
 */
#include "Codebase/Player/WeaponView.h"

#include <algorithm>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Animation/TailAnimator.h"
#include "Engine/Scene/Time.h"
#include "Engine/Scene/Transform.h"

namespace Codebase::Player {

void WeaponView::Setup(std::shared_ptr<Inventory::ItemSlotModel> slot, Engine::Scene::Transform& bone,
                       Engine::Animation::TailAnimator& chain) {
    model = std::move(slot);
    // Kept as a plain pointer, so the bone must outlive this view or be replaced by another Setup.
    target = &bone;
    chainAnimator = &chain;
}

void WeaponView::Update() {
    if (!model || !model->ItemModel) {
        return;
    }
    const Inventory::ItemModel& item = *model->ItemModel;
    const PlayerUnit* unit = Core::World::Require<PlayerModel>().Unit.Get();
    if (unit != nullptr) {
        if (const Enemy::EnemyUnit* enemy = unit->CurrentTarget.Get()) {
            // Remembered, so a strike whose target vanishes midway still reaches for where it last
            // stood.
            lastTargetPosition = enemy->GetTransform().Position();
        }
    }
    Engine::Animation::TailAnimator* chain = chainAnimator.Get();
    if (chain == nullptr) {
        throw std::runtime_error("the weapon view of '" + item.Key() + "' has no tentacle animator");
    }
    const float c = item.Cooldown;
    if (c <= 0.0f) {
        // Ready: the tentacle sways again and the model eases back onto its resting point.
        chain->SetUseIK(false);
        chain->SetSlithery(1.0f);
        if (target != nullptr) {
            // At 60 frames per second t is 0.5, half the remaining way; frames longer than 1/30 s
            // would overshoot without the clamp.
            const float t = std::clamp(Engine::Scene::Time::deltaTime * SettleSpeed, 0.0f, 1.0f);
            Engine::Scene::Transform& self = GetTransform();
            self.SetPosition(glm::mix(self.Position(), target->Position() + Offset, t));
        }
        return;
    }
    // With an AttackCooldown of 2 s, the tentacle reaches while more than 1.6 s remain.
    if (c <= (1.0f - StrikeShare) * item.Config->AttackCooldown) {
        // Recovering: the reach lets go; the other settings stay as the strike left them.
        chain->SetUseIK(false);
        return;
    }
    chain->SetUseIK(true);
    chain->SetIKTarget(lastTargetPosition + Engine::Scene::Vector3(0.0f, ReachHeight, 0.0f));
    chain->SetSlithery(0.0f);
    chain->SetSpringiness(0.0f);
    chain->SetMaxStretching(1.0f);
    chain->SetStretchToTarget(StrikeStretchToTarget);
    chain->SetIKBlend(1.0f);
    chain->SetIKContinuousSolve(true);
}

}  // namespace Codebase::Player
