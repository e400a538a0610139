#include "Codebase/UI/Inventory/InventoryItemView.h"

#include <string>

#include "Codebase/Core/World.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Player/Inventory/ItemsProvider.h"
#include "Codebase/UI/Inventory/InventoryView.h"

namespace Codebase::UI::Inventory {

using Core::World;

void InventoryItemView::Initialize(std::shared_ptr<Player::Inventory::ItemModel> item) {
    model = std::move(item);
    Engine::UI::Button* b = button.Get();
    if (b == nullptr) {
        return;
    }
    b->RemoveAllListeners();
    b->AddListener([this, handle = Engine::Scene::Ref<InventoryItemView>(*this)] {
        if (handle.Get() == nullptr || isPreview) {
            return;
        }
        World::Require<InventoryView>().SelectItem(model);
    });
}

void InventoryItemView::LateUpdate() {
    if (!model) {
        for (auto* field : {levelField.Get(), rarityField.Get()}) {
            if (field != nullptr) {
                field->text.clear();
            }
        }
        for (auto* image : {icon.Get(), rarityBg.Get(), selected.Get()}) {
            if (image != nullptr) {
                image->enabled = false;
            }
        }
        return;
    }
    const auto& config = *model->Config;
    if (auto* image = selected.Get()) {
        image->enabled = !isPreview && World::Require<InventoryView>().SelectedItem() == model;
    }
    if (auto* field = levelField.Get()) {
        field->text = std::to_string(model->Level);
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
        image->sprite = icons.WeaponTypeMinimizedStyleFor(config.DamageType).Sprite;
        image->color = World::Require<Player::Inventory::ItemsProvider>().GetRarityColor(config.Rarity);
    }
    if (auto* image = rarityBg.Get()) {
        image->enabled = true;
    }
}

}  // namespace Codebase::UI::Inventory
