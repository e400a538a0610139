#pragma once
// Opens and closes the inventory screen: the bag button and the keys I and Tab toggle it, the
// close button and Escape close it. The game world is paused while it shows (the HUD and the
// screen keep running). The screen is built hidden: its object starts active so the screen's
// first frame runs with the rest, and this component hides it in its own first frame.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/KeyHandler.h"

namespace Codebase::UI::Inventory {

class InventoryScreen : public Engine::Scene::Component, public Engine::UI::IKeyDownHandler {
public:
    Engine::Scene::Ref<Engine::Scene::GameObject> root;  // the screen, switched on and off

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    bool OnKeyDown(Engine::UI::KeyCode key) override;

    void Open();
    void Close();
    void Toggle() { IsOpen() ? Close() : Open(); }
    bool IsOpen() const { return open; }

private:
    bool open = false;
};

}  // namespace Codebase::UI::Inventory
