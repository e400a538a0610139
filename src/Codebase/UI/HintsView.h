#pragma once
// First-run hints: how to steer and what the icons over an enemy mean. Shown once per device
// until dismissed with their button or after ShowSeconds; the store remembers that they were seen.
#include <memory>

#include "Codebase/Core/DataVar.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/UI/ClearOfFight.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/CanvasGroup.h"

namespace Codebase::UI {

class HintsView : public Engine::Scene::Component {
public:
    static constexpr const char* SeenKey = "hints.seen";  // "True" once dismissed
    static constexpr float ShowSeconds = 12.0f;           // game seconds
    static constexpr float Margin = 8.0f;                 // canvas units kept free at each side
    static constexpr float CoveringAlpha = 0.08f;         // while the card cannot keep off the fight

    // Runs while the world is paused, to keep out of sight under the screen that paused it.
    static constexpr bool RunsWhilePaused = true;

    Engine::Scene::Ref<Engine::Scene::GameObject> root;  // the hints panel
    Engine::Scene::Ref<Engine::UI::CanvasGroup> fade;    // hides the hints while a screen holds the world
    Engine::Scene::Ref<ClearOfFight> placement;          // keeps the card clear of the fight

    void Start() override;
    void Update() override;
    // Shrinks the panel to fit the canvas's width (a large UI scale leaves the canvas fewer units).
    void LateUpdate() override;

    void Dismiss();
    bool Showing() const { return root && root->ActiveSelf(); }

private:
    std::unique_ptr<Game::Core::DataVar<bool>> seen;
    Engine::Scene::Ref<Engine::Scene::GameObject> restingPad;  // the joystick's pad, hidden while shown
    Engine::Scene::Ref<Player::Input::Joystick> joystick;      // whose finger may bring the pad up
    float timer = ShowSeconds;
};

}  // namespace Codebase::UI
