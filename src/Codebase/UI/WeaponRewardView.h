#pragma once
// The popup that announces a new weapon or a weapon levelled up: the item's card with rotating
// rays behind it, a heading that floats upward, for a level-up the damage before and after, and
// a fade-out over the last moments of its three seconds.
#include <memory>

#include "Codebase/Player/Inventory/ItemModel.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

namespace Inventory {
class InventoryItemView;
}

class WeaponRewardView : public Engine::Scene::Component {
public:
    static constexpr float Duration = 3.0f;  // seconds a popup shows
    static constexpr float RaysDegreesPerSecond = 60.0f;
    static constexpr float DamageLineOffset = -60.0f;  // UI units below the heading

    Engine::Scene::Ref<Engine::Scene::GameObject> root;     // the visible part, switched on and off
    Engine::Scene::Ref<Inventory::InventoryItemView> view;  // a preview card
    Engine::Scene::Ref<Engine::Scene::Transform> rays;
    Engine::Scene::Ref<Engine::UI::Text> levelUpText;  // heading, rich text
    Engine::Scene::Ref<Engine::UI::Text> damageText;   // rich text
    Engine::Scene::Ref<Engine::UI::CanvasGroup> canvasGroup;
    Engine::Scene::Ref<Engine::UI::Text> nameText;  // the weapon's name, beside the headings
    float textFloatDistance = 60.0f;                // UI units the heading rises over the popup's life
    float textFadeStart = 0.7f;                     // seconds left when the fade-out begins

    void Awake() override;
    void LateUpdate() override;

    // Starts (or restarts) the popup for the item, whose level has already been set.
    void Setup(std::shared_ptr<Player::Inventory::ItemModel> model);
    // Ends the popup early (its OK button): the visible part goes in the next frame.
    void Close() { timer = -1.0f; }

    float Timer() const { return timer; }
    const std::shared_ptr<Player::Inventory::ItemModel>& Model() const { return model; }

private:
    Engine::Scene::Vector3 textStartPos{0.0f};  // the heading's resting anchored position
    std::shared_ptr<Player::Inventory::ItemModel> model;
    float timer = 0.0f;
};

}  // namespace Codebase::UI
