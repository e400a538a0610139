/*
 * Ties widgets to world points through a DynamicWorldCanvas and steps the fixture's scene frame by
 * frame. In the late step an entry within MaxDistance of the camera has its widget shown and
 * placed at the point's screen position, and one beyond it has its widget hidden and then sleeps,
 * unchecked for a while. The tests therefore move points and camera across the limit at known
 * distances and speeds. The others cover removing entries, objects destroyed under them, and
 * widgets made from templates.
 */
#include "Codebase/UI/DynamicWorldCanvas.h"

#include <gtest/gtest.h>

#include "Codebase/UI/DamageNumberLayout.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Engine/Scene/Log.h"
#include "HudFixture.h"

using namespace Engine::Scene;
using Codebase::UI::DamageNumberLayout;
using Codebase::UI::DynamicWorldCanvas;
using Codebase::UI::UnitDamageView;
using Engine::UI::RectTransform;

namespace {

class DynamicWorldCanvasTest : public HudTest::HudFixture {
protected:
    // Projects the point with the camera as it stands now, so call it after the step that placed
    // the element and before moving the camera again. Depth is not compared.
    void ExpectPlacedOver(const RectTransform& element, Vector3 point) {
        const Vector3 expected = camera->WorldToScreenPoint(point);
        const Vector3 placed = element.GetTransform().Position();
        EXPECT_NEAR(placed.x, expected.x, 1e-3);
        EXPECT_NEAR(placed.y, expected.y, 1e-3);
    }
};

TEST_F(DynamicWorldCanvasTest, SixtyUnitsFromTheCameraIsShownFartherIsHiddenAndCloserShowsAgain) {
    auto& point = Point("Point", Vector3(0.0f, 0.0f, 60.0f));
    RectTransform& element = Widget("Bar");
    overlay->AddTarget(point.GetTransform(), element);

    // The limit of 60 is inclusive and measured in a straight line, not along z: (36, 0, 48) is
    // exactly 60 away, while (0, 80, 0) is hidden although its z is 0.
    struct Row {
        Vector3 at;
        bool shown;
    } rows[] = {
        {{0.0f, 0.0f, 60.0f}, true},  {{0.0f, 0.0f, 60.1f}, false},
        {{36.0f, 0.0f, 48.0f}, true},  // 60 away again, off the centre line
        {{0.0f, 80.0f, 0.0f}, false}, {{3.0f, -2.0f, 20.0f}, true},
    };
    for (const Row& row : rows) {
        point.GetTransform().SetPosition(row.at);
        Step();
        EXPECT_EQ(element.GetGameObject().ActiveSelf(), row.shown)
            << "at z " << row.at.z << " x " << row.at.x;
        if (row.shown) {
            ExpectPlacedOver(element, row.at);
        }
    }
}

TEST_F(DynamicWorldCanvasTest, AnAddedElementIsFirstPlacedInTheNextLateStep) {
    auto& point = Point("Point", Vector3(2.0f, 1.0f, 10.0f));
    RectTransform& element = Widget("Bar");
    // A recognisable position: finding it unchanged after AddTarget shows that adding alone places
    // nothing.
    element.GetTransform().SetPosition(Vector3(-5.0f, -5.0f, 0.0f));
    overlay->AddTarget(point.GetTransform(), element);
    EXPECT_EQ(element.GetTransform().Position(), Vector3(-5.0f, -5.0f, 0.0f));
    Step();
    ExpectPlacedOver(element, point.GetTransform().Position());
}

// A far element sleeps: shown again by hand, it is left alone (nothing hides it again) until the
// camera jumps next to its point, and in that very frame it is shown and placed.
TEST_F(DynamicWorldCanvasTest, AFarElementSleepsUntilTheCameraJumpsNextToItAndShowsInThatFrame) {
    auto& point = Point("Point", Vector3(0.0f, 0.0f, 500.0f));
    RectTransform& element = Widget("Bar");
    overlay->AddTarget(point.GetTransform(), element);
    // The point is 500 away, so this step hides the element and puts its entry to sleep.
    Step();
    EXPECT_FALSE(element.GetGameObject().ActiveSelf());
    element.GetGameObject().SetActive(true);
    Step(30);
    EXPECT_TRUE(element.GetGameObject().ActiveSelf()) << "a sleeping element is not touched";

    // Takes back the showing by hand. The sleeping entry would not hide the element, and the first
    // row expects it hidden.
    element.GetGameObject().SetActive(false);
    const struct {
        float cameraZ;
        // With the point at z 500 the distances are 62, 50, 500 and 60, so the last row lands
        // exactly on the limit.
        bool shown;
    } rows[] = {{438.0f, false}, {450.0f, true}, {0.0f, false}, {440.0f, true}};
    for (const auto& row : rows) {
        camera->GetTransform().SetPosition(Vector3(0.0f, 0.0f, row.cameraZ));
        Step();
        EXPECT_EQ(element.GetGameObject().ActiveSelf(), row.shown) << "camera at z " << row.cameraZ;
        if (row.shown) {
            ExpectPlacedOver(element, point.GetTransform().Position());
        }
    }
}

// Points closing in on the camera, or the camera on them, at speeds up to the assumed bound:
// each element shows in the frame its point comes within MaxDistance, never a frame later,
// because a sleeping entry is checked again before its point can have crossed the line.
TEST_F(DynamicWorldCanvasTest, AnElementClosingInShowsInTheFrameItsPointComesWithinReach) {
    // The rows move the point alone, both at once, the point at the assumed bound, and the camera
    // alone at high speed.
    const struct {
        float pointSpeed;   // world units per second towards the camera
        float cameraSpeed;  // and the camera's towards the point
    } rows[] = {{3.5f, 0.0f}, {5.0f, 3.0f}, {DynamicWorldCanvas::MaxTargetSpeed, 0.0f}, {0.0f, 400.0f}};
    for (const auto& row : rows) {
        camera->GetTransform().SetPosition(Vector3(0.0f));
        auto& point = Point("Walker", Vector3(3.0f, 0.0f, 150.0f));
        RectTransform& element = Widget("Bar");
        overlay->AddTarget(point.GetTransform(), element);
        int shownFrames = 0;
        // The slowest row needs the most frames: about 90 units at 3.5 a second take some 26 s, or
        // around 1550 frames at 60 a second, well inside the 2400. Three shown frames end a row
        // early.
        for (int frame = 0; frame < 2400 && shownFrames < 3; ++frame) {
            point.GetTransform().SetPosition(point.GetTransform().Position() -
                                             Vector3(0.0f, 0.0f, row.pointSpeed * Frame));
            camera->GetTransform().SetPosition(camera->GetTransform().Position() +
                                               Vector3(0.0f, 0.0f, row.cameraSpeed * Frame));
            Step();
            // Measured after the step but from positions set before it, so this is the distance
            // the late step itself saw.
            const float distance =
                glm::distance(point.GetTransform().Position(), camera->GetTransform().Position());
            // Compared in both directions, so showing a frame too early fails as well as a frame
            // too late. The assertion stops at the first mismatch instead of repeating it for
            // every later frame.
            ASSERT_EQ(element.GetGameObject().ActiveSelf(), distance <= DynamicWorldCanvas::MaxDistance)
                << "point at " << row.pointSpeed << "/s, camera at " << row.cameraSpeed << "/s, frame "
                << frame << ", " << distance << " away";
            shownFrames += element.GetGameObject().ActiveSelf() ? 1 : 0;
        }
        EXPECT_EQ(shownFrames, 3) << "point at " << row.pointSpeed << "/s never came within reach";
        // The next row makes its own point and widget, and this row's entry must not stay in the
        // list beside them.
        overlay->RemoveTarget(point.GetTransform());
    }
}

// A respawned unit's bar comes back through a fresh entry: checked in the next late step, even
// while the old one for the same point still slept.
TEST_F(DynamicWorldCanvasTest, AFreshEntryIsCheckedAtOnceWhileOthersSleep) {
    auto& point = Point("Point", Vector3(0.0f, 0.0f, 400.0f));
    auto& other = Point("Other", Vector3(0.0f, 0.0f, 300.0f));
    RectTransform& element = Widget("Bar");
    RectTransform& sleeper = Widget("Sleeper");
    overlay->AddTarget(point.GetTransform(), element);
    overlay->AddTarget(other.GetTransform(), sleeper);
    Step(2);
    ASSERT_FALSE(element.GetGameObject().ActiveSelf());

    // The point comes near while its old entry sleeps. Removing and adding it again gives an entry
    // with no wait left over, so one step is enough to show the element.
    point.GetTransform().SetPosition(Vector3(1.0f, 0.0f, 12.0f));
    overlay->RemoveTarget(point.GetTransform());
    overlay->AddTarget(point.GetTransform(), element);
    Step();
    EXPECT_TRUE(element.GetGameObject().ActiveSelf());
    ExpectPlacedOver(element, point.GetTransform().Position());
    EXPECT_FALSE(sleeper.GetGameObject().ActiveSelf());
    // The old entry was replaced, not joined by a second one for the same point.
    EXPECT_EQ(overlay->Targets().size(), 2u);
}

TEST_F(DynamicWorldCanvasTest, SetPositionPlacesWithoutTheDistanceTestOrActivating) {
    RectTransform& element = Widget("Bar");
    element.GetGameObject().SetActive(false);
    // At 500 units the late step would hide an element; this direct call only sets the position
    // and leaves the active state to the caller.
    overlay->SetPosition(element, Vector3(0.0f, 0.0f, 500.0f));
    EXPECT_FALSE(element.GetGameObject().ActiveSelf());
    ExpectPlacedOver(element, Vector3(0.0f, 0.0f, 500.0f));
}

TEST_F(DynamicWorldCanvasTest, RemoveTargetDropsEveryEntryOfThatTransformAndNoOther) {
    auto& a = Point("A", Vector3(0.0f, 0.0f, 5.0f));
    auto& b = Point("B", Vector3(1.0f, 0.0f, 5.0f));
    auto& stranger = Point("Stranger", Vector3(0.0f));
    overlay->AddTarget(a.GetTransform(), Widget("A1"));
    overlay->AddTarget(b.GetTransform(), Widget("B1"));
    // A second entry for the same point, with another point's entry between the two, so removal
    // must go through the whole list and not stop at the first match.
    overlay->AddTarget(a.GetTransform(), Widget("A2"));

    // Removing a transform that was never added changes nothing.
    overlay->RemoveTarget(stranger.GetTransform());
    EXPECT_EQ(overlay->Targets().size(), 3u);
    overlay->RemoveTarget(a.GetTransform());
    ASSERT_EQ(overlay->Targets().size(), 1u);
    EXPECT_EQ(overlay->Targets()[0].target.Get(), &b.GetTransform());
    overlay->ClearAll();
    EXPECT_TRUE(overlay->Targets().empty());
}

// Near, the destruction is carried out at the end of the frame, after the late step; far, the
// entries sleep and stay in the list, gone or not. RemoveTarget finds them either way.
TEST_F(DynamicWorldCanvasTest, RemovingAnAbsentTransformDropsTheEntriesWhosePointWasDestroyed) {
    // In the near row the one step after Destroy still sees the point alive, so its entry is kept.
    // In the other row the step before puts both entries to sleep, and two further steps leave
    // them there.
    const struct {
        const char* name;
        float goneZ, keptZ;
        int stepsBefore, stepsAfter;  // around the destruction
    } rows[] = {
        {"near", 5.0f, 6.0f, 0, 1},
        {"sleeping", 310.0f, 300.0f, 1, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto& gone = Point("Gone", Vector3(0.0f, 0.0f, row.goneZ));
        auto& kept = Point("Kept", Vector3(0.0f, 0.0f, row.keptZ));
        overlay->AddTarget(gone.GetTransform(), Widget("G"));
        overlay->AddTarget(kept.GetTransform(), Widget("K"));
        Step(row.stepsBefore);
        scene.Destroy(gone);
        Step(row.stepsAfter);

        ASSERT_EQ(overlay->Targets().size(), 2u);
        // A Ref to a destroyed transform compares like an empty one, so an empty Ref picks out the
        // entries whose point is gone and leaves the living one.
        overlay->RemoveTarget(Ref<Transform>());
        ASSERT_EQ(overlay->Targets().size(), 1u);
        EXPECT_EQ(overlay->Targets()[0].target.Get(), &kept.GetTransform());
        overlay->RemoveTarget(kept.GetTransform());
        EXPECT_TRUE(overlay->Targets().empty());
    }
}

TEST_F(DynamicWorldCanvasTest, EntriesWhosePointOrWidgetIsGoneAreDroppedQuietly) {
    auto& point = Point("P", Vector3(0.0f, 0.0f, 5.0f));
    auto& orphanPoint = Point("Q", Vector3(0.0f, 0.0f, 7.0f));
    RectTransform& widget = Widget("W");
    RectTransform& kept = Widget("Kept");
    overlay->AddTarget(point.GetTransform(), widget);
    overlay->AddTarget(orphanPoint.GetTransform(), kept);
    // An entry without a point from the start must go the same way as one that lost it.
    overlay->AddTarget(Ref<Transform>(), Widget("NeverSet"));
    scene.Destroy(widget.GetGameObject());
    scene.Destroy(orphanPoint);

    Log::Capture log;
    // The destroyed objects last until the end of the first step, so it takes the second one to
    // find them gone and drop their entries.
    Step(2);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(overlay->Targets().empty());
}

TEST_F(DynamicWorldCanvasTest, CreateNewOfATemplateWithoutTheWidgetFailsAndLeavesNothing) {
    auto plain = std::make_shared<const Template>(
        "Plain", [](GameObject& root) { root.AddComponent<RectTransform>(); });
    const std::size_t before = scene.ObjectCount();
    // The inner catch checks the message, then throws on so that EXPECT_THROW can check the type.
    EXPECT_THROW(
        {
            try {
                overlay->CreateNew<UnitDamageView>(plain);
            } catch (const std::logic_error& e) {
                EXPECT_STREQ(e.what(), "the widget template 'Plain' has no UnitDamageView component");
                throw;
            }
        },
        std::logic_error);
    // Destruction is carried out at the end of a frame, so the objects are counted after one more
    // step.
    Step();
    EXPECT_EQ(scene.ObjectCount(), before);
}

TEST_F(DynamicWorldCanvasTest, ARewardTextFloatsFiveUnitsAheadOfTheUnitForTwoSeconds) {
    overlay->template_ = DamageNumberLayout::Number();
    player->GetTransform().SetPosition(Vector3(1.0f, 0.0f, 10.0f));
    overlay->CreateReward(*player, "<color=green>+5");

    ASSERT_EQ(overlay->Targets().size(), 1u);
    auto* anchor = overlay->Targets()[0].target.Get();
    auto* view = overlay->Targets()[0].uiElement->GetGameObject().GetComponent<UnitDamageView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(anchor->GetGameObject().Name(), "RewardViewAnchor");
    // The unit's z of 10 plus 5; x and y are the unit's own.
    EXPECT_EQ(anchor->Position(), Vector3(1.0f, 0.0f, 15.0f));
    EXPECT_EQ(view->field->text, "<color=green>+5");
    // The green comes from the tag in the text, while the field's own colour stays at all ones.
    EXPECT_EQ(view->field->color, Vector4(1.0f));
    EXPECT_FLOAT_EQ(view->Timer(), 2.0f);

    // A Ref turns false once its object is destroyed, whereas the raw pointers above must not be
    // used after that.
    Ref<UnitDamageView> viewRef(view);
    Ref<Transform> anchorRef(anchor);
    // Two seconds are about 120 frames: at 118 the view is still there, at 122 it is gone. Its
    // anchor outlives it and is gone another 60 frames later.
    Step(118);
    EXPECT_TRUE(viewRef);
    Step(4);
    EXPECT_FALSE(viewRef);
    EXPECT_TRUE(anchorRef);
    Step(60);
    EXPECT_FALSE(anchorRef);
}

}  // namespace
