/*
 * Checks a registry of pools reached through static calls, which picks the pool from a template or
 * from an instance. A despawned instance must return to the pool of the template that made it, and
 * an object made without a template must get a separate pool.
 */
#include "Codebase/Utilities/ObjectPool/ObjectPoolUtility.h"

#include <gtest/gtest.h>

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

using namespace Engine::Scene;
using Tarnwick::Utilities::ObjectPoolUtility;

namespace {

// An empty component is enough, since only object identity, placement and active state are
// checked.
class Row : public Component {};

using Rows = ObjectPoolUtility<Row>;

class PoolRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        scene.Load([this](Scene& s) { list = &s.CreateObject("list").GetTransform(); });
    }

    Scene scene;
    Template row{"row", [](GameObject& root) { root.AddComponent<Row>(); }};
    Transform* list = nullptr;
};

TEST_F(PoolRegistryTest, DespawnedInstanceGoesBackToItsTemplatesPool) {
    Row& first = Rows::Spawn(row, list);
    EXPECT_EQ(&Rows::GetPool(first), &Rows::GetPool(row));
    Rows::Despawn(first);
    EXPECT_FALSE(first.GetGameObject().ActiveSelf());
    EXPECT_EQ(&Rows::Spawn(row, Vector3(0, 1, 0), list), &first);
    EXPECT_EQ(first.GetTransform().Position(), Vector3(0, 1, 0));
}

TEST_F(PoolRegistryTest, ObjectNoPoolMadeGetsAPoolOfItsOwn) {
    Row& foreign = scene.CreateObject("foreign", list).AddComponent<Row>();
    Rows::Despawn(foreign);
    EXPECT_FALSE(foreign.GetGameObject().ActiveSelf());
    EXPECT_EQ(Rows::GetPool(foreign).GetInactiveObjectFromPool(), &foreign);
    EXPECT_NE(&Rows::GetPool(foreign), &Rows::GetPool(row));

    // The foreign row is waiting, but in another pool, so this Spawn must build a new object.
    Row& spawned = Rows::Spawn(row, list);
    EXPECT_NE(&spawned, &foreign);
    EXPECT_FALSE(foreign.GetGameObject().ActiveSelf());
}

}  // namespace
