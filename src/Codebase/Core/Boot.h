#pragma once
// The boot sequence: runs in the creation step of the scene's one Boot component, before any
// other component's first frame. Creates and registers the long-lived models and systems and
// the authored catalogues.
#include <memory>

#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Player/Inventory/ItemsProvider.h"
#include "Codebase/Player/PlayerConfig.h"
#include "Codebase/Player/RewardedConfig.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"

namespace Codebase::UI::Inventory {
class InventoryView;
}

namespace Codebase::Core {

class Boot : public Engine::Scene::Component {
public:
    std::shared_ptr<const Player::PlayerConfig> playerConfig;
    std::shared_ptr<Player::IconStyleConfig> iconStyleConfig;
    std::shared_ptr<Player::Inventory::ItemsProvider> itemsProvider;
    std::shared_ptr<Player::RewardedConfig> rewardedConfig;
    Engine::Scene::Ref<UI::Inventory::InventoryView> inventoryView;

    void Awake() override;

private:
    void InitializeSystems();
    void LoadGame();
};

}  // namespace Codebase::Core
