/*
 * Writes an item's level, rarity name, pictures and colour into whichever fields a view passes,
 * and blanks such fields again. Neither function keeps state between calls. Show switches the
 * images on as well as setting their sprites, because Clear hides images by switching them off, so
 * a view may alternate the two in any order.
 */
#include "Codebase/UI/Inventory/ItemFace.h"

#include <stdexcept>
#include <string>

#include "Codebase/Core/World.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Player/Inventory/ItemsProvider.h"

namespace Codebase::UI::Inventory {

void ItemFace::Show(const Player::Inventory::ItemModel& item, Engine::UI::Text* level,
                    Engine::UI::Text* rarity, Engine::UI::Image* icon, Engine::UI::Image* rarityBg,
                    Engine::UI::Image* typeAndRarity) {
    // Checked before the first write, so an item that throws leaves the fields as they were.
    if (!item.Config) {
        throw std::logic_error("the item shown has no item configuration");
    }
    const auto& config = *item.Config;
    if (level != nullptr) {
        level->text = std::to_string(item.Level);
    }
    if (rarity != nullptr) {
        rarity->text = Player::Inventory::RarityName(config.Rarity);
    }
    if (icon != nullptr) {
        icon->sprite = config.Icon;
        icon->enabled = true;
    }
    // This lookup stands outside the null checks, so it runs even for a caller that passes neither
    // rarityBg nor typeAndRarity.
    const auto& icons = Core::World::Require<Player::IconStyleConfig>();
    if (rarityBg != nullptr) {
        rarityBg->sprite = icons.RarityStyleFor(config.Rarity).Sprite;
        rarityBg->enabled = true;
    }
    if (typeAndRarity != nullptr) {
        typeAndRarity->enabled = true;
        typeAndRarity->sprite = icons.WeaponTypeMinimizedStyleFor(config.DamageType).Sprite;
        typeAndRarity->color =
            Core::World::Require<Player::Inventory::ItemsProvider>().GetRarityColor(config.Rarity);
    }
}

void ItemFace::Clear(Engine::UI::Text* level, Engine::UI::Text* rarity,
                     std::initializer_list<Engine::UI::Image*> images) {
    for (auto* field : {level, rarity}) {
        if (field != nullptr) {
            field->text.clear();
        }
    }
    for (auto* image : images) {
        if (image != nullptr) {
            image->enabled = false;
        }
    }
}

}  // namespace Codebase::UI::Inventory
