/*
 * Exercises a pool that recycles scene objects by component type. Despawn switches an instance off
 * and queues it; Spawn takes the oldest queued instance, and only with an empty queue builds one
 * from the template. The tests follow instances by address through that cycle and check where they
 * are placed, when they wake and which errors a destroyed instance, a missing template or scene,
 * or an unsuitable template raises.
 */
#include "Codebase/Utilities/ObjectPool/ObjectPool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

using namespace Engine::Scene;
using Tarnwick::Utilities::ObjectPool;
using Tarnwick::Utilities::PoolInstance;

namespace {

// Remembers where it stood each time it woke up.
class Enemy : public Component {
public:
    // Recording the position at activation shows whether the pool moved the object before
    // switching it on, which a check after Spawn could not tell.
    void OnEnable() override { wokeAt.push_back(GetTransform().Position()); }
    std::vector<Vector3> wokeAt;
};

// Gives each test an empty pool, a template whose root carries the pooled component, and two
// possible parents.
class PoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        scene.Load([this](Scene& s) {
            left = &s.CreateObject("left").GetTransform();
            right = &s.CreateObject("right").GetTransform();
        });
    }

    Scene scene;
    Template enemy{"enemy", [](GameObject& root) { root.AddComponent<Enemy>(); }};
    Transform* left = nullptr;
    Transform* right = nullptr;
    ObjectPool<Enemy> pool;
};

TEST_F(PoolTest, ReturnedInstancesAreHandedOutOldestReturnFirstThenNewOnes) {
    Enemy& a = pool.Spawn(enemy, Vector3(0), scene);
    Enemy& b = pool.Spawn(enemy, Vector3(0), scene);
    // b goes back before a, so a queue hands out b first, while a stack would hand out a.
    pool.Despawn(b);
    pool.Despawn(a);
    EXPECT_FALSE(a.GetGameObject().ActiveSelf());
    EXPECT_FALSE(b.GetGameObject().ActiveSelf());

    EXPECT_EQ(&pool.Spawn(enemy, Vector3(0), scene), &b);
    EXPECT_EQ(&pool.Spawn(enemy, Vector3(0), scene), &a);
    // Both returned instances are in use again, so this call has to build a third.
    Enemy& fresh = pool.Spawn(enemy, Vector3(0), scene);
    EXPECT_NE(&fresh, &a);
    EXPECT_NE(&fresh, &b);
    EXPECT_TRUE(a.GetGameObject().ActiveSelf());
    EXPECT_TRUE(b.GetGameObject().ActiveSelf());
}

TEST_F(PoolTest, NewInstanceIsPlacedUnderTheParentAndMarkedWithItsTemplate) {
    const Quaternion turned = EulerDegrees(0, 90, 0);
    Enemy& e = pool.Spawn(enemy, Vector3(1, 2, 3), turned, left);
    EXPECT_EQ(e.GetTransform().Parent(), left);
    EXPECT_EQ(e.GetTransform().Position(), Vector3(1, 2, 3));
    // A quaternion and its negation describe the same turn, so the absolute dot product is
    // compared with 1.
    EXPECT_GT(std::abs(glm::dot(e.GetTransform().Rotation(), turned)), 0.99999f);
    const PoolInstance* marker = e.GetGameObject().GetComponent<PoolInstance>();
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->SourceTemplateHash, enemy.GetInstanceID());
}

TEST_F(PoolTest, ReusedInstanceKeepsItsParentAndWakesAtItsNewPlace) {
    Enemy& e = pool.Spawn(enemy, Vector3(1, 0, 0), left);
    pool.Despawn(e);
    Enemy& again = pool.Spawn(enemy, Vector3(5, 0, 7), right);
    ASSERT_EQ(&again, &e);
    // The parent given to Spawn applies only to new instances: the second call passes right, but
    // the reused object stays under left.
    EXPECT_EQ(e.GetTransform().Parent(), left);
    // One wake at creation and one at reuse; the second must already see (5, 0, 7), not the old
    // (1, 0, 0).
    ASSERT_EQ(e.wokeAt.size(), 2u);
    EXPECT_EQ(e.wokeAt[1], Vector3(5, 0, 7));
}

TEST_F(PoolTest, InactiveObjectIsPeekedWithoutBeingTaken) {
    EXPECT_EQ(pool.GetInactiveObjectFromPool(), nullptr);
    Enemy& a = pool.Spawn(enemy, Vector3(0), scene);
    Enemy& b = pool.Spawn(enemy, Vector3(0), scene);
    pool.Despawn(a);
    pool.Despawn(b);
    EXPECT_EQ(pool.GetInactiveObjectFromPool(), &a);
    // The second call returns a again, so looking does not move the queue on to b.
    EXPECT_EQ(pool.GetInactiveObjectFromPool(), &a);
}

// The pool does not compare templates: an object the scene made from another template is queued
// like its own and then satisfies a Spawn for this one.
TEST_F(PoolTest, AnyInstanceCanBeReturnedAndIsHandedOutForAnotherTemplate) {
    Template other{"other", [](GameObject& root) { root.AddComponent<Enemy>(); }};
    Enemy& stranger = scene.Instantiate(other, left).RequireComponent<Enemy>();
    pool.Despawn(stranger);
    EXPECT_EQ(&pool.Spawn(enemy, Vector3(0), scene), &stranger);
}

TEST_F(PoolTest, InstanceDestroyedWhileWaitingMakesSpawnFailAndStaysQueued) {
    Enemy& e = pool.Spawn(enemy, Vector3(0), scene);
    pool.Despawn(e);
    scene.Destroy(e.GetGameObject());
    // Steps a frame so that a destruction deferred to the frame's end has happened before the pool
    // is asked.
    scene.Step(1.0f / 60);

    EXPECT_EQ(pool.GetInactiveObjectFromPool(), nullptr);
    // The failing Spawn does not drop the dead entry, so the second attempt meets it again and
    // throws the same error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            pool.Spawn(enemy, Vector3(0), scene);
            FAIL() << "expected an exception";
        } catch (const std::logic_error& ex) {
            EXPECT_STREQ(ex.what(),
                         "a pooled Enemy was destroyed while it waited for reuse; pooled instances must be "
                         "returned to their pool, not destroyed");
        }
    }
}

TEST_F(PoolTest, MissingTemplateFailsOnlyWhenAnInstanceMustBeMade) {
    Enemy& e = pool.Spawn(enemy, Vector3(0), scene);
    pool.Despawn(e);
    // The queued instance is enough here, so the null template is never needed; the next call
    // finds the queue empty and throws.
    EXPECT_EQ(&pool.Spawn(nullptr, Vector3(0), IdentityRotation(), nullptr), &e);
    EXPECT_THROW(pool.Spawn(nullptr, Vector3(0), IdentityRotation(), nullptr), std::invalid_argument);
    try {
        pool.Spawn(enemy, Vector3(0), nullptr);
        FAIL() << "expected an exception";
    } catch (const std::logic_error& ex) {
        // invalid_argument is itself a logic_error, so the handler alone would not tell the two
        // failures apart; the text does.
        EXPECT_STREQ(ex.what(),
                     "cannot instantiate template 'enemy': there is no scene; give a parent or the scene to "
                     "spawn into");
    }
}

TEST_F(PoolTest, TemplateWithoutTheComponentFailsAndLeavesNoObjectBehind) {
    const Template bare{"bare", [](GameObject&) {}};
    const std::size_t before = scene.ObjectCount();
    try {
        pool.Spawn(bare, Vector3(0), scene);
        FAIL() << "expected an exception";
    } catch (const std::invalid_argument& ex) {
        EXPECT_STREQ(ex.what(), "template 'bare' has no Enemy component on its root");
    }
    // The object built before the missing component was noticed may need a frame to disappear, so
    // the count is compared after a step.
    scene.Step(1.0f / 60);
    EXPECT_EQ(scene.ObjectCount(), before);
    EXPECT_EQ(pool.GetInactiveObjectFromPool(), nullptr);
}

}  // namespace
