#include "Codebase/UI/Inventory/ItemSlotView.h"

#include <string>

#include "Codebase/Core/World.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Player/Inventory/ItemsProvider.h"
#include "Codebase/UI/Inventory/InventoryView.h"

namespace Codebase::UI::Inventory {

using Core::World;

void ItemSlotView::Initialize(std::shared_ptr<Player::Inventory::ItemSlotModel> slot) {
    model = std::move(slot);
    Engine::UI::Button* b = button.Get();
    if (b == nullptr) {
        return;
    }
    b->RemoveAllListeners();
    // The slot's item is looked up at the click, so it always selects what the slot holds now.
    b->AddListener([this, handle = Engine::Scene::Ref<ItemSlotView>(*this)] {
        if (handle.Get() == nullptr || !model || !model->ItemModel) {
            return;
        }
        // A copy: the swap empties this very slot entry while the selection still needs the item.
        const auto item = model->ItemModel;
        World::Require<InventoryView>().SelectItem(item);
    });
}

void ItemSlotView::LateUpdate() {
    if (!model) {
        return;
    }
    if (auto* lock = locker.Get()) {
        lock->SetActive(!model->IsUnlocked);
    }
    const auto& item = model->ItemModel;
    if (!item) {
        for (auto* field : {levelField.Get(), rarityField.Get()}) {
            if (field != nullptr) {
                field->text.clear();
            }
        }
        for (auto* image : {icon.Get(), rarityBg.Get(), typeAndRarity.Get(), selected.Get()}) {
            if (image != nullptr) {
                image->enabled = false;
            }
        }
        return;
    }
    const auto& config = *item->Config;
    if (auto* image = selected.Get()) {
        image->enabled = World::Require<InventoryView>().SelectedItem() == item;
    }
    if (auto* field = levelField.Get()) {
        field->text = std::to_string(item->Level);
    }
    if (auto* field = rarityField.Get()) {
        field->text = Player::Inventory::RarityName(config.Rarity);
    }
    if (auto* image = icon.Get()) {
        image->sprite = config.Icon;
        image->enabled = true;
    }
    const auto& icons = World::Require<Player::IconStyleConfig>();
    if (auto* image = rarityBg.Get()) {
        image->sprite = icons.RarityStyleFor(config.Rarity).Sprite;
    }
    if (auto* image = typeAndRarity.Get()) {
        image->enabled = true;
        image->sprite = icons.WeaponTypeMinimizedStyleFor(config.DamageType).Sprite;
        image->color = World::Require<Player::Inventory::ItemsProvider>().GetRarityColor(config.Rarity);
    }
    if (auto* image = rarityBg.Get()) {
        image->enabled = true;
    }
}

}  // namespace Codebase::UI::Inventory
