#include "Engine/Scene/Math.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Engine::Scene;

namespace {

// A level look turns about the world's up only: forward lands on the direction, up stays up, and of
// the two opposite quaternions the one whose larger part is positive comes back.
TEST(LookRotation, ALevelLookTurnsForwardOntoTheDirectionAboutUpOnly) {
    for (const Vector3 direction :
         {Vector3(0, 0, 1), Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(-1, 0, 0), Vector3(3, 0, -4),
          Vector3(-3, 0, 4), Vector3(-2, 0, -0.001f), Vector3(1e-4f, 0, -5)}) {
        SCOPED_TRACE(testing::Message() << direction.x << ", " << direction.z);
        const Quaternion q = LookRotation(direction);
        const Vector3 forward = q * Vector3(0, 0, 1);
        const Vector3 expected = glm::normalize(direction);
        EXPECT_NEAR(forward.x, expected.x, 1e-5f);
        EXPECT_NEAR(forward.y, 0.0f, 1e-5f);
        EXPECT_NEAR(forward.z, expected.z, 1e-5f);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(q.x, 0.0f);
        EXPECT_FLOAT_EQ(q.z, 0.0f);
        EXPECT_GE(std::max(q.w, q.y), std::fabs(std::min(q.w, q.y)));
        // The same turn as the tilted look's matrix gives, when the tilt is next to nothing.
        const Quaternion tilted = LookRotation(direction + Vector3(0, 1e-6f, 0));
        EXPECT_NEAR(std::fabs(glm::dot(q, tilted)), 1.0f, 1e-5f);
    }
}

}  // namespace
