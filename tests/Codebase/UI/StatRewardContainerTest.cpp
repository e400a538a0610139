/*
 * Exercises the stack of short-lived reward lines on the HUD. Create adds a line above those
 * already there; each line fades in, holds, fades out and removes itself, and the container then
 * lowers the remaining ones. The fixture loads a scene holding a canvas with the container under
 * it, and the tests advance time by stepping that scene. World and Time are shared by the whole
 * process, so they are reset before the scene loads.
 */
#include "Codebase/UI/StatRewardContainer.h"

#include <gtest/gtest.h>

#include "Codebase/Core/World.h"
#include "Codebase/UI/StatRewardLayout.h"
#include "Codebase/UI/StatRewardView.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

using namespace Engine::Scene;
using Codebase::Core::World;
using Codebase::UI::StatRewardContainer;
using Codebase::UI::StatRewardLayout;
using Codebase::UI::StatRewardView;

namespace {

class StatRewardContainerTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Clear();
        Time::Reset();
        scene.Load([this](Scene& s) {
            auto& canvas = s.CreateObject("Hud");
            canvas.AddComponent<Engine::UI::RectTransform>();
            canvas.AddComponent<Engine::UI::Canvas>();
            container = &s.InstantiateAs<StatRewardContainer>(
                *StatRewardLayout::Container(StatRewardLayout::Line()), &canvas.GetTransform());
            // The stacking rule on an upward spacing of 60, whatever the HUD's layout authors.
            container->verticalSpacing = 60.0f;
        });
    }
    // Runs while the scene member is still alive, so World lets go of the container before the
    // container is destroyed.
    void TearDown() override { World::Clear(); }

    // Reads the places the lines are heading for, oldest first, not where they are drawn, so the
    // result does not depend on how far a glide has got.
    std::vector<float> StackPlaces() const {
        std::vector<float> places;
        for (const auto& line : container->ActiveRewards()) {
            EXPECT_EQ(line->TargetPosition.x, 0.0f);
            places.push_back(line->TargetPosition.y);
        }
        return places;
    }
    void Step(int frames, float dt = 1.0f / 60.0f) {
        for (int i = 0; i < frames; ++i) {
            scene.Step(dt);
        }
    }

    Scene scene;
    StatRewardContainer* container = nullptr;
};

TEST_F(StatRewardContainerTest, TheContainerRegistersItselfAndShowsTheTextUnchanged) {
    EXPECT_EQ(World::Get<StatRewardContainer>(), container);
    container->Create("<color=green>+5<sprite name=stat_Damage>");
    ASSERT_EQ(container->ActiveRewards().size(), 1u);
    EXPECT_EQ(container->ActiveRewards()[0]->Text()->text, "<color=green>+5<sprite name=stat_Damage>");
    EXPECT_EQ(&container->ActiveRewards()[0]->GetTransform().Parent()->GetGameObject(),
              container->stack.Get());
}

TEST_F(StatRewardContainerTest, LinesStackOldestLowestAndTheYoungerOnesMoveDownWhenTheOldestEnds) {
    container->Create("a");
    container->Create("b");
    container->Create("c");
    EXPECT_EQ(StackPlaces(), (std::vector<float>{0.0f, 60.0f, 120.0f}));
    // 90 frames of 1/60 s are 1.5 s, which leaves a margin over the lifetime.
    Step(90);  // all three end together 1.3 s after they were made
    EXPECT_TRUE(container->ActiveRewards().empty());

    container->Create("first");
    // Half a second of head start makes "first" end alone while the other two are still up.
    Step(30);
    container->Create("second");
    container->Create("third");
    EXPECT_EQ(StackPlaces(), (std::vector<float>{0.0f, 60.0f, 120.0f}));
    Ref<StatRewardView> first = container->ActiveRewards()[0];
    Ref<StatRewardView> third = container->ActiveRewards()[2];
    // Steps singly to stop on the very frame the container drops the line, before the others have
    // had time to glide. The check on `first` ends the loop if the object goes before the list
    // shrinks.
    while (first && container->ActiveRewards().size() == 3) {
        Step(1);
    }
    ASSERT_EQ(container->ActiveRewards().size(), 2u);
    EXPECT_EQ(container->ActiveRewards()[0]->Text()->text, "second");
    EXPECT_EQ(StackPlaces(), (std::vector<float>{0.0f, 60.0f}));
    // The younger line glides: one frame later it has covered only part of the step down.
    auto* rect = third->Text()->GetGameObject().GetComponent<Engine::UI::RectTransform>();
    const float before = rect->AnchoredPosition().y;
    Step(1);
    EXPECT_FALSE(first);
    EXPECT_LT(rect->AnchoredPosition().y, before);
    EXPECT_GT(rect->AnchoredPosition().y, 60.0f);
}

TEST_F(StatRewardContainerTest, ALineFadesInHoldsFadesOutAndGoesAfterItsTotalDuration) {
    container->Create("+1");
    Ref<StatRewardView> line = container->ActiveRewards()[0];
    EXPECT_FLOAT_EQ(line->Text()->color.a, 0.0f);
    // Kept to show that the fade changes alpha alone.
    const Vector4 rgb = line->Text()->color;
    const float dt = 0.05f;
    struct Row {
        int frames;  // of 0.05 s since the line was made
        // The default timing is 0.5 s in, 0.3 s held and 0.5 s out. Frame 5 is 0.25 s, halfway in;
        // frame 21 is 1.05 s, 0.25 s into the fade-out that began at 0.8 s, so again 0.5.
        float alpha;
    } rows[] = {{5, 0.5f}, {10, 1.0f}, {13, 1.0f}, {16, 1.0f}, {21, 0.5f}, {26, 0.0f}};
    int done = 0;
    for (const Row& row : rows) {
        Step(row.frames - done, dt);
        done = row.frames;
        ASSERT_TRUE(line);
        EXPECT_NEAR(line->Text()->color.a, row.alpha, 1e-4) << "after " << row.frames * dt << " s";
        EXPECT_EQ(Vector3(line->Text()->color), Vector3(rgb));
    }
    // Frame 26 is the nominal end at 1.3 s, where the line is still there at alpha 0. Two more
    // frames carry it clearly past the end, whatever the float rounding.
    Step(2, dt);
    EXPECT_FALSE(line);
    EXPECT_TRUE(container->ActiveRewards().empty());
}

TEST_F(StatRewardContainerTest, TheTotalDurationFollowsTheEditedFadeAndPause) {
    container->template_ = std::make_shared<const Template>("Quick", [](GameObject& root) {
        auto& label = root.AddComponent<Engine::UI::Text>();
        root.AddComponent<Engine::UI::RectTransform>();
        auto& view = root.AddComponent<StatRewardView>();
        view.text = label;
        view.fadeDuration = 0.2f;
        view.pauseDuration = 0.1f;
    });
    container->Create("+2");
    Ref<StatRewardView> line = container->ActiveRewards()[0];
    // Fade in, pause and fade out: 0.2 + 0.1 + 0.2. The total comes from the values set in the
    // template, not from the class defaults.
    EXPECT_FLOAT_EQ(line->totalDuration, 0.5f);
    EXPECT_NEAR(line->AlphaAt(0.1f), 0.5f, 1e-6);
    EXPECT_NEAR(line->AlphaAt(0.4f), 0.5f, 1e-6);
    EXPECT_FLOAT_EQ(line->NudgeAt(0.0f), -40.0f);
    // The fade-out starts at 0.3 s, so at 0.45 s it is three quarters done, and 30 is three
    // quarters of 40.
    EXPECT_FLOAT_EQ(line->NudgeAt(0.45f), 30.0f);
    // 32 frames are about 0.53 s, just past the total of 0.5 s.
    Step(32);
    EXPECT_FALSE(line);
}

}  // namespace
