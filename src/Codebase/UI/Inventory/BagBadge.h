#pragma once
// The bag button's news: a badge counting the weapons gained and levelled since the inventory
// was last open, and a hint while an unlocked slot stands empty with an item for it in the bag
// (the slot reward only unlocks; equipping stays the player's choice). Opening the screen clears
// the badge and puts the hint away until another slot is free for another item.
#include <memory>
#include <string>
#include <vector>

#include "Codebase/Player/Inventory/ItemModel.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI::Inventory {

class BagBadge : public Engine::Scene::Component {
public:
    static constexpr bool RunsWhilePaused = true;

    Engine::Scene::Ref<Engine::Scene::GameObject> badge;
    Engine::Scene::Ref<Engine::UI::Text> badgeCount;
    Engine::Scene::Ref<Engine::Scene::GameObject> hint;
    Engine::Scene::Ref<Engine::UI::Text> hintText;

    void Awake() override;
    void LateUpdate() override;

    int Unseen() const { return unseen; }
    // The first bag item that fits an unlocked empty slot, or none.
    std::shared_ptr<Player::Inventory::ItemModel> FitForFreeSlot();

private:
    void Announced(const std::shared_ptr<Player::Inventory::ItemModel>& item);

    int unseen = 0;
    std::string dismissed;  // the fitting item's name when the screen was last open
    std::string hinted;     // the name the hint line was last written for
    // Reused every frame, so a quiet frame allocates nothing.
    std::vector<std::shared_ptr<Player::Inventory::ItemModel>> slotted;
};

}  // namespace Codebase::UI::Inventory
