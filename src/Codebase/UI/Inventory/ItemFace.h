#pragma once
// The face an item shows on a card and on a slot: its level, rarity name, icon, rarity background
// and the damage-type badge in the rarity's colour. Either view passes its own fields; a null one is
// left out.
#include <initializer_list>

#include "Codebase/Player/Inventory/ItemModel.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI::Inventory {

class ItemFace {
public:
    static void Show(const Player::Inventory::ItemModel& item, Engine::UI::Text* level,
                     Engine::UI::Text* rarity, Engine::UI::Image* icon, Engine::UI::Image* rarityBg,
                     Engine::UI::Image* typeAndRarity);
    // Empties the texts and hides the images.
    static void Clear(Engine::UI::Text* level, Engine::UI::Text* rarity,
                      std::initializer_list<Engine::UI::Image*> images);
};

}  // namespace Codebase::UI::Inventory
