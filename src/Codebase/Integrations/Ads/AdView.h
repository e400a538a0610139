#pragma once
// The offer button: shown while an ad is loaded and an offer runs, with the offered amount, the
// stat's pulsing icon, the seconds left and a fill that empties over the offer's 30 s. A click
// shows the ad when the SDK has one ready. Sits outside `root`, which it hides and shows.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Codebase::Analytics {
class UserModel;
}

namespace Codebase::Integrations::Ads {

class AdsInitialize;

class AdView : public Engine::Scene::Component {
public:
    // A HUD view: it follows the offer while the ad it started holds the world still.
    static constexpr bool RunsWhilePaused = true;

    Engine::Scene::Ref<Engine::Scene::GameObject> root;
    Engine::Scene::Ref<Engine::UI::Text> value;
    Engine::Scene::Ref<Engine::UI::Image> timer;
    Engine::Scene::Ref<Engine::UI::Text> timerText;
    Engine::Scene::Ref<Engine::UI::Image> icon;
    Engine::Scene::Ref<Engine::UI::Button> button;

    void Start() override;
    void Update() override;
    // The button's action.
    void Click();

    // Radians of the icon's pulse; advances only while the button shows.
    float ScaleTimer() const { return scaleTimer; }

private:
    Codebase::Analytics::UserModel* userModel = nullptr;
    Engine::Scene::Ref<AdsInitialize> ads;
    float scaleTimer = 0.0f;
};

}  // namespace Codebase::Integrations::Ads
