/*
 * Binds a card to one item and redraws it from that item every late step, so a change in the item
 * shows without a further call. Until Initialize has supplied an item, the card is drawn cleared.
 */
#include "Codebase/UI/Inventory/InventoryItemView.h"

#include "Codebase/Core/World.h"
#include "Codebase/UI/Inventory/InventoryView.h"
#include "Codebase/UI/Inventory/ItemFace.h"

namespace Codebase::UI::Inventory {

using Core::World;

void InventoryItemView::Initialize(std::shared_ptr<Player::Inventory::ItemModel> item) {
    model = std::move(item);
    Engine::UI::Button* b = button.Get();
    if (b == nullptr) {
        return;
    }
    // The preview card is initialized again on each redraw, so without this step its click
    // listeners would pile up.
    b->RemoveAllListeners();
    b->AddListener([this, handle = Engine::Scene::Ref<InventoryItemView>(*this)] {
        // The handle is tested first because a null one means the card is gone and its members
        // must not be read.
        if (handle.Get() == nullptr || isPreview) {
            return;
        }
        World::Require<InventoryView>().SelectItem(model);
    });
}

void InventoryItemView::LateUpdate() {
    if (!model) {
        ItemFace::Clear(levelField.Get(), rarityField.Get(), {icon.Get(), rarityBg.Get(), selected.Get()});
        return;
    }
    if (auto* image = selected.Get()) {
        image->enabled = !isPreview && World::Require<InventoryView>().SelectedItem() == model;
    }
    ItemFace::Show(*model, levelField.Get(), rarityField.Get(), icon.Get(), rarityBg.Get(),
                   typeAndRarity.Get());
}

}  // namespace Codebase::UI::Inventory
