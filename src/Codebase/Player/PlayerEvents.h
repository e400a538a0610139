#pragma once
// What the player model tells the views.
#include <memory>

#include "Codebase/Core/Events.h"
#include "Codebase/Player/Inventory/ItemModel.h"

namespace Codebase::Player {

// A new item, or an owned one whose level has just risen, before a new one is added; the weapon
// popup must show it.
struct ItemAnnounced : Core::GameEvent<const std::shared_ptr<Inventory::ItemModel>&> {
    static constexpr const char* Listener = "WeaponRewardView";
};

}  // namespace Codebase::Player
