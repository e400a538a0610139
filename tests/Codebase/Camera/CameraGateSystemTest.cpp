/*
 * Exercises a rig that, on Follow, makes a second camera from a template, slides it from the rig
 * to a point within a second, holds it there for another and then removes it. The fixture steps
 * once so that the rig is running before Follow is called, and GateCamera looks the instance up by
 * name after the steps, since it may be gone by then.
 */
#include "Codebase/Camera/CameraGateSystem.h"

#include <gtest/gtest.h>

#include <memory>

#include "Codebase/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

using namespace Engine::Scene;
using Codebase::Camera::CameraGateSystem;
using Codebase::Core::World;

namespace {

// A main camera and the gate rig at (0, 10, 0), whose template camera looks down at 60 degrees.
class CameraGateSystemTest : public ::testing::Test {
protected:
    static constexpr float Dt = 0.02f;

    void SetUp() override {
        World::Clear();
        Time::Reset();
        scene.Load([this](Scene& s) {
            s.CreateObject("Main Camera").AddComponent<Engine::Render::Camera>().isMain = true;
            auto& rigObject = s.CreateObject("Rig");
            rigObject.GetTransform().SetPosition(Vector3(0, 10, 0));
            rig = &rigObject.AddComponent<CameraGateSystem>();
            // The template's own position (5, 5, 5) differs from the rig's, so a slide that starts
            // at (0, 10, 0) shows that the rig placed the instance. Its rotation, in contrast, has
            // to survive.
            rig->cameraTemplate = std::make_shared<Template>(
                "GateCamera",
                [](GameObject& root) { root.AddComponent<Engine::Render::Camera>().depth = 2.0f; },
                Vector3(5, 5, 5), authored);
        });
        scene.Step(Dt);
    }
    void TearDown() override { World::Clear(); }

    // Returns null in two cases: no such object, or an object without a camera. The last test
    // tells them apart with scene.Find.
    Engine::Render::Camera* GateCamera() const {
        GameObject* obj = scene.Find("GateCamera");
        return obj != nullptr ? obj->GetComponent<Engine::Render::Camera>() : nullptr;
    }

    const Quaternion authored = EulerDegrees(60.0f, 0.0f, 0.0f);
    Scene scene;
    CameraGateSystem* rig = nullptr;
};

TEST_F(CameraGateSystemTest, ASlideStartsAtTheRigReachesThePointInASecondAndIsRemovedASecondLater) {
    EXPECT_EQ(World::Get<CameraGateSystem>(), rig);
    const Vector3 start(0, 10, 0);
    const Vector3 target(10, 10, 0);
    rig->Follow(target);
    // The instance must exist as soon as Follow returns, before any step.
    Engine::Render::Camera* camera = GateCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->depth, 3.0f) << "one above its own depth, over the main camera";
    EXPECT_EQ(camera->GetTransform().Position(), start);

    struct Row {
        int frames;  // after Follow, of 0.02 s each
        bool exists;
        Vector3 at;
    };
    // Frames are counted from Follow. The later rows stay clear of the exact ends of the phases,
    // 51 frames being 1.02 s, 95 being 1.9 s and 105 being 2.1 s, so rounding in the summed time
    // cannot decide the result.
    const Row rows[] = {
        {25, true, {5, 10, 0}},  // 0.5 s: halfway
        {51, true, target},      // 1 s: at the point
        {95, true, target},      // held there
        {105, false, target},    // 2 s: gone
    };
    int done = 0;
    for (const Row& row : rows) {
        // The count carries on from row to row, so all rows watch one and the same slide.
        for (; done < row.frames; ++done) {
            scene.Step(Dt);
        }
        camera = GateCamera();
        ASSERT_EQ(camera != nullptr, row.exists) << row.frames << " frames";
        if (camera != nullptr) {
            // The camera covers 10 units in a second, or 0.2 in a frame; the tolerance forgives
            // being one frame off.
            EXPECT_NEAR(glm::distance(camera->GetTransform().Position(), row.at), 0.0f, 0.25f)
                << row.frames << " frames";
            EXPECT_EQ(camera->GetTransform().Rotation(), authored) << "keeps the rotation authored on it";
        }
    }
}

TEST_F(CameraGateSystemTest, ATemplateWithoutACameraEndsTheSlideAndLeavesItsInstance) {
    rig->cameraTemplate = std::make_shared<Template>("GateCamera", [](GameObject&) {});
    rig->Follow(Vector3(10, 10, 0));
    scene.Step(Dt);
    // One step of three seconds outlasts the whole slide, so an instance still present afterwards
    // was not removed by it.
    scene.Step(3.0f);
    ASSERT_NE(scene.Find("GateCamera"), nullptr);
    EXPECT_EQ(GateCamera(), nullptr);
}

}  // namespace
