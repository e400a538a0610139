#pragma once
// A full-screen screen that holds the world still while it shows: showing it switches its root on
// and requests the world pause, hiding it does the reverse, once each. The root is built active,
// so the screen's first frame runs with the rest, and is hidden in this component's first frame.
// A screen destroyed while shown leaves no pause behind.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"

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

private:
    bool open = false;
};

}  // namespace Codebase::UI
