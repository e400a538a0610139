/*
 * Checks the camera's mapping between world and screen against positions that can be worked out by
 * hand, and which camera counts as a scene's main one. Screen positions are pixels from the bottom
 * left, with the distance ahead of the camera as z. The size in Screen sets the aspect ratio, so
 * the fixture fixes it before a test and resets it afterwards.
 */
#include "Engine/Render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Render/Screen.h"
#include "Engine/Scene/Scene.h"

using namespace Engine::Render;
using Engine::Scene::GameObject;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { Screen::SetSize(500, 1000); }
    void TearDown() override { Screen::Reset(); }

    // A 90-degree camera, so a point as far to the side as it is ahead lands on the screen's edge.
    Camera& MakeCamera(Vector3 position, Vector3 lookAt) {
        GameObject& obj = scene.CreateObject("Camera");
        // The position comes first, since LookAt turns the object from where it stands at that
        // moment.
        obj.GetTransform().SetPosition(position);
        obj.GetTransform().LookAt(lookAt);
        Camera& cam = obj.AddComponent<Camera>();
        cam.fieldOfView = 90.0f;
        return cam;
    }

    Engine::Scene::Scene scene;
};

struct ProjectionCase {
    const char* what;
    Vector3 world;
    Vector3 screen;
};

// At 90 degrees half the view's height equals the distance. The last point is 20 ahead and 10 up,
// half of the way from centre to edge: 500 + 0.5 * 500 = 750.
TEST_F(CameraTest, WorldToScreenPointPutsKnownPointsWhereThePerspectiveSays) {
    const Camera& cam = MakeCamera(Vector3(0, 0, -10), Vector3(0, 0, 0));
    // The screen is 500 x 1000, so the horizontal half-angle spans half as far as the vertical one.
    const ProjectionCase cases[] = {
        {"straight ahead", {0, 0, 0}, {250, 500, 10}},
        {"top edge", {0, 10, 0}, {250, 1000, 10}},
        {"bottom edge", {0, -10, 0}, {250, 0, 10}},
        {"right is +x", {5, 0, 0}, {500, 500, 10}},
        {"left is -x", {-5, 0, 0}, {0, 500, 10}},
        {"twice as far, half as high", {0, 10, 10}, {250, 750, 20}},
    };
    for (const auto& c : cases) {
        const Vector3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-2f) << c.what;
        EXPECT_NEAR(s.y, c.screen.y, 1e-2f) << c.what;
        EXPECT_NEAR(s.z, c.screen.z, 1e-4f) << c.what;
    }
}

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth) {
    const Camera& cam = MakeCamera(Vector3(0, 0, -10), Vector3(0, 0, 0));
    EXPECT_NEAR(cam.WorldToScreenPoint(Vector3(0, 0, -20)).z, -10.0f, 1e-4f);
    EXPECT_NEAR(cam.WorldToScreenPoint(Vector3(3, 4, -11)).z, -1.0f, 1e-4f);
    // This point lies in the camera's own plane, at depth 0, where a plain perspective divide
    // would divide by zero.
    const Vector3 inPlane = cam.WorldToScreenPoint(Vector3(1, 0, -10));
    EXPECT_TRUE(std::isfinite(inPlane.x) && std::isfinite(inPlane.y));
}

TEST_F(CameraTest, ATurnedCameraProjectsAlongItsOwnAxes) {
    // Looking along +x, the camera's right is -z.
    const Camera& cam = MakeCamera(Vector3(0, 0, 0), Vector3(1, 0, 0));
    const Vector3 ahead = cam.WorldToScreenPoint(Vector3(10, 0, 0));
    EXPECT_NEAR(ahead.x, 250.0f, 1e-2f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    // Five to the right at a distance of 10. Half the view's width there is 10 * 500 / 1000 = 5,
    // so the point lands on the right edge.
    EXPECT_NEAR(cam.WorldToScreenPoint(Vector3(10, 0, -5)).x, 500.0f, 1e-2f);

    // A camera behind and above looking down: the point it looks at is the centre.
    const Camera& rig = MakeCamera(Vector3(0, 5, 8.66f), Vector3(0, 0, 0));
    const Vector3 target = rig.WorldToScreenPoint(Vector3(0, 0, 0));
    EXPECT_NEAR(target.x, 250.0f, 1e-2f);
    EXPECT_NEAR(target.y, 500.0f, 1e-2f);
    EXPECT_NEAR(target.z, 10.0f, 1e-2f);
}

// Projects a point to the screen and back. The ray does not know the depth, so the test asks that
// the point lies on it, not that the point is returned.
TEST_F(CameraTest, ScreenPointToRayPassesThroughThePointItCameFrom) {
    const Camera& cam = MakeCamera(Vector3(2, 7, -4), Vector3(-1, 0, 6));
    for (const Vector3 world : {Vector3(-1, 0, 6), Vector3(3, 1, 5), Vector3(-4, 2, 9)}) {
        const Vector3 s = cam.WorldToScreenPoint(world);
        const Ray ray = cam.ScreenPointToRay(Vector2(s));
        const Vector3 toPoint = world - ray.origin;
        // The cross product vanishes for parallel directions but also for opposite ones; the dot
        // product below rules out a ray pointing away.
        EXPECT_NEAR(glm::length(glm::cross(ray.direction, glm::normalize(toPoint))), 0.0f, 1e-4f);
        EXPECT_GT(glm::dot(ray.direction, toPoint), 0.0f);
    }
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraMarkedMain) {
    EXPECT_EQ(Camera::Main(scene), nullptr);
    Camera& side = MakeCamera(Vector3(0), Vector3(1, 0, 0));
    EXPECT_EQ(Camera::Main(scene), nullptr) << "a camera not marked main is never the main one";
    Camera& first = MakeCamera(Vector3(0), Vector3(0, 0, 1));
    Camera& second = MakeCamera(Vector3(0), Vector3(0, 0, 1));
    first.isMain = true;
    second.isMain = true;
    EXPECT_EQ(Camera::Main(scene), &first);
    // An inactive camera is passed over even though it is marked main and comes first.
    first.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(scene), &second);
    scene.Destroy(second.GetGameObject());
    EXPECT_EQ(Camera::Main(scene), nullptr) << "a camera being destroyed no longer counts";
    // The step completes the destruction of the second camera. Reactivating the first then makes
    // it the main one again.
    scene.Step(0.1f);
    first.GetGameObject().SetActive(true);
    EXPECT_EQ(Camera::Main(scene), &first);
    (void)side;

    Engine::Scene::Scene other;
    Camera& theirs = other.CreateObject("theirs").AddComponent<Camera>();
    theirs.isMain = true;
    EXPECT_EQ(Camera::Main(other), &theirs);
    EXPECT_EQ(Camera::Main(scene), &first) << "another scene's cameras are never this one's";
    // Three cameras were made here and one destroyed, which leaves side and first.
    EXPECT_EQ(scene.All<Camera>().size(), 2u);
}

}  // namespace
