#include "Codebase/UI/Inventory/InventoryView.h"

#include <algorithm>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/UI/Inventory/ItemSlotView.h"
#include "Codebase/UI/Inventory/StatView.h"
#include "Codebase/Utilities/DoubleExtensions.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"

namespace Codebase::UI::Inventory {

using Core::World;
using Player::PlayerModel;

namespace {

// Compares pointers, so two owned items with equal config and level still count as different
// items.
bool Holds(const std::vector<InventoryView::ItemPtr>& list, const InventoryView::ItemPtr& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

}  // namespace

void InventoryView::Start() {
    auto& player = World::Require<PlayerModel>();
    // Checked before anything is instantiated, so a missing template leaves no half-filled rows
    // behind.
    if (!slotTemplate || !statTemplate || !template_) {
        throw std::logic_error("the inventory screen needs its slot, card and stat templates");
    }
    for (const auto& slot : player.ItemSlots) {
        GetScene().InstantiateAs<ItemSlotView>(*slotTemplate, equippedSlotsContainer.Get()).Initialize(slot);
    }
    for (const auto& stat : player.RequireUnit().Stats) {
        GetScene().InstantiateAs<StatView>(*statTemplate, statsContainer.Get()).Initialize(stat);
    }
    if (player.Items.empty()) {
        throw std::logic_error("the inventory screen found no owned item to select");
    }
    SelectItem(player.Items.front());
}

std::vector<InventoryView::ItemPtr> InventoryView::DisplayList(const std::vector<ItemPtr>& items,
                                                               const std::vector<ItemPtr>& slotted) {
    std::vector<ItemPtr> list;
    for (const auto& item : items) {
        if (!Holds(slotted, item)) {
            list.push_back(item);
        }
    }
    // Items owned in the order A (rarity 1, level 5), B (rarity 0, level 9), C (rarity 1, level 2)
    // are listed as B, C, A. The sort has to be stable for equal items to keep their owned order.
    std::stable_sort(list.begin(), list.end(), [](const ItemPtr& a, const ItemPtr& b) {
        if (a->Config->Rarity != b->Config->Rarity) {
            return a->Config->Rarity < b->Config->Rarity;
        }
        return a->Level < b->Level;
    });
    return list;
}

void InventoryView::LateUpdate() {
    const auto& player = World::Require<PlayerModel>();
    // Locked slots count too: an item a locked slot holds is not listed.
    player.EquippedItems(scratchSlotted);
    const std::vector<ItemPtr> list = DisplayList(player.Items, scratchSlotted);
    // Only the lengths are compared. Equipping into a free slot shortens the list by one and is
    // noticed that way, but a swap puts one item in and takes one out, so it has to set
    // forceRedraw.
    if (list.size() != slotViews.size() || forceRedraw) {
        Rebuild(list);
    }
    // With a stat selected there is no item, and skipping the draw keeps the title that SelectStat
    // wrote.
    if (!selectedItem) {
        return;
    }
    DrawPreview();
}

void InventoryView::Rebuild(const std::vector<ItemPtr>& list) {
    forceRedraw = false;
    // The old cards go back to the pool before new ones are taken, so the same cards can serve
    // again. A reference whose card no longer exists is skipped.
    for (const auto& card : slotViews) {
        if (InventoryItemView* c = card.Get()) {
            slotViewPool.Despawn(*c);
        }
    }
    slotViews.clear();
    for (std::size_t i = 0; i < list.size(); ++i) {
        InventoryItemView& card =
            slotViewPool.Spawn(*template_, Engine::Scene::Vector3(0.0f), slotsContainer.Get());
        card.Initialize(list[i]);
        // The container shows cards in sibling order, and a reused card may still sit at an
        // earlier position, so the index is set for each one.
        card.GetTransform().SetSiblingIndex(static_cast<int>(i));
        slotViews.emplace_back(card);
    }
}

void InventoryView::DrawPreview() {
    const auto& player = World::Require<PlayerModel>();
    const auto& config = *selectedItem->Config;
    if (auto* card = itemPreview.Get()) {
        card->Initialize(selectedItem);
    }
    if (auto* t = itemPreviewTitle.Get()) {
        t->text = config.Name;
    }
    // The field holds the last stat's breakdown, which is no part of a weapon's card.
    ShowStatField(false);
    if (auto* t = itemPreviewEquipText.Get()) {
        bool equipped = false;
        for (const auto& slot : player.ItemSlots) {
            equipped = equipped || (slot->ItemModel && slot->ItemModel->Config == selectedItem->Config);
        }
        t->text = unequipState ? "Cancel" : equipped ? "Unequip" : "Equip";
    }
    const std::string sprite =
        "<sprite name=" +
        World::Require<Player::IconStyleConfig>().WeaponTypeStyleFor(config.DamageType).Sprite + ">";
    if (auto* t = itemPreviewRarity.Get()) {
        t->text = Player::Inventory::RarityName(config.Rarity);
    }
    if (auto* t = itemPreviewType.Get()) {
        t->text = sprite + Enemy::WeaponTypeName(config.DamageType);
    }
    if (auto* t = itemPreviewDamage.Get()) {
        t->text = sprite + Utilities::DoubleExtensions::Format(selectedItem->Damage());
    }
    if (auto* mask = unequipMask.Get()) {
        mask->SetActive(unequipState);
    }
    if (auto* image = equipButton.Get()) {
        image->sprite = unequipState ? cancelButtonSprite : equipButtonSprite;
    }
}

// Outside replace mode a click just moves the selection. Inside it, the selected item is the one
// waiting for a slot and the clicked one is the item to give up, so a click on an unequipped item
// leaves both as they are.
void InventoryView::SelectItem(const ItemPtr& model) {
    if (!unequipState) {
        selectedItem = model;
        return;
    }
    auto& player = World::Require<PlayerModel>();
    const bool equipped = Holds(player.EquippedItems(), model);
    // Replace mode with no selection (a stat row was clicked meanwhile): a swap has nothing to
    // put in and is ignored; a listed item is selected, so the mode can swap or cancel again.
    if (!selectedItem) {
        if (!equipped) {
            selectedItem = model;
        }
        return;
    }
    if (!equipped) {
        return;
    }
    // Replace mode begins when EquipItem refuses an item, so the clicked item must leave its slot
    // before the selected one is put in.
    player.UnequipItem(model);
    player.EquipItem(selectedItem);
    forceRedraw = true;
    unequipState = false;
}

void InventoryView::SelectStat(const std::string& title, const std::string& value) {
    if (auto* t = itemPreviewTitle.Get()) {
        t->text = title;
    }
    if (auto* t = itemPreviewField.Get()) {
        t->text = value;
        // Every line in the box: as large as the authored size allows, never below a legible
        // 12 units (a line's height is its font size).
        const float lines = static_cast<float>(std::count(value.begin(), value.end(), '\n') + 1);
        const auto* rect = t->GetGameObject().GetComponent<Engine::UI::RectTransform>();
        const float height = rect != nullptr ? rect->GetRect().height : 0.0f;
        if (statFieldFontSize == 0.0f) {
            statFieldFontSize = t->fontSize;
        }
        t->fontSize = height > 0.0f ? std::max(std::min(height / lines, statFieldFontSize),
                                               std::min(12.0f, statFieldFontSize))
                                    : statFieldFontSize;
    }
    ShowStatField(true);
    selectedItem = nullptr;
}

void InventoryView::ShowStatField(bool shown) {
    if (auto* t = itemPreviewField.Get()) {
        t->GetGameObject().SetActive(shown);
    }
    if (auto* lines = itemPreviewLines.Get()) {
        lines->SetActive(!shown);
    }
}

void InventoryView::Equip() {
    if (!selectedItem) {
        return;
    }
    // In replace mode the same button cancels, leaving equipment and selection untouched.
    if (unequipState) {
        unequipState = false;
        return;
    }
    auto& player = World::Require<PlayerModel>();
    bool slotted = false;
    for (const auto& slot : player.ItemSlots) {
        slotted = slotted || slot->ItemModel == selectedItem;
    }
    if (slotted) {
        player.UnequipItem(selectedItem);
    } else if (!player.EquipItem(selectedItem)) {
        // The item stays unequipped for now. The mode lasts until SelectItem completes a swap or a
        // second press cancels it.
        unequipState = true;
    }
}

}  // namespace Codebase::UI::Inventory
