/*
 * Holds sets of keys in the static Keyboard and checks the steering vector they add up to.
 * Opposite keys cancel, and the result has length 1 or 0.
 */
#include "Engine/Platform/Keyboard.h"

#include <gtest/gtest.h>

#include <initializer_list>

using Engine::Platform::Keyboard;
using Key = Engine::Platform::Keyboard::Key;
using Engine::Scene::Vector2;

// W and D add up to (1, 1), of length 1.414; scaled to length 1 that is (0.707, 0.707), the d
// below.
TEST(Keyboard, MovementKeysMakeAUnitOrZeroSteeringVector) {
    const float d = 0.70710678f;
    const struct {
        std::initializer_list<Key> held;
        Vector2 expected;
    } cases[] = {
        {{}, {0, 0}},
        {{Key::W}, {0, 1}},
        {{Key::Down}, {0, -1}},
        {{Key::A}, {-1, 0}},
        {{Key::Right}, {1, 0}},
        {{Key::W, Key::D}, {d, d}},
        {{Key::Up, Key::Left}, {-d, d}},
        {{Key::W, Key::S}, {0, 0}},
        {{Key::W, Key::Up}, {0, 1}},  // the same direction twice is still length 1
        {{Key::A, Key::D, Key::S}, {0, -1}},
    };
    for (const auto& c : cases) {
        // Key state is static, so keys of the previous case would otherwise still count.
        Keyboard::ReleaseAll();
        for (const Key k : c.held) {
            Keyboard::SetKey(k, true);
        }
        const Vector2 v = Keyboard::MoveVector();
        EXPECT_NEAR(v.x, c.expected.x, 1e-5f) << "case with " << c.held.size() << " keys";
        EXPECT_NEAR(v.y, c.expected.y, 1e-5f) << "case with " << c.held.size() << " keys";
    }
    // The last case left A, D and S held. A and D cancel, and releasing Up, which was not down,
    // changes nothing.
    Keyboard::SetKey(Key::W, true);
    Keyboard::SetKey(Key::W, false);
    Keyboard::SetKey(Key::Up, false);
    EXPECT_EQ(Keyboard::MoveVector(), Vector2(0, -1)) << "S of the last case is still held";
    Keyboard::ReleaseAll();
    EXPECT_EQ(Keyboard::MoveVector(), Vector2(0, 0));
}
