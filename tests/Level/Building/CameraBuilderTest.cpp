/*
 * Checks where the camera builder puts a camera around a target at the origin, for three headings.
 */
#include "Level/Building/CameraBuilder.h"

#include <gtest/gtest.h>

#include "Codebase/Camera/CameraSettings.h"

namespace {

using Engine::Scene::Vector3;

TEST(CameraBuilder, PlacesTheCameraByDistanceElevationAndHeading) {
    struct Row {
        float yaw;
        Vector3 expected;
    };
    // At distance 10 and 30 degrees, the height is 10 * sin 30 = 5 and the ground distance 10 *
    // cos 30 = 8.66; yaw 90 turns that from +z to +x.
    for (const Row& row : {Row{0.0f, Vector3(0.0f, 5.0f, 8.66f)}, Row{90.0f, Vector3(8.66f, 5.0f, 0.0f)},
                           Row{180.0f, Vector3(0.0f, 5.0f, -8.66f)}}) {
        Codebase::Camera::CameraSettings camera;
        camera.Distance = 10.0f;
        camera.AngleOfAttack = 30.0f;
        camera.Yaw = row.yaw;
        const Vector3 at = Level::Building::CameraBuilder::Position(camera, Vector3(0.0f));
        EXPECT_NEAR(glm::distance(at, row.expected), 0.0f, 0.01f) << "yaw " << row.yaw;
    }
}

}  // namespace
