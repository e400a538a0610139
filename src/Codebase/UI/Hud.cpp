#include "Codebase/UI/Hud.h"

#include "Codebase/UI/HudTemplates.h"
#include "Engine/Scene/Scene.h"

namespace Codebase::UI {

void Hud::Build(Engine::Scene::Scene& scene) {
    // The overlay first: world widgets lie under the screen widgets.
    auto& overlay = scene.Instantiate(*HudTemplates::WorldOverlay(HudTemplates::DamageNumber()));
    scene.Instantiate(*HudTemplates::DamageNumbers(HudTemplates::DamageNumber()), &overlay.GetTransform());
    auto& screen = scene.Instantiate(*HudTemplates::ScreenCanvas(1));
    // The joystick first on the screen canvas: later siblings lie on top of its full-screen area.
    scene.Instantiate(*HudTemplates::Joystick(), &screen.GetTransform());
    scene.Instantiate(*HudTemplates::StatRewardContainer(HudTemplates::StatRewardLine()),
                      &screen.GetTransform());
    scene.Instantiate(*HudTemplates::GateOpenLabel(), &screen.GetTransform());
    scene.Instantiate(*HudTemplates::AdOffer(), &screen.GetTransform());
    scene.Instantiate(*HudTemplates::WeaponRewardPopup(), &screen.GetTransform());
}

const std::shared_ptr<const Engine::Scene::Template>& Hud::PlayerHealthBar() {
    static const auto t = HudTemplates::HealthBar(true);
    return t;
}

const std::shared_ptr<const Engine::Scene::Template>& Hud::EnemyHealthBar() {
    static const auto t = HudTemplates::HealthBar(false);
    return t;
}

const std::shared_ptr<const Engine::Scene::Template>& Hud::SpawnerStatus() {
    static const auto t = HudTemplates::SpawnerView();
    return t;
}

}  // namespace Codebase::UI
