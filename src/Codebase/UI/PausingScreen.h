#pragma once
// A full-screen screen that holds the world still while it shows: showing it switches its root on
// and requests the world pause, hiding it does the reverse, once each. The root is built active,
// so the screen's first frame runs with the rest, and is hidden in this component's first frame.
// A screen destroyed while shown leaves no pause behind.
#include <initializer_list>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/KeyHandler.h"

namespace Codebase::UI {

class PausingScreen : public Engine::Scene::Component {
public:
    using SceneList = PausingScreen;  // every such screen of a scene, whatever its class

    Engine::Scene::Ref<Engine::Scene::GameObject> root;  // the screen, switched on and off

    void Start() override;
    void OnDestroy() override;

    bool IsOpen() const { return open; }
    // Another screen of this scene shows: it lies over this one and its keys are its own.
    bool OtherScreenOpen() const;

protected:
    // False when the screen already was in that state.
    bool Show();
    bool Hide();
    // Called each time the screen shows, once it is switched on: a screen that fills itself in
    // as it opens does it here.
    virtual void OnShown() {}
    // The keys of a screen that keys open: one of `toggles` opens or closes it unless another
    // screen lies open (one over it, such as the pause menu, keeps its keys), and Escape closes
    // it while it shows. True when the press was used.
    bool ToggleKeys(Engine::UI::KeyCode key, std::initializer_list<Engine::UI::KeyCode> toggles);

private:
    bool open = false;
};

}  // namespace Codebase::UI
