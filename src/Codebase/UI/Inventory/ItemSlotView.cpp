#include "Codebase/UI/Inventory/ItemSlotView.h"

#include "Codebase/Core/World.h"
#include "Codebase/UI/Inventory/InventoryView.h"
#include "Codebase/UI/Inventory/ItemFace.h"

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
        ItemFace::Clear(levelField.Get(), rarityField.Get(),
                        {icon.Get(), rarityBg.Get(), typeAndRarity.Get(), selected.Get()});
        return;
    }
    if (auto* image = selected.Get()) {
        image->enabled = World::Require<InventoryView>().SelectedItem() == item;
    }
    ItemFace::Show(*item, levelField.Get(), rarityField.Get(), icon.Get(), rarityBg.Get(),
                   typeAndRarity.Get());
}

}  // namespace Codebase::UI::Inventory
