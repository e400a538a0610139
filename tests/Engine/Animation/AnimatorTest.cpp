/*
 * Drives an animator's named flags while setting the global clock by hand, to show that the time
 * of change moves only when a flag's value really changes.
 */
#include "Engine/Animation/Animator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "Engine/Scene/Scene.h"

using Engine::Animation::Animator;
using Engine::Scene::Time;

TEST(Animator, FlagsReadFalseUntilSetAndRememberWhenTheyLastChanged) {
    Time::Reset();
    Engine::Scene::Scene scene;
    auto& animator = scene.CreateObject("Enemy").AddComponent<Animator>();
    EXPECT_FALSE(animator.GetBool("isWalking"));
    // An infinite time marks a flag that has never changed.
    EXPECT_TRUE(std::isinf(animator.ChangedAt("isWalking")));

    Time::time = 1.0f;
    animator.SetBool("isWalking", false);
    EXPECT_TRUE(std::isinf(animator.ChangedAt("isWalking"))) << "false to false is no change";
    Time::time = 2.0f;
    animator.SetBool("isWalking", true);
    Time::time = 3.0f;
    animator.SetBool("isWalking", true);
    EXPECT_TRUE(animator.GetBool("isWalking"));
    EXPECT_EQ(animator.ChangedAt("isWalking"), 2.0f) << "setting the same value again keeps the time";
    animator.SetBool("isAttacking", true);
    EXPECT_EQ(animator.ChangedAt("isAttacking"), 3.0f);
    EXPECT_TRUE(animator.GetBool("isWalking")) << "flags are independent";
    // The clock is shared by the whole process, so it is put back for later tests.
    Time::Reset();
}
