#pragma once
// The inventory screen's controller: the equipped-slots row, the sorted list of owned items not
// in a slot (cards from a pool), the stats column and the preview panel with its equip button.
// With every suitable slot full the button enters a replace mode, where the next click on an
// equipped item swaps it for the selected one.
//
// Registered by the boot sequence, so cards and slot views (the hotbar's too) reach it while the
// screen is hidden. Opening and closing are not its business: its first frame runs the first
// time its object is active, its late step while it is active.
#include <memory>
#include <string>
#include <vector>

#include "Codebase/Player/Inventory/ItemModel.h"
#include "Codebase/UI/Inventory/InventoryItemView.h"
#include "Codebase/Utilities/ObjectPool/ObjectPool.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Template.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI::Inventory {

class InventoryView : public Engine::Scene::Component {
public:
    static constexpr bool RunsWhilePaused = true;

    using ItemPtr = std::shared_ptr<Player::Inventory::ItemModel>;
    using TemplatePtr = std::shared_ptr<const Engine::Scene::Template>;

    TemplatePtr slotTemplate;  // ItemSlotView
    TemplatePtr template_;     // InventoryItemView
    TemplatePtr statTemplate;  // StatView
    Engine::Scene::Ref<Engine::Scene::Transform> equippedSlotsContainer;
    Engine::Scene::Ref<Engine::Scene::Transform> slotsContainer;  // cards show in sibling order
    Engine::Scene::Ref<Engine::Scene::Transform> statsContainer;
    Engine::Scene::Ref<Engine::Scene::GameObject> itemPreviewRoot;
    // The preview's item card and lines, hidden while the field shows a stat instead.
    Engine::Scene::Ref<Engine::Scene::GameObject> itemPreviewLines;
    Engine::Scene::Ref<InventoryItemView> itemPreview;
    Engine::Scene::Ref<Engine::UI::Text> itemPreviewTitle;
    Engine::Scene::Ref<Engine::UI::Text> itemPreviewField;
    Engine::Scene::Ref<Engine::UI::Text> itemPreviewEquipText;
    Engine::Scene::Ref<Engine::UI::Text> itemPreviewRarity;
    Engine::Scene::Ref<Engine::UI::Text> itemPreviewType;    // rich text
    Engine::Scene::Ref<Engine::UI::Text> itemPreviewDamage;  // rich text
    Engine::Scene::Ref<Engine::Scene::GameObject> unequipMask;
    Engine::Scene::Ref<Engine::UI::Image> equipButton;
    std::string equipButtonSprite;
    std::string cancelButtonSprite;

    void Start() override;
    void LateUpdate() override;

    // Selects the item; in replace mode swaps it in for an equipped `model` instead.
    void SelectItem(const ItemPtr& model);
    // Shows a stat in the preview and clears the selection; replace mode stays as it is.
    void SelectStat(const std::string& title, const std::string& value);
    // The equip button: equips, unequips, enters or cancels replace mode.
    void Equip();

    const ItemPtr& SelectedItem() const { return selectedItem; }
    bool UnequipState() const { return unequipState; }
    const std::vector<Engine::Scene::Ref<InventoryItemView>>& SlotViews() const { return slotViews; }
    // The items the list shows, in display order: owned items no slot holds, by rarity then
    // level, ties in owned order.
    static std::vector<ItemPtr> DisplayList(const std::vector<ItemPtr>& items,
                                            const std::vector<ItemPtr>& slotted);

private:
    void Rebuild(const std::vector<ItemPtr>& list);
    void DrawPreview();
    // Switches between the item's card and lines and the stat field.
    void ShowStatField(bool shown);

    bool unequipState = false;
    ItemPtr selectedItem;
    bool forceRedraw = false;
    Tarnwick::Utilities::ObjectPool<InventoryItemView> slotViewPool;
    std::vector<Engine::Scene::Ref<InventoryItemView>> slotViews;
    std::vector<ItemPtr> scratchSlotted;  // reused every late step
    float statFieldFontSize = 0.0f;       // the field's authored size, kept on the first stat click
};

}  // namespace Codebase::UI::Inventory
