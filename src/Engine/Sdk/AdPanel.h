#pragma once
// The local ad network's own object in the scene: it runs the network's timers every frame in
// real time, and while an ad plays it covers the screen (above every other canvas, taking every
// pointer) with the ad, the seconds left to the reward, a call to action and a close button.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Text.h"

namespace Engine::Scene {
class Scene;
}

namespace Engine::Sdk {

class LocalAdNetwork;

class AdPanel : public Scene::Component {
public:
    // The ad plays while the world it paused stands still.
    static constexpr bool RunsWhilePaused = true;
    // Above every canvas of the game.
    static constexpr int SortingOrder = 1000;

    // Builds the panel's object (hidden) in `scene` for `network`.
    static AdPanel& Create(Scene::Scene& scene, LocalAdNetwork& network);

    // Cleared by the network when it goes first.
    LocalAdNetwork* network = nullptr;
    Scene::Ref<Scene::GameObject> root;  // the visible panel
    Scene::Ref<UI::Text> countdown;
    Scene::Ref<UI::Text> status;
    Scene::Ref<UI::Text> closeLabel;

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;
};

}  // namespace Engine::Sdk
