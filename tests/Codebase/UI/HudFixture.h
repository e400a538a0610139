/*
 * Prepares a scene in which HUD widgets can run and gives view tests a base class for it. SetUp
 * empties the World registry, resets the clock and the screen, publishes the icon catalogue, loads
 * the scene and then registers a player model pointing at the loaded unit. Tests hang widgets
 * under the overlay, place plain objects in the world and advance the scene in fixed frames.
 * TearDown empties the registry again, because it is shared between tests.
 */
#pragma once
// A small HUD scene for the view tests: a main camera at the origin looking along +z, the world
// overlay, the player's unit, and a complete icon catalogue. Sprites are named after their keys
// ("wt_Magic", "stat_Damage", "Ineffective.High_Cutting", ...).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Codebase/Core/World.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/UI/DynamicWorldCanvas.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace HudTest {

inline std::shared_ptr<Codebase::Player::IconStyleConfig> FullIconStyles() {
    using namespace Codebase;
    auto icons = std::make_shared<Player::IconStyleConfig>();
    for (const Unit::StatType type : Unit::StatTypeNames.Values()) {
        icons->Styles.push_back({type, "stat_" + Unit::StatTypeName(type)});
    }
    for (const Enemy::WeaponType type : Enemy::WeaponTypeNames.Values()) {
        const std::string n = Enemy::WeaponTypeName(type);
        icons->WeaponTypeStyles.push_back({type, "wt_" + n});
        icons->WeaponTypeMinimizedStyles.push_back({type, "wts_" + n});
        // Both triples run low, medium, high, with the effective one first. The braces fill the
        // style by position, so swapping entries would give a resist the wrong sprite without a
        // compile error.
        icons->ResistStyles.push_back(
            {type,
             {"Effective.Low_" + n, "Effective.Medium_" + n, "Effective.High_" + n},
             {"Ineffective.Low_" + n, "Ineffective.Medium_" + n, "Ineffective.High_" + n}});
    }
    for (const Player::Inventory::Rarity r : Player::Inventory::RarityNames.Values()) {
        icons->ItemRarityStyles.push_back({r, "rarity_" + Player::Inventory::RarityName(r)});
    }
    return icons;
}

class HudFixture : public ::testing::Test {
protected:
    static constexpr float Frame = 1.0f / 60.0f;

    void SetUp() override {
        Codebase::Core::World::Clear();
        Engine::Scene::Time::Reset();
        Engine::Render::Screen::Reset();
        icons = FullIconStyles();
        // The registry gets a raw pointer here, so the icons member has to keep the catalogue
        // alive until TearDown clears the registry.
        Codebase::Core::World::Set<Codebase::Player::IconStyleConfig>(icons.get());
        scene.Load([this](Engine::Scene::Scene& s) {
            auto& camObject = s.CreateObject("Main Camera");
            camera = &camObject.AddComponent<Engine::Render::Camera>();
            camera->isMain = true;
            auto& canvasObject = s.CreateObject("WorldOverlay");
            canvasObject.AddComponent<Engine::UI::RectTransform>();
            canvasObject.AddComponent<Engine::UI::Canvas>();
            overlay = &canvasObject.AddComponent<Codebase::UI::DynamicWorldCanvas>();
            overlay->mainCamera = camera;
            player = &s.CreateObject("Player").AddComponent<Codebase::Player::PlayerUnit>();
        });
        // Built after the load because player is assigned inside the load callback and is null
        // until then.
        auto model = std::make_unique<Codebase::Player::PlayerModel>();
        model->Unit = player;
        Codebase::Core::World::Set<Codebase::Player::PlayerModel>(std::move(model));
    }
    void TearDown() override { Codebase::Core::World::Clear(); }

    // An empty widget under the overlay.
    Engine::UI::RectTransform& Widget(const std::string& name) {
        auto& obj = scene.CreateObject(name, &overlay->GetTransform());
        return obj.AddComponent<Engine::UI::RectTransform>();
    }
    Engine::Scene::GameObject& Point(const std::string& name, Engine::Scene::Vector3 at) {
        auto& obj = scene.CreateObject(name);
        obj.GetTransform().SetPosition(at);
        return obj;
    }
    // Runs whole frames of 1/60 s, so Step(30) advances half a second. A count of zero or less
    // does nothing.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            scene.Step(Frame);
        }
    }

    // Declared before scene and therefore destroyed after it, since members are destroyed in
    // reverse order.
    std::shared_ptr<Codebase::Player::IconStyleConfig> icons;
    Engine::Scene::Scene scene;
    // These three point at components the scene holds. They are null until SetUp has run.
    Engine::Render::Camera* camera = nullptr;
    Codebase::UI::DynamicWorldCanvas* overlay = nullptr;
    Codebase::Player::PlayerUnit* player = nullptr;
};

}  // namespace HudTest
