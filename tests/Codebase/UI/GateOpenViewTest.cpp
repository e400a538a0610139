/*
 * Follows one gate fly-over from start to finish and counts the frames in which the label is
 * enabled. The label starts hidden, is switched by scene steps alone, and must be hidden again
 * once the camera stops showing the gate.
 */
#include "Codebase/UI/GateOpenView.h"

#include <gtest/gtest.h>

#include "Codebase/Camera/CameraFollowSystem.h"
#include "Codebase/UI/HudLayout.h"
#include "HudFixture.h"

using namespace Engine::Scene;
using Codebase::Camera::CameraFollowSystem;
using Codebase::UI::GateOpenView;
using Codebase::UI::HudLayout;

namespace {

class GateOpenViewTest : public HudTest::HudFixture {};

TEST_F(GateOpenViewTest, TheLabelShowsExactlyWhileTheCameraShowsAGate) {
    auto& rig = scene.CreateObject("Rig").AddComponent<CameraFollowSystem>();
    rig.cam = camera;
    rig.settings = {10.0f, 30.0f, 0.0f, 0.0f};
    auto& view = scene.InstantiateAs<GateOpenView>(*HudLayout::GateOpenLabel(), &overlay->GetTransform());
    Step();
    EXPECT_FALSE(view.text->enabled);

    rig.Follow(Vector3(20.0f, 0.0f, 20.0f));
    // The label reads the camera in the per-frame step; the fly-over ends in the routines after it.
    int shownFrames = 0;
    for (int frame = 0; frame < 180; ++frame) {
        Step();
        shownFrames += view.text->enabled ? 1 : 0;
    }
    // The loop runs 180 frames, about 60 more than the label is due, so the checks below look well
    // after the fly-over.
    EXPECT_NEAR(shownFrames, 120, 2);
    EXPECT_FALSE(rig.IsShowingGate());
    EXPECT_FALSE(view.text->enabled);
}

}  // namespace
