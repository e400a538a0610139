#pragma once
// On a weapon's model: animates the strike from the item's cooldown alone. Right after the weapon
// fires the tentacle reaches for the target; then it relaxes, and once the weapon is ready again
// the model settles back onto its bone.
#include <memory>

#include "Codebase/Player/Inventory/ItemSlotModel.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"

namespace Engine::Animation {
class TailAnimator;
}

namespace Codebase::Player {

class WeaponView : public Engine::Scene::Component {
public:
    // Share of the cooldown, counted from the strike, in which the tentacle reaches.
    static constexpr float StrikeShare = 0.2f;
    // How far above the target's feet the tip reaches, world units.
    static constexpr float ReachHeight = 1.0f;
    // The settle moves this many times the frame time of the remaining way, at most all of it.
    static constexpr float SettleSpeed = 30.0f;
    static constexpr float StrikeStretchToTarget = 3.0f;

    std::shared_ptr<Inventory::ItemSlotModel> model;
    Engine::Scene::Transform* target = nullptr;
    Engine::Scene::Ref<Engine::Animation::TailAnimator> chainAnimator;
    Engine::Scene::Vector3 lastTargetPosition{0.0f};
    // Resting point relative to `target`, world units.
    Engine::Scene::Vector3 Offset{0.0f};

    void Setup(std::shared_ptr<Inventory::ItemSlotModel> slot, Engine::Scene::Transform& bone,
               Engine::Animation::TailAnimator& chain);
    void Update() override;
};

}  // namespace Codebase::Player
