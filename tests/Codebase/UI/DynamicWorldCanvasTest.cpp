#include "Codebase/UI/DynamicWorldCanvas.h"

#include <gtest/gtest.h>

#include "Codebase/UI/HudTemplates.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Engine/Scene/Log.h"
#include "HudFixture.h"

using namespace Engine::Scene;
using Codebase::UI::DynamicWorldCanvas;
using Codebase::UI::HudTemplates;
using Codebase::UI::UnitDamageView;
using Engine::UI::RectTransform;

namespace {

class DynamicWorldCanvasTest : public HudTest::HudFixture {
protected:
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
    element.GetTransform().SetPosition(Vector3(-5.0f, -5.0f, 0.0f));
    overlay->AddTarget(point.GetTransform(), element);
    EXPECT_EQ(element.GetTransform().Position(), Vector3(-5.0f, -5.0f, 0.0f));
    Step();
    ExpectPlacedOver(element, point.GetTransform().Position());
}

TEST_F(DynamicWorldCanvasTest, SetPositionPlacesWithoutTheDistanceTestOrActivating) {
    RectTransform& element = Widget("Bar");
    element.GetGameObject().SetActive(false);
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
    overlay->AddTarget(a.GetTransform(), Widget("A2"));

    overlay->RemoveTarget(stranger.GetTransform());
    EXPECT_EQ(overlay->Targets().size(), 3u);
    overlay->RemoveTarget(a.GetTransform());
    ASSERT_EQ(overlay->Targets().size(), 1u);
    EXPECT_EQ(overlay->Targets()[0].target.Get(), &b.GetTransform());
    overlay->ClearAll();
    EXPECT_TRUE(overlay->Targets().empty());
}

TEST_F(DynamicWorldCanvasTest, RemovingAnAbsentTransformDropsTheEntriesWhosePointWasDestroyed) {
    auto& gone = Point("Gone", Vector3(0.0f, 0.0f, 5.0f));
    auto& kept = Point("Kept", Vector3(0.0f, 0.0f, 6.0f));
    overlay->AddTarget(gone.GetTransform(), Widget("G"));
    overlay->AddTarget(kept.GetTransform(), Widget("K"));
    scene.Destroy(gone);
    Step();  // the destruction is carried out at the end of the frame, after the late step

    ASSERT_EQ(overlay->Targets().size(), 2u);
    overlay->RemoveTarget(Ref<Transform>());
    ASSERT_EQ(overlay->Targets().size(), 1u);
    EXPECT_EQ(overlay->Targets()[0].target.Get(), &kept.GetTransform());
}

TEST_F(DynamicWorldCanvasTest, EntriesWhosePointOrWidgetIsGoneAreDroppedQuietly) {
    auto& point = Point("P", Vector3(0.0f, 0.0f, 5.0f));
    auto& orphanPoint = Point("Q", Vector3(0.0f, 0.0f, 7.0f));
    RectTransform& widget = Widget("W");
    RectTransform& kept = Widget("Kept");
    overlay->AddTarget(point.GetTransform(), widget);
    overlay->AddTarget(orphanPoint.GetTransform(), kept);
    overlay->AddTarget(Ref<Transform>(), Widget("NeverSet"));
    scene.Destroy(widget.GetGameObject());
    scene.Destroy(orphanPoint);

    Log::Capture log;
    Step(2);
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_TRUE(overlay->Targets().empty());
}

TEST_F(DynamicWorldCanvasTest, CreateNewOfATemplateWithoutTheWidgetFailsAndLeavesNothing) {
    auto plain = std::make_shared<const Template>(
        "Plain", [](GameObject& root) { root.AddComponent<RectTransform>(); });
    const std::size_t before = scene.ObjectCount();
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
    Step();
    EXPECT_EQ(scene.ObjectCount(), before);
}

TEST_F(DynamicWorldCanvasTest, ARewardTextFloatsFiveUnitsAheadOfTheUnitForTwoSeconds) {
    overlay->template_ = HudTemplates::DamageNumber();
    player->GetTransform().SetPosition(Vector3(1.0f, 0.0f, 10.0f));
    overlay->CreateReward(*player, "<color=green>+5");

    ASSERT_EQ(overlay->Targets().size(), 1u);
    auto* anchor = overlay->Targets()[0].target.Get();
    auto* view = overlay->Targets()[0].uiElement->GetGameObject().GetComponent<UnitDamageView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(anchor->GetGameObject().Name(), "RewardViewAnchor");
    EXPECT_EQ(anchor->Position(), Vector3(1.0f, 0.0f, 15.0f));
    EXPECT_EQ(view->field->text, "<color=green>+5");
    EXPECT_EQ(view->field->color, Vector4(1.0f));
    EXPECT_FLOAT_EQ(view->Timer(), 2.0f);

    Ref<UnitDamageView> viewRef(view);
    Ref<Transform> anchorRef(anchor);
    Step(118);
    EXPECT_TRUE(viewRef);
    Step(4);
    EXPECT_FALSE(viewRef);
    EXPECT_TRUE(anchorRef);
    Step(60);
    EXPECT_FALSE(anchorRef);
}

}  // namespace
