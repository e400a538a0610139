#include "Codebase/UI/Inventory/BagBadge.h"

#include <algorithm>

#include "Codebase/Core/Events.h"
#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerEvents.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/UI/Inventory/InventoryScreen.h"

namespace Codebase::UI::Inventory {

void BagBadge::Awake() {
    Core::Events::Listen<Player::ItemAnnounced>(*this, &BagBadge::Announced);
}

void BagBadge::Announced(const std::shared_ptr<Player::Inventory::ItemModel>& /*item*/) {
    ++unseen;
}

std::shared_ptr<Player::Inventory::ItemModel> BagBadge::FitForFreeSlot() {
    const auto* player = Core::World::Find<Player::PlayerModel>();
    if (player == nullptr) {
        return nullptr;
    }
    player->EquippedItems(slotted);
    for (const auto& slot : player->ItemSlots) {
        if (!slot->IsUnlocked || slot->ItemModel) {
            continue;
        }
        for (const auto& item : player->Items) {
            if (item->Config && item->Config->SlotType == slot->SlotType &&
                std::find(slotted.begin(), slotted.end(), item) == slotted.end()) {
                return item;
            }
        }
    }
    return nullptr;
}

void BagBadge::LateUpdate() {
    static const std::string none;
    const auto fit = FitForFreeSlot();
    const std::string& fitName = fit ? fit->Config->Name : none;
    if (const auto* screen = Core::World::Find<InventoryScreen>(); screen != nullptr && screen->IsOpen()) {
        unseen = 0;
        dismissed = fitName;
    }
    if (fitName.empty()) {
        dismissed.clear();  // the slot was filled: a later free slot hints again
    }
    if (auto* b = badge.Get()) {
        b->SetActive(unseen > 0);
    }
    if (auto* t = badgeCount.Get()) {
        t->text = unseen > 9 ? "9+" : std::to_string(unseen);
    }
    const bool shown = !fitName.empty() && fitName != dismissed;
    if (auto* h = hint.Get()) {
        h->SetActive(shown);
    }
    if (auto* t = hintText.Get(); t != nullptr && shown && fitName != hinted) {
        hinted = fitName;
        t->text = "A free slot fits " + fitName;
    }
}

}  // namespace Codebase::UI::Inventory
