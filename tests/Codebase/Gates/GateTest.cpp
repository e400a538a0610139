/*
 * Tests gates from both sides: the record kept in the player model and the gate object in the
 * scene. A kill at a camp opens the gates the camp names, which updates the record, sends one
 * analytics report and starts a camera glide. The fixture loads the level but steps no frame, so a
 * test can still change the model before the gates look for their records on the first frame.
 */
#include "Codebase/Gates/Gate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <vector>

#include "Codebase/Arena.h"
#include "Codebase/Camera/CameraFollowSystem.h"
#include "Codebase/Unit/UnitDamageSystem.h"

using namespace Tests;
using Codebase::Gates::GateData;

namespace Codebase::Gates {
// Has to stand in GateData's own namespace, where GoogleTest finds it by argument-dependent
// lookup; failed comparisons then print keys and states instead of raw bytes.
void PrintTo(const GateData& g, std::ostream* os) {
    *os << "{" << g.Key << ", " << (g.Unlocked ? "open" : "shut") << "}";
}
}  // namespace Codebase::Gates

namespace {

class GateTest : public ::testing::Test {
protected:
    void SetUp() override {
        arena.AddGate("North");
        arena.AddGate("South");
        arena.AddGate("Hidden");
        auto& camp = arena.AddSpawner("Camp", Vector3(10, 0, 20), 1, {"North"});
        camp["isStatic"] = true;
        camp["cooldown"] = 0;
        // Its guard is never killed here, so it never opens them.
        arena.AddSpawner("Far", Vector3(-10, 0, 20), 1, {"South", "Hidden"})["isStatic"] = true;
        arena.Load();
        // Switched off after Load but before the first frame, so this gate never gets its turn to
        // add a record.
        arena.GateNamed("Hidden")->GetGameObject().SetActive(false);
    }

    // The camp lies at x 10 and the far spawner at x -10, so the sign of x picks the guard. It
    // must be alive when this is called; otherwise the hit has no target.
    void KillTheGuard() {
        Codebase::Unit::HitData hit;
        hit.Source = &arena.Player();
        for (const auto& enemy : arena.Enemies().Enemies) {
            if (enemy && enemy.Get()->GetTransform().Position().x > 0.0f) {
                hit.Target = enemy.Get();  // the camp's guard, not the far spawner's
            }
        }
        hit.Weapon = MakeItem(MakeWeapon("executioner", 1000.0f));
        Codebase::Unit::UnitDamageSystem().ApplyDamage(hit);
    }

    int GateOpenReports() const {
        const auto& counts = arena.analytics.CountsByName();
        const auto it = counts.find("gate_open");
        // A name that was never reported has no entry, which counts as zero.
        return it == counts.end() ? 0 : it->second;
    }
    Codebase::Camera::CameraFollowSystem& Rig() const {
        return Codebase::Core::World::Require<Codebase::Camera::CameraFollowSystem>();
    }

    Arena arena;
};

TEST_F(GateTest, NewGameGetsALockedRecordForEveryActiveGateOnTheFirstFrame) {
    arena.Step();
    EXPECT_EQ(arena.Model().Gates, (std::vector<GateData>{{"North", false}, {"South", false}}));
    EXPECT_FALSE(arena.GateNamed("North")->IsOpened());
}

TEST_F(GateTest, RestoredUnlockedGateOpensItselfOnItsFirstFrameAndAGateTheSaveLacksGetsALockedRecord) {
    // The flag and the list together stand for a restored save, and must be set before the frame
    // in which the gates read them. South is left out on purpose.
    arena.Model().GatesLoaded = true;
    arena.Model().Gates = {{"North", true}};
    arena.Step();
    EXPECT_TRUE(arena.GateNamed("North")->IsOpened());
    EXPECT_FALSE(arena.GateNamed("South")->IsOpened());
    EXPECT_EQ(arena.Model().Gates, (std::vector<GateData>{{"North", true}, {"South", false}}));
    EXPECT_EQ(GateOpenReports(), 0) << "a gate restored open is not reported again";
    EXPECT_FALSE(Rig().IsShowingGate());
}

TEST_F(GateTest, KillOpensTheGuardedGateAndASecondKillChangesNothing) {
    arena.Step();
    KillTheGuard();
    EXPECT_TRUE(arena.GateNamed("North")->IsOpened());
    EXPECT_FALSE(arena.GateNamed("South")->IsOpened());
    const std::vector<GateData> opened{{"North", true}, {"South", false}};
    EXPECT_EQ(arena.Model().Gates, opened);

    // With a zero cooldown, two frames are enough to bring the guard back for the second kill.
    arena.Step(2);
    KillTheGuard();
    // Proves that the second kill really happened, so the unchanged records below mean something.
    EXPECT_EQ(arena.Spawner().KillCount(), 2);
    EXPECT_TRUE(arena.GateNamed("North")->IsOpened());
    EXPECT_EQ(arena.Model().Gates, opened);
}

TEST_F(GateTest, EachOpeningIsReportedOnceAndTheCameraGlidesOverTheGateAtItsOwnHeight) {
    arena.Step();
    auto& camera = Rig().cam->GetTransform();
    const float height = camera.Position().y;
    const Vector3 gate = arena.GateNamed("North")->GetTransform().Position();
    KillTheGuard();
    EXPECT_EQ(GateOpenReports(), 1);
    ASSERT_FALSE(arena.analytics.Lines().empty());
    EXPECT_NE(arena.analytics.Lines().back().find(R"("gate_number":"North")"), std::string::npos)
        << arena.analytics.Lines().back();
    EXPECT_TRUE(Rig().IsShowingGate()) << "already in the frame the gate opens";

    Vector3 last = camera.Position();
    float drift = 0.0f;
    while (Rig().IsShowingGate()) {
        arena.Step();
        // Asked again after the step: the frame that ends the glide may already have moved the
        // camera elsewhere, so its position is not recorded.
        if (Rig().IsShowingGate()) {
            last = camera.Position();
            drift = std::max(drift, std::abs(last.y - height));
        }
    }
    EXPECT_LT(drift, 1e-4f);
    // The glide ends at the gate's x, 14 units further along z, at the height the camera had
    // before.
    EXPECT_NEAR(glm::distance(last, Vector3(gate.x, height, gate.z + 14.0f)), 0.0f, 0.01f);

    KillTheGuard();  // back from the pool
    // Opens the gate directly as well, so the guard against repeated reports is tested without
    // depending on a kill.
    arena.GateNamed("North")->Open();
    EXPECT_EQ(GateOpenReports(), 1) << "an open gate is not reported again";
}

TEST_F(GateTest, OpeningAGateWithoutARecordOnlyDeactivatesIt) {
    arena.Step();
    arena.Model().Gates.clear();
    arena.GateNamed("South")->Open();
    EXPECT_TRUE(arena.GateNamed("South")->IsOpened());
    EXPECT_TRUE(arena.Model().Gates.empty());
}

TEST(GateRestore, APlayerSavedInsideAnOpenedGateComesBackExactlyThere) {
    Arena arena;
    arena.AddGate("North");  // a 1 x 1 box at (45, -45) on the ground
    arena.AddSpawner("Camp", Vector3(10, 0, 20), 1, {"North"})["isStatic"] = true;
    arena.store.SetString("Gates", R"([{"Key":"North","Unlocked":true}])");
    // This is the centre of the gate's box. A player pushed out of it would land about half a unit
    // away, far beyond the tolerance of 0.001.
    arena.store.SetString("PlayerModelPosition", R"({"x":45.0,"y":0.0,"z":-45.0})");
    arena.store.SetString("HasSaved", "yes");
    arena.Load();
    arena.Step();
    EXPECT_TRUE(arena.GateNamed("North")->IsOpened());
    const Vector3 at = arena.Player().GetTransform().Position();
    EXPECT_NEAR(at.x, 45.0f, 1e-3f);
    EXPECT_NEAR(at.z, -45.0f, 1e-3f);
}

}  // namespace
