/*
 * Builds the hotbar by making one slot view from the template per entry of the player's ItemSlots
 * and binding it at once; entries added to that list later get no view here.
 */
#include "Codebase/UI/Inventory/ItemsHotbarView.h"

#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/UI/Inventory/ItemSlotView.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::UI::Inventory {

void ItemsHotbarView::Start() {
    if (!template_) {
        throw std::logic_error("the hotbar '" + GetGameObject().Name() + "' has no slot template");
    }
    for (const auto& slot : Core::World::Require<Player::PlayerModel>().ItemSlots) {
        GetScene().InstantiateAs<ItemSlotView>(*template_, &GetTransform()).Initialize(slot);
    }
}

}  // namespace Codebase::UI::Inventory
