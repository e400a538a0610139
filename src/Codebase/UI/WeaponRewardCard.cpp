/*
 * Draws an item into the card's fields only when they are out of date. Initialize just stores the
 * item; the next LateUpdate compares its address and level with those drawn last and returns early
 * if both match. Otherwise it blanks the fields for a missing item or fills them from the item's
 * configuration, which needs ItemsProvider and IconStyleConfig to be registered in the World.
 */
#include "Codebase/UI/WeaponRewardCard.h"

#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Player/Inventory/ItemsProvider.h"
#include "Codebase/Utilities/DoubleExtensions.h"
#include "Engine/Scene/GameObject.h"

namespace Codebase::UI {

void WeaponRewardCard::Initialize(std::shared_ptr<const Player::Inventory::ItemModel> item) {
    model = std::move(item);
}

void WeaponRewardCard::LateUpdate() {
    const int level = model ? model->Level : 0;
    // The drawn flag covers the first update: a missing item gives null and level 0, the same as
    // the initial values, so without the flag the fields would not be cleared.
    if (drawn && drawnItem == model.get() && drawnLevel == level) {
        return;
    }
    // Recorded before drawing, so a missing configuration throws once for this item and level
    // rather than in each frame.
    drawn = true;
    drawnItem = model.get();
    drawnLevel = level;
    if (!model) {
        for (auto* field : {nameField.Get(), rarityField.Get(), damageField.Get()}) {
            if (field != nullptr) {
                field->text.clear();
            }
        }
        if (auto* image = icon.Get()) {
            // The old sprite stays set but hidden until a later item replaces it and enables the
            // image again.
            image->enabled = false;
        }
        return;
    }
    if (!model->Config) {
        throw std::logic_error("the weapon reward card '" + GetGameObject().Name() +
                               "' shows an item with no configuration");
    }
    const auto& config = *model->Config;
    if (auto* image = icon.Get()) {
        image->sprite = config.Icon;
        image->enabled = true;
    }
    if (auto* field = nameField.Get()) {
        field->text = config.Name;
    }
    const auto colour =
        Core::World::Require<Player::Inventory::ItemsProvider>().GetRarityColor(config.Rarity);
    if (auto* field = rarityField.Get()) {
        field->text = Player::Inventory::RarityName(config.Rarity);
        field->color = colour;
    }
    if (auto* frame = rarityFrame.Get()) {
        frame->color = colour;
    }
    if (auto* field = damageField.Get()) {
        const auto& style =
            Core::World::Require<Player::IconStyleConfig>().WeaponTypeStyleFor(config.DamageType);
        field->text =
            "<sprite name=" + style.Sprite + ">" + Utilities::DoubleExtensions::Format(model->Damage());
    }
}

}  // namespace Codebase::UI
