#include "Engine/Platform/Gamepad.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Platform::Gamepad;
using Engine::Scene::Vector2;

namespace {

TEST(Gamepad, TheLeftStickSteersUpwardsPositiveWithARestingDeadZone) {
    const struct {
        float x, y;  // as the controller reports: y downwards
        Vector2 expected;
    } rows[] = {
        {0.0f, 0.0f, {0.0f, 0.0f}},
        {0.15f, -0.1f, {0.0f, 0.0f}},  // a resting stick's drift
        {0.0f, -1.0f, {0.0f, 1.0f}},
        {1.0f, 0.0f, {1.0f, 0.0f}},
        {-0.6f, 0.0f, {-0.5f, 0.0f}},                       // past the dead zone the push rises from zero
        {1.0f, 1.0f, {std::sqrt(0.5f), -std::sqrt(0.5f)}},  // a corner is no faster than an edge
        {3.0f, 0.0f, {1.0f, 0.0f}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.x << "," << r.y);
        Gamepad::SetAxis(Gamepad::Axis::LeftX, r.x);
        Gamepad::SetAxis(Gamepad::Axis::LeftY, r.y);
        const Vector2 v = Gamepad::MoveVector();
        EXPECT_NEAR(v.x, r.expected.x, 1e-5f);
        EXPECT_NEAR(v.y, r.expected.y, 1e-5f);
    }
    Gamepad::ReleaseAll();
    EXPECT_EQ(Gamepad::MoveVector(), Vector2(0.0f));
}

}  // namespace
