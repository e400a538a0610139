#include "Codebase/Player/PlayerWeaponView.h"

#include <stdexcept>
#include <string>

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/WeaponView.h"
#include "Engine/Animation/TailAnimator.h"
#include "Engine/Render/Tube.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::Player {

void PlayerWeaponView::Update() {
    const auto& slots = Core::World::Require<PlayerModel>().ItemSlots;
    if (slotIndex < 0 || static_cast<std::size_t>(slotIndex) >= slots.size()) {
        throw std::out_of_range("the tentacle '" + GetGameObject().Name() + "' shows slot " +
                                std::to_string(slotIndex) + " but the player has " +
                                std::to_string(slots.size()) + " slots");
    }
    const std::shared_ptr<Inventory::ItemSlotModel>& slot = slots[static_cast<std::size_t>(slotIndex)];
    const std::shared_ptr<Inventory::ItemModel>& item = slot->ItemModel;
    // A model made for an item no longer in the slot goes, whether the slot emptied or took another.
    if (view && (item == nullptr || shown.lock() != item)) {
        GetScene().Destroy(view->GetGameObject());
        view = nullptr;
    }
    if (item != nullptr && !view) {
        if (!item->Config || !item->Config->Template) {
            throw std::runtime_error("the item '" + item->Key() +
                                     "' has no model template to show on a tentacle");
        }
        if (bone == nullptr || !chainAnimator) {
            throw std::runtime_error("the tentacle '" + GetGameObject().Name() +
                                     "' has no weapon bone or animator");
        }
        // Made where the template puts it, then pulled onto the bone by the weapon view.
        Engine::Scene::GameObject& obj = GetScene().Instantiate(*item->Config->Template);
        WeaponView& made = obj.RequireComponent<WeaponView>();
        made.Setup(slot, *bone, *chainAnimator);
        obj.GetTransform().SetParent(bone, true);
        // Held along the bone, so it points where the tentacle points.
        obj.GetTransform().SetLocalRotation(Engine::Scene::IdentityRotation());
        view = &made;
        shown = item;
    }
    if (Engine::Render::Tube* tube = tentacle.Get()) {
        tube->enabled = item != nullptr;
    }
}

}  // namespace Codebase::Player
