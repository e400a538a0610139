/*
 * Builds the HUD widgets from their layout templates and checks what comes out: the references
 * each widget needs, sizes and screen positions, registration in World, and how the joystick and
 * reward lines behave. The fixture loads everything into one scene and keeps plain pointers to the
 * parts, which live as long as that scene. Positions are measured in screen pixels from the bottom
 * left, on a screen 540 wide and 960 high. Static layout is read straight after loading, while the
 * joystick's look and the reward lines are measured after scene steps.
 */
#include "Codebase/UI/HudLayout.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Codebase/Core/World.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/UI/ClearOfFight.h"
#include "Codebase/UI/DamageNumberLayout.h"
#include "Codebase/UI/DynamicWorldCanvas.h"
#include "Codebase/UI/GateOpenView.h"
#include "Codebase/UI/HealthBar.h"
#include "Codebase/UI/HealthBarLayout.h"
#include "Codebase/UI/Inventory/InventoryItemView.h"
#include "Codebase/UI/SpawnerView.h"
#include "Codebase/UI/SpawnerViewLayout.h"
#include "Codebase/UI/StatRewardContainer.h"
#include "Codebase/UI/StatRewardLayout.h"
#include "Codebase/UI/StatRewardView.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Codebase/UI/UnitDamageViewSystem.h"
#include "Codebase/UI/WeaponRewardLayout.h"
#include "Codebase/UI/WeaponRewardView.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

using namespace Engine::Scene;
using Codebase::Core::World;
using Codebase::UI::DamageNumberLayout;
using Codebase::UI::HealthBarLayout;
using Codebase::UI::HudLayout;
using Codebase::UI::SpawnerViewLayout;
using Codebase::UI::StatRewardLayout;
using Codebase::UI::WeaponRewardLayout;
using Engine::UI::RectTransform;

namespace {

// Every template built inside Scene::Load under one portrait canvas at the reference size.
class HudLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        // World, Time and Screen are global and outlive a test, so each test starts by putting
        // them back. The pixel values expected below hold only for the screen size that Reset
        // restores.
        World::Clear();
        Time::Reset();
        Engine::Render::Screen::Reset();
        scene.Load([this](Scene& s) {
            overlayRoot = &s.Instantiate(*HudLayout::WorldOverlay(DamageNumberLayout::Number()));
            s.Instantiate(*DamageNumberLayout::Numbers(DamageNumberLayout::Number()));
            // The canvas has to exist before the widgets below, which take its transform as their
            // parent. The health bar, spawner panel and damage number go under the world overlay
            // instead.
            hud = &s.Instantiate(*HudLayout::ScreenCanvas(10));
            Transform* parent = &hud->GetTransform();
            joystick = &s.InstantiateAs<Codebase::Player::Input::Joystick>(*HudLayout::Joystick(), parent);
            rewards = &s.InstantiateAs<Codebase::UI::StatRewardContainer>(
                *StatRewardLayout::Container(StatRewardLayout::Line()), parent);
            popup = &s.InstantiateAs<Codebase::UI::WeaponRewardView>(*WeaponRewardLayout::Popup(), parent);
            gate = &s.InstantiateAs<Codebase::UI::GateOpenView>(*HudLayout::GateOpenLabel(), parent);
            Transform* world = &overlayRoot->GetTransform();
            enemyBar = &s.InstantiateAs<Codebase::UI::HealthBar>(*HealthBarLayout::Bar(false), world);
            spawnerView = &s.InstantiateAs<Codebase::UI::SpawnerView>(*SpawnerViewLayout::Panel(), world);
            number = &s.InstantiateAs<Codebase::UI::UnitDamageView>(*DamageNumberLayout::Number(), world);
        });
    }
    // Runs before the scene member is destroyed, so World does not keep entries for widgets that
    // are about to go.
    void TearDown() override { World::Clear(); }

    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre wherever the pivot is.
    static Vector3 Centre(const GameObject& obj) {
        Vector3 corners[4];
        obj.GetComponent<RectTransform>()->GetWorldCorners(corners);
        return (corners[0] + corners[2]) * 0.5f;
    }
    // The rect's own size, which ignores scaling; measure world corners instead to learn how large
    // something is drawn.
    static Vector2 Size(const GameObject& obj) { return obj.GetComponent<RectTransform>()->GetRect().Size(); }

    Scene scene;
    GameObject* overlayRoot = nullptr;
    GameObject* hud = nullptr;
    Codebase::Player::Input::Joystick* joystick = nullptr;
    Codebase::UI::StatRewardContainer* rewards = nullptr;
    Codebase::UI::WeaponRewardView* popup = nullptr;
    Codebase::UI::GateOpenView* gate = nullptr;
    Codebase::UI::HealthBar* enemyBar = nullptr;
    Codebase::UI::SpawnerView* spawnerView = nullptr;
    Codebase::UI::UnitDamageView* number = nullptr;
};

TEST_F(HudLayoutTest, TheSingletonWidgetsRegisterThemselves) {
    EXPECT_NE(World::Get<Codebase::UI::DynamicWorldCanvas>(), nullptr);
    EXPECT_NE(World::Get<Codebase::UI::UnitDamageViewSystem>(), nullptr);
    // Compared with the fixture's own pointers, so a second instance taking over the registration
    // would fail here. The two canvases above are only checked for presence, as the fixture keeps
    // no typed pointer to them.
    EXPECT_EQ(World::Get<Codebase::UI::StatRewardContainer>(), rewards);
    EXPECT_EQ(World::Get<Codebase::UI::WeaponRewardView>(), popup);
    EXPECT_EQ(World::Get<Codebase::Player::Input::Joystick>(), joystick);
    EXPECT_TRUE(World::Get<Codebase::UI::DynamicWorldCanvas>()->template_);
    EXPECT_TRUE(World::Get<Codebase::UI::UnitDamageViewSystem>()->template_);
}

TEST_F(HudLayoutTest, TheHealthBarCarriesItsDropsLineAboveItsResistsLineAboveTheBar) {
    const Codebase::UI::HealthBar& bar = *enemyBar;
    ASSERT_TRUE(bar.progress && bar.text && bar.drops && bar.resists);
    EXPECT_EQ(Size(enemyBar->GetGameObject()), Vector2(120.0f, 16.0f));
    // Half of the bar's height of 16 above its centre.
    const float barTop = Centre(enemyBar->GetGameObject()).y + 8.0f;
    const float resists = Centre(bar.resists->GetGameObject()).y;
    const float drops = Centre(bar.drops->GetGameObject()).y;
    EXPECT_GT(resists, barTop);
    // The lines must be more than 10 pixels apart, centre to centre; being merely in the right
    // order is not enough.
    EXPECT_GT(drops, resists + 10.0f);
    EXPECT_EQ(bar.progress->sprite, "ui_bar_fill");
}

TEST_F(HudLayoutTest, TheDamageNumberIsBoldTwentyEightUnderAnAlphaGroup) {
    ASSERT_TRUE(number->field && number->canvasGroup);
    EXPECT_EQ(number->field->fontSize, 28.0f);
    EXPECT_TRUE(number->field->bold);
    EXPECT_NE(number->playerColor, number->inefficientColor);
}

TEST_F(HudLayoutTest, ThePopupKeepsToTheTopBandAndTheRewardLinesToBelowTheCreature) {
    // The creature stands in the middle of the screen (y 480 from the bottom).
    const Vector3 lines = Centre(rewards->GetGameObject());
    // 270 is the middle of the 540 pixel width.
    EXPECT_NEAR(lines.x, 270.0f, 1e-3);
    EXPECT_LT(lines.y, 400.0f);
    const auto& card = popup->view->GetGameObject();
    EXPECT_EQ(Size(card), Vector2(120.0f, 120.0f));
    EXPECT_TRUE(popup->view->isPreview);
    EXPECT_NEAR(Centre(card).x, 270.0f, 1e-3);
    // The card is 120 high, so its lower edge is 60 below its centre. The limit of 560 leaves 80
    // pixels above the creature's middle at 480.
    EXPECT_GT(Centre(card).y - 60.0f, 560.0f) << "the card's lower edge stays above the creature's bar";
    ASSERT_TRUE(popup->root && popup->rays && popup->levelUpText && popup->damageText && popup->canvasGroup);
    // More than 120 above the card's centre puts the text's centre at least 60 pixels clear of the
    // card's top edge.
    EXPECT_GT(Centre(popup->levelUpText->GetGameObject()).y, Centre(card).y + 120.0f);
    EXPECT_NE(popup->root->GetComponentInChildren<Engine::UI::Button>(), nullptr);
    const Vector3 label = Centre(gate->GetGameObject());
    EXPECT_NEAR(label.x, 270.0f, 1e-3);
    EXPECT_GE(label.y, 850.0f);
    EXPECT_FALSE(gate->text->enabled);
}

TEST_F(HudLayoutTest, TheSpawnerPanelStartsHidden) {
    ASSERT_TRUE(spawnerView->root && spawnerView->titleField && spawnerView->cooldownField &&
                spawnerView->progress);
    // Only the root object is switched off; the SpawnerView component can still be reached and its
    // fields are already set.
    EXPECT_FALSE(spawnerView->root->ActiveSelf());
}

TEST_F(HudLayoutTest, TheJoystickPadJumpsUnderThePressAndTheKnobReachesHalfThePadWidth) {
    EXPECT_FLOAT_EQ(joystick->Radius(), 100.0f);
    EXPECT_EQ(Size(joystick->pad->GetGameObject()), Vector2(200.0f, 200.0f));
    EXPECT_EQ(Size(joystick->stick->GetGameObject()), Vector2(90.0f, 90.0f));
    // Kept to compare with after the finger lifts, when the pad has to be back at this height.
    const Vector3 rest = Centre(joystick->pad->GetGameObject());
    EXPECT_NEAR(rest.x, 270.0f, 1e-3);
    EXPECT_LT(rest.y, 320.0f);

    // No step follows the press: the pad must move within the event call itself, so the checks
    // read it at once.
    Engine::UI::EventSystem::PointerDown(scene, 0, Vector2(120.0f, 300.0f));
    const Vector3 pressed = Centre(joystick->pad->GetGameObject());
    EXPECT_NEAR(pressed.x, 120.0f, 1e-3);
    EXPECT_NEAR(pressed.y, 300.0f, 1e-3);
    // The finger is now 150 pixels above the press, beyond the radius of 100, so the input has to
    // be capped at 1 instead of reaching 1.5.
    Engine::UI::EventSystem::PointerMove(scene, 0, Vector2(120.0f, 450.0f));
    EXPECT_NEAR(joystick->GetInput().y, 1.0f, 1e-5);
    Engine::UI::EventSystem::PointerUp(scene, 0, Vector2(120.0f, 450.0f));
    EXPECT_NEAR(Centre(joystick->pad->GetGameObject()).y, rest.y, 1e-3);
}

TEST_F(HudLayoutTest, TheJoystickAtRestIsDrawnFaintAndSmallAndFullUnderAFinger) {
    const GameObject& pad = joystick->pad->GetGameObject();
    // The drawn size of the ring, in screen pixels, and the pad's alpha.
    auto look = [&] {
        // Stepping first lets the pad's per-frame work take effect before it is measured.
        scene.Step(1.0f / 60.0f);
        Vector3 corners[4];
        // World corners include the scale, so this width shrinks with the drawn ring while Size of
        // the pad stays at 200.
        scene.Find("Ring")->RequireComponent<RectTransform>().GetWorldCorners(corners);
        return std::pair<float, float>(corners[2].x - corners[0].x,
                                       Engine::UI::CanvasGroup::EffectiveAlpha(pad));
    };
    const auto rest = look();
    // At rest the ring may be at most 120 pixels wide, 0.6 of its full 200, with an alpha of at
    // most 0.3.
    EXPECT_LE(rest.first, 0.6f * 200.0f + 1e-3f);
    EXPECT_LE(rest.second, 0.3f + 1e-6f);
    Engine::UI::EventSystem::PointerDown(scene, 0, Vector2(120.0f, 300.0f));
    const auto pressed = look();
    EXPECT_NEAR(pressed.first, 200.0f, 1e-3);
    EXPECT_FLOAT_EQ(pressed.second, 1.0f);
    EXPECT_EQ(Size(pad), Vector2(200.0f, 200.0f)) << "the pad itself keeps its size at rest too";
    Engine::UI::EventSystem::PointerUp(scene, 0, Vector2(120.0f, 300.0f));
    // An exact comparison after a single step: the resting look must return in full at once, with
    // no gradual fade and no drift from repeated presses.
    EXPECT_EQ(look(), rest);
}

TEST_F(HudLayoutTest, TheFrameSpritesAreTheDocumentedOnes) {
    std::vector<Engine::UI::Image*> images;
    // Starting from the root objects alone visits each tree once, and the one vector collects the
    // images of all of them. Passing true takes in inactive objects too, such as the hidden
    // spawner panel.
    for (const auto& obj : scene.Objects()) {
        if (obj->GetTransform().Parent() == nullptr) {
            obj->GetComponentsInChildren<Engine::UI::Image>(images, true);
        }
    }
    std::set<std::string> sprites;
    for (const auto* image : images) {
        sprites.insert(image->sprite);
    }
    // The empty name is a plain tinted rectangle (the shade, the card's item icon before an item).
    const std::set<std::string> documented{"",         "ui_bar_back", "ui_bar_fill",     "ui_button",
                                           "ui_panel", "ui_rays",     "ui_joystick_pad", "ui_joystick_knob"};
    // The sets must match both ways: a layout that starts using another sprite needs it added to
    // the list, and a name no layout uses any more has to be taken out.
    EXPECT_EQ(sprites, documented);
}

}  // namespace

namespace {

// The reward lines' spot holds the whole stack as it animates: a kill's lines and a quick second
// kill's, each rising in from below its place and out above it. The stack shows only while it
// holds a line, so the placement (and the cover probe) skip it when empty.
TEST_F(HudLayoutTest, TheRewardLinesStayInsideTheirSpotAndShowOnlyWhileThereAreAny) {
    // The stack is a separate object from the spot, so it can be switched off while the spot keeps
    // its place and its ClearOfFight.
    Engine::Scene::GameObject& stack = *rewards->stack;
    const GameObject& spot = rewards->GetGameObject();
    ASSERT_NE(spot.GetComponent<Codebase::UI::ClearOfFight>(), nullptr);
    EXPECT_FALSE(stack.ActiveSelf());
    Vector3 s[4];
    // Measured once, before any step, so all frames are held against the same bounds.
    spot.GetComponent<RectTransform>()->GetWorldCorners(s);
    int made = 0;
    // The lines are made at frames 0, 6, 12 and 18. The loop covers 2.5 seconds, which leaves the
    // last line about 2.2 seconds to finish before the stack is expected to be empty.
    for (int frame = 0; frame < 150; ++frame) {
        if (frame % 6 == 0 && made < 4) {  // four lines, a tenth of a second apart
            rewards->Create("<color=green>+3<sprite name=stat_Health>");
            ++made;
        }
        scene.Step(1.0f / 60.0f);
        // Checked after each step, so the stack may not lag a frame behind its first line
        // appearing or its last one leaving.
        EXPECT_EQ(stack.ActiveSelf(), !rewards->ActiveRewards().empty()) << "frame " << frame;
        for (const auto& line : rewards->ActiveRewards()) {
            if (line->Text()->color.a < 0.1f) {
                continue;  // as good as gone: it covers nothing
            }
            Vector3 c[4];
            line->Text()->GetGameObject().GetComponent<RectTransform>()->GetWorldCorners(c);
            // Corner 0 holds the lowest x and y and corner 2 the highest, so these four
            // comparisons cover the whole line, with half a pixel allowed for rounding.
            EXPECT_TRUE(c[0].y >= s[0].y - 0.5f && c[2].y <= s[2].y + 0.5f && c[0].x >= s[0].x - 0.5f &&
                        c[2].x <= s[2].x + 0.5f)
                << "frame " << frame << ": a line at " << c[0].y << ".." << c[2].y << " leaves its spot "
                << s[0].y << ".." << s[2].y;
        }
    }
    EXPECT_TRUE(rewards->ActiveRewards().empty());
    EXPECT_FALSE(stack.ActiveSelf());
}

}  // namespace
