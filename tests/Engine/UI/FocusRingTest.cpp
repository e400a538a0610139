/*
 * Drives FocusRing with scripted moves and presses over a small scene and checks the outcome by
 * button name. The fixture builds a HUD canvas and a hidden menu canvas afresh for each test, and
 * each button's listener appends its name to one shared list, so a test can tell a click from a
 * mere focus. The focus lasts from call to call, so the steps inside a test depend on those before
 * them.
 */
#include "Engine/UI/FocusRing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Render/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

using namespace Engine::UI;
using Engine::Scene::GameObject;
using Engine::Scene::Vector2;
using D = FocusRing::Direction;

namespace {

// A 3 x 2 grid of buttons on one canvas (columns L, M, R; rows Top, Bottom) and a menu canvas
// with two buttons that sits above it while active.
class FocusRingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen's state is static and outlives a test, so it is reset here and again in TearDown.
        Engine::Render::Screen::Reset();
        Engine::Render::Screen::SetSize(540, 960);
        hud = &scene.CreateObject("Hud").AddComponent<Canvas>();
        for (const char* row : {"Top", "Bottom"}) {
            for (const char* column : {"L", "M", "R"}) {
                const float x = column[0] == 'L' ? 90.0f : column[0] == 'M' ? 270.0f : 450.0f;
                // Columns are 180 apart and rows 300 apart, so the 120 x 60 buttons never overlap.
                AddButton(*hud, std::string(row) + column, {x, row[0] == 'T' ? 700.0f : 400.0f});
            }
        }
        menu = &scene.CreateObject("Menu").AddComponent<Canvas>();
        menu->sortingOrder = 10;
        AddButton(*menu, "Resume", {270, 600});
        AddButton(*menu, "Quit", {270, 450});
        // Hidden until a test shows it: with its higher sorting order it would take the focus away
        // from the HUD.
        menu->GetGameObject().SetActive(false);
    }
    void TearDown() override { Engine::Render::Screen::Reset(); }

    Button& AddButton(Canvas& canvas, const std::string& name, Vector2 at) {
        GameObject& obj = scene.CreateObject(name, &canvas.GetTransform());
        auto& rect = obj.AddComponent<RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetSizeDelta({120, 60});
        rect.SetAnchoredPosition(at);
        auto& b = obj.AddComponent<Button>();
        // The name is captured by value because the listener outlives this call.
        b.AddListener([this, name] { clicked.push_back(name); });
        return b;
    }
    std::string Focused() {
        Button* b = FocusRing::Focused(scene);
        return b != nullptr ? b->GetGameObject().Name() : "none";
    }
    // Applies the moves in order from wherever the focus is now and names the button it ends on.
    std::string After(std::vector<D> moves) {
        for (const D d : moves) {
            FocusRing::Move(scene, d);
        }
        return Focused();
    }

    Engine::Scene::Scene scene;
    Canvas* hud = nullptr;
    Canvas* menu = nullptr;
    std::vector<std::string> clicked;
};

TEST_F(FocusRingTest, ThePadMovesToTheNearestButtonThatWayAndWrapsAtTheEdges) {
    EXPECT_EQ(Focused(), "none");
    EXPECT_EQ(After({D::Right}), "TopL") << "the first move only takes the focus";
    // Each step starts where the last one ended, first at TopL. The third Right wraps from TopR to
    // TopL, and the second Up wraps from TopM to BottomM in the same column.
    const struct {
        D move;
        const char* expected;
    } path[] = {
        {D::Right, "TopM"},    {D::Right, "TopR"}, {D::Right, "TopL"}, {D::Down, "BottomL"},
        {D::Right, "BottomM"}, {D::Up, "TopM"},    {D::Up, "BottomM"}, {D::Left, "BottomL"},
    };
    for (const auto& step : path) {
        EXPECT_EQ(After({step.move}), step.expected);
    }
}

TEST_F(FocusRingTest, PressClicksOnlyWhatIsFocusedAndTheTopCanvasKeepsTheFocusToItself) {
    EXPECT_FALSE(FocusRing::Press(scene)) << "the first press only shows the focus";
    EXPECT_TRUE(clicked.empty());
    EXPECT_TRUE(FocusRing::Press(scene));
    EXPECT_EQ(clicked, std::vector<std::string>{"TopL"});

    menu->GetGameObject().SetActive(true);
    EXPECT_EQ(Focused(), "none") << "the HUD's button is under the menu now";
    // The first Down only takes the focus, on Resume; the second goes from y 600 down to Quit at
    // 450.
    EXPECT_EQ(After({D::Down, D::Down}), "Quit");
    FocusRing::Press(scene);
    EXPECT_EQ(clicked.back(), "Quit");

    // A focused button that stops being interactable loses the focus, and the next move can only
    // find Resume.
    scene.Find("Quit")->GetComponent<Button>()->interactable = false;
    EXPECT_EQ(Focused(), "none");
    EXPECT_EQ(After({D::Up}), "Resume");
    menu->GetGameObject().SetActive(false);
    // Had the old focus on TopL survived, Left would have wrapped to TopR.
    EXPECT_EQ(After({D::Left}), "TopL") << "back on the HUD, starting afresh";
}

}  // namespace
