/*
 * Runs a procedural bone chain frame by frame and compares its pose with geometry worked out by
 * hand. The chain sways as an idle wave, lags behind a moving body, and can reach for a target by
 * inverse kinematics, stretching if allowed. Settings are made on the component, Scene::Step
 * advances the pose, and BonePosition reads the result, which the bone transforms must match. Many
 * tests build a local scene per case so that no motion carries over, and some run a second chain
 * beside the first as the reference.
 */
#include "Engine/Animation/TailAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "Engine/Scene/Scene.h"

using Engine::Animation::TailAnimator;
using Engine::Scene::Time;
using Engine::Scene::Vector3;

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr int BoneCount = 8;
constexpr float Segment = 0.25f;
// 8 * 0.25 = 2, the reach of the chain without stretching.
constexpr float ChainLength = BoneCount * Segment;

// A tentacle of eight 0.25 segments pointing along +Z from the origin, in a scene of its own.
class TailAnimatorTest : public ::testing::Test {
protected:
    // Game time is global, so it is reset on both sides of each test.
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }

    // The bones are made before any frame is stepped, because Start throws on a chain that has
    // none.
    TailAnimator& MakeChain(Engine::Scene::Scene& scene, const char* name = "Tentacle") {
        auto& tail = scene.CreateObject(name).AddComponent<TailAnimator>();
        const std::vector<float> lengths(BoneCount, Segment);
        tail.CreateBones(lengths);
        return tail;
    }

    // Steps whole frames until `seconds` of game time have passed, calling `each` before every frame.
    static void Run(Engine::Scene::Scene& scene, float seconds, const std::function<void()>& each = {}) {
        // Adding a half rounds to the nearest frame count; plain truncation could lose a frame
        // when 0.5 / Frame lands just below 30.
        for (int frame = 0; frame < static_cast<int>(seconds / Frame + 0.5f); ++frame) {
            if (each) {
                each();
            }
            scene.Step(Frame);
        }
    }

    // BonePosition(i) is the far end of segment i, so the last bone is the free end of the chain.
    static Vector3 Tip(const TailAnimator& tail) { return tail.BonePosition(tail.BoneCount() - 1); }

    // Walks outward from the anchor, so the first distance is from the body to bone 0 and all
    // eight segments are measured, not just the seven between bones.
    static void ExpectSegmentsKeep(const TailAnimator& tail, Vector3 anchor, float length, float tolerance) {
        Vector3 parent = anchor;
        for (int i = 0; i < tail.BoneCount(); ++i) {
            EXPECT_NEAR(glm::distance(parent, tail.BonePosition(i)), length, tolerance) << "segment " << i;
            parent = tail.BonePosition(i);
        }
    }

    Engine::Scene::Scene scene;
};

TEST_F(TailAnimatorTest, ReachesATargetInsideItsLengthAndPointsItsTipBoneAlongTheLastSegment) {
    // The targets lie at most 1.5 from the origin, inside the reach of 2. The last is only about
    // 0.36 away, so the chain has to fold up to meet it without shortening its segments.
    const Vector3 targets[] = {{0.0f, 0.0f, 1.5f},
                               {1.0f, 0.5f, 0.5f},
                               {0.0f, 1.2f, -0.3f},
                               {-0.8f, -0.8f, 0.8f},
                               {0.2f, 0.0f, 0.3f}};
    for (const Vector3 target : targets) {
        Engine::Scene::Scene local;
        TailAnimator& tail = MakeChain(local);
        tail.SetUseIK(true);
        tail.SetIKTarget(target);
        Run(local, 0.5f);
        const std::string row = "target (" + std::to_string(target.x) + ", " + std::to_string(target.y) +
                                ", " + std::to_string(target.z) + ")";
        EXPECT_LT(glm::distance(Tip(tail), target), 1e-3f) << row;
        ExpectSegmentsKeep(tail, Vector3(0.0f), Segment, 1e-4f);
        // From bone 6 to bone 7: the tip bone has no child to aim at, so it must continue the
        // direction of its own segment.
        const Vector3 lastSegment = glm::normalize(Tip(tail) - tail.BonePosition(BoneCount - 2));
        EXPECT_LT(glm::distance(tail.TipBone().Position(), Tip(tail)), 1e-4f)
            << row << ": the transform is placed";
        EXPECT_LT(glm::distance(tail.TipBone().Forward(), lastSegment), 1e-3f) << row;
    }
}

TEST_F(TailAnimatorTest, StretchesTowardATargetBeyondItsLengthAsFarAsMaximumStretchingAllows) {
    // maxStretching is the extra length allowed as a share of the rest length, and stretchToTarget
    // is how many rest lengths are gained per second.
    struct Row {
        float maxStretching;
        float stretchToTarget;
        float seconds;
        float targetDistance;
        float tipDistance;
    };
    // With a rest length of 2, a maximum of 0.5 gives a tip distance of 3 and a maximum of 1 gives
    // 4, both short of the target at 5. In the fourth row the limit would be 6, so the target at 3
    // decides. In the last row 3 * 0.2 = 0.6 is gained before the limit of 1, which gives 1.6 * 2
    // = 3.2.
    const Row rows[] = {
        {0.0f, 3.0f, 1.5f, 5.0f, ChainLength},         // rigid: as far as the rest length
        {0.5f, 3.0f, 1.5f, 5.0f, 1.5f * ChainLength},  // limited by maximum stretching
        {1.0f, 3.0f, 1.5f, 5.0f, 2.0f * ChainLength},
        {2.0f, 3.0f, 1.5f, 3.0f, 3.0f},                         // within the stretched length: on the target
        {1.0f, 0.0f, 1.5f, 5.0f, ChainLength},                  // no pull toward the target: no stretch
        {1.0f, 3.0f, 0.2f, 5.0f, (1.0f + 0.6f) * ChainLength},  // 3 lengths per second for 0.2 s
    };
    // Unit length, so target and expected tip lie on one ray and differ only in their distance.
    const Vector3 direction = glm::normalize(Vector3(1.0f, 0.5f, 0.5f));
    for (const Row& row : rows) {
        Engine::Scene::Scene local;
        TailAnimator& tail = MakeChain(local);
        tail.SetUseIK(true);
        tail.SetIKTarget(direction * row.targetDistance);
        tail.SetMaxStretching(row.maxStretching);
        tail.SetStretchToTarget(row.stretchToTarget);
        Run(local, row.seconds);
        const std::string label = "max " + std::to_string(row.maxStretching) + ", pull " +
                                  std::to_string(row.stretchToTarget) + ", " + std::to_string(row.seconds) +
                                  " s";
        EXPECT_LT(glm::distance(Tip(tail), direction * row.tipDistance), 2e-3f) << label;
        // The stretch is spread evenly: a tip at 3 means eight segments of 0.375 each.
        ExpectSegmentsKeep(tail, Vector3(0.0f), row.tipDistance / BoneCount, 2e-3f);
    }
}

TEST_F(TailAnimatorTest, IdleWaveSwaysTheTipWithinTheBendOfTheWave) {
    struct Row {
        float slithery;
        float springiness;
    };
    // The rows with slithery 0 have a bound of zero, so the chain must stay straight whatever its
    // springiness; springs alone start no motion.
    const Row rows[] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {2.0f, 0.5f}};
    const Vector3 rest(0.0f, 0.0f, ChainLength);
    for (const Row& row : rows) {
        Engine::Scene::Scene local;
        TailAnimator& tail = MakeChain(local);
        tail.SetSlithery(row.slithery);
        tail.SetSpringiness(row.springiness);
        float sway = 0.0f;
        // The largest distance over ten seconds is kept, since a single moment could catch the
        // wave passing through the rest pose.
        Run(local, 10.0f, [&] { sway = std::max(sway, glm::distance(Tip(tail), rest)); });
        // Every joint bends by at most its share of the wave on each of two axes (the second at half
        // size), so the waving pose strays at most the chain's length times the whole bend in radians;
        // the springs that follow it must not pump it beyond that.
        const float bound = ChainLength * glm::radians(1.5f * TailAnimator::WaveDegrees) * row.slithery;
        const std::string label =
            "slithery " + std::to_string(row.slithery) + ", springiness " + std::to_string(row.springiness);
        EXPECT_LE(sway, bound + 1e-5f) << label;
        // The lower bound scales with slithery as well: at 1 the tip must stray at least 0.1 * 2 =
        // 0.2 at some moment.
        EXPECT_GE(sway, 0.1f * ChainLength * row.slithery) << label << ": an idle tentacle sways visibly";
        ExpectSegmentsKeep(tail, Vector3(0.0f), Segment, 1e-4f);
    }
}

TEST_F(TailAnimatorTest, SlitheryTipTrailsAMovingBodyAndSpringinessOvershootsWhenItStops) {
    struct Row {
        float slithery;
        float springiness;
        float trailAtLeast;  // how far the tip has fallen behind after half a second of motion
        float trailAtMost;
        float overshootAtLeast;  // how far it swings past its place once the body stops
        float overshootAtMost;
    };
    // The rows separate the two settings: slithery alone trails by at least 0.2 but hardly
    // overshoots, while springiness alone trails by at most 0.1 and must swing past its place by
    // at least 0.02.
    const Row rows[] = {
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},  // rigid: follows exactly
        {1.0f, 0.0f, 0.2f, ChainLength, 0.0f, 0.02f},
        {0.0f, 1.0f, 0.0f, 0.1f, 0.02f, 0.5f},
    };
    for (const Row& row : rows) {
        // The same chain standing still sways the same way, so the difference is the lag alone.
        Engine::Scene::Scene local;
        TailAnimator& moving = MakeChain(local, "Moving");
        TailAnimator& still = MakeChain(local, "Still");
        for (TailAnimator* tail : {&moving, &still}) {
            tail->SetSlithery(row.slithery);
            tail->SetSpringiness(row.springiness);
        }
        auto& body = moving.GetTransform();
        // The body moves toward +x, so the value is negative while the tip trails and positive
        // once it swings past. Subtracting the still chain's tip removes the wave common to both.
        const auto lag = [&] { return (Tip(moving).x - body.Position().x) - Tip(still).x; };
        // 4 units per second for 30 frames carries the body 2 units, a whole chain length.
        Run(local, 0.5f, [&] { body.SetPosition(body.Position() + Vector3(4.0f * Frame, 0.0f, 0.0f)); });
        const std::string label =
            "slithery " + std::to_string(row.slithery) + ", springiness " + std::to_string(row.springiness);
        EXPECT_GE(-lag(), row.trailAtLeast - 1e-6f) << label;
        EXPECT_LE(-lag(), row.trailAtMost + 1e-6f) << label;
        float overshoot = 0.0f;
        // The body now stands still, so positive lag in these two seconds is the overshoot, and
        // what is left at the end shows whether the chain settles.
        Run(local, 2.0f, [&] { overshoot = std::max(overshoot, lag()); });
        EXPECT_GE(overshoot, row.overshootAtLeast - 1e-6f) << label;
        EXPECT_LE(overshoot, row.overshootAtMost + 1e-6f) << label;
        EXPECT_NEAR(lag(), 0.0f, 1e-3f) << label << ": it settles back into place";
    }
}

// Uses a body moved, turned and scaled at once, so a mix-up of local and world space in either the
// idle pose or the reach shows up.
TEST_F(TailAnimatorTest, AScaledAndTurnedBodyCarriesItsChainAtItsScale) {
    TailAnimator& tail = MakeChain(scene);
    auto& body = tail.GetTransform();
    body.SetPosition(Vector3(1.0f, 2.0f, 3.0f));
    body.SetRotation(Engine::Scene::EulerDegrees(0.0f, 90.0f, 0.0f));
    body.SetLocalScale(Vector3(2.0f));
    // Without the wave the chain lies straight along the body's forward axis, which makes the
    // tip's place exact: 2 * 2 = 4 units out.
    tail.SetSlithery(0.0f);
    Run(scene, 0.1f);
    const Vector3 restTip = body.Position() + body.Forward() * (2.0f * ChainLength);
    EXPECT_LT(glm::distance(Tip(tail), restTip), 1e-4f);
    EXPECT_LT(glm::distance(tail.TipBone().Position(), restTip), 1e-4f);

    // 3 units away is beyond the unscaled length of 2 but within 4, so the reach succeeds only if
    // the solver counts the scale.
    const Vector3 target = body.Position() + Vector3(0.0f, 3.0f, 0.0f);  // inside the doubled length
    tail.SetUseIK(true);
    tail.SetIKTarget(target);
    Run(scene, 0.5f);
    EXPECT_LT(glm::distance(tail.TipBone().Position(), target), 1e-3f);
    ExpectSegmentsKeep(tail, body.Position(), 2.0f * Segment, 1e-4f);
    // The solved positions are in world space while the transforms hang under a scaled parent; the
    // two must agree for each bone, not just the tip.
    for (int i = 0; i < BoneCount; ++i) {
        EXPECT_LT(glm::distance(tail.Bone(i).Position(), tail.BonePosition(i)), 1e-4f) << "bone " << i;
    }
}

TEST_F(TailAnimatorTest, BlendSharesThePlacedPoseBetweenTheWaveAndTheReach) {
    const Vector3 target(1.0f, 0.3f, 1.0f);
    for (const float blend : {0.0f, 0.5f, 1.0f}) {
        Engine::Scene::Scene local;
        TailAnimator& reaching = MakeChain(local, "Reaching");
        // The twin never reaches, so it supplies the wave's pose at the same moment, from which
        // the expected mix is built.
        TailAnimator& idle = MakeChain(local, "Idle");
        reaching.SetUseIK(true);
        reaching.SetIKTarget(target);
        reaching.SetIKBlend(blend);
        Run(local, 0.5f);
        // A straight mix of the two tips: at 0.5 the tip is midway between the waving tip and the
        // target.
        const Vector3 expected = idle.BonePosition(BoneCount - 1) * (1.0f - blend) + target * blend;
        EXPECT_LT(glm::distance(Tip(reaching), expected), 1e-3f) << "blend " << blend;
        // At blend 0 the comparison is exact, so the solver must leave no trace at all, not even
        // rounding.
        if (blend == 0.0f) {
            for (int i = 0; i < BoneCount; ++i) {
                EXPECT_EQ(reaching.BonePosition(i), idle.BonePosition(i))
                    << "bone " << i << " ignores the target";
            }
        }
    }
}

TEST_F(TailAnimatorTest, SolvingOnceHoldsThePoseFromWhenTheReachWasSwitchedOn) {
    const Vector3 first(1.0f, 0.0f, 1.0f);
    const Vector3 second(-1.0f, 0.5f, 0.8f);
    // The same steps run in both modes, and only the middle check expects a different result.
    for (const bool continuous : {true, false}) {
        Engine::Scene::Scene local;
        TailAnimator& tail = MakeChain(local);
        tail.SetIKContinuousSolve(continuous);
        tail.SetUseIK(true);
        // The target is set after the reach is switched on and still counts, so the single solve
        // takes place in a later frame and not inside SetUseIK.
        tail.SetIKTarget(first);
        Run(local, 0.3f);
        EXPECT_LT(glm::distance(Tip(tail), first), 1e-3f) << "continuous " << continuous;
        tail.SetIKTarget(second);
        Run(local, 0.3f);
        // Continuous solving follows the new target; solving once keeps the tip at the first one.
        EXPECT_LT(glm::distance(Tip(tail), continuous ? second : first), 1e-3f)
            << "continuous " << continuous;
        // Switching the reach off and on again solves anew.
        tail.SetUseIK(false);
        // Frames must pass while the reach is off, so that the animator sees it as ended before it
        // is switched on again.
        Run(local, 0.3f);
        tail.SetUseIK(true);
        Run(local, 0.3f);
        EXPECT_LT(glm::distance(Tip(tail), second), 1e-3f)
            << "continuous " << continuous << ", switched again";
    }
}

TEST_F(TailAnimatorTest, SameFrameTimesAndMotionGiveTheSamePose) {
    // Uneven frames, a moving and turning body and the reach switched mid-way.
    const float frames[] = {Frame, 0.033f, 0.011f, 0.25f, Frame, 0.0f, 0.02f};
    // One list per run, filled with the positions of all bones after each frame.
    std::vector<Vector3> poses[2];
    for (auto& pose : poses) {
        Engine::Scene::Scene local;
        TailAnimator& tail = MakeChain(local);
        tail.SetSpringiness(0.7f);
        tail.SetMaxStretching(1.0f);
        tail.SetStretchToTarget(3.0f);
        for (int i = 0; i < 120; ++i) {
            // The seven durations repeat in turn and include a frame of zero length and a long one
            // of a quarter second, so neither may bring in a value that differs between runs.
            const float dt = frames[i % std::size(frames)];
            auto& body = tail.GetTransform();
            body.SetPosition(body.Position() + Vector3(dt * 3.0f, 0.0f, dt));
            body.SetRotation(Engine::Scene::EulerDegrees(0.0f, static_cast<float>(i) * 2.0f, 0.0f));
            // On for 20 frames and off for 20, so the reach starts three times in the 120 frames.
            tail.SetUseIK(i % 40 < 20);
            tail.SetIKTarget(Vector3(2.0f, 1.0f, static_cast<float>(i) * 0.05f));
            local.Step(dt);
            for (int b = 0; b < BoneCount; ++b) {
                pose.push_back(tail.BonePosition(b));
            }
        }
    }
    ASSERT_EQ(poses[0].size(), poses[1].size());
    for (std::size_t i = 0; i < poses[0].size(); ++i) {
        // Compared exactly, with no tolerance, and stopped at the first difference because later
        // frames build on earlier ones. With eight entries per frame, index 17 is frame 2, bone 1.
        ASSERT_EQ(poses[0][i], poses[1][i]) << "frame " << i / BoneCount << ", bone " << i % BoneCount;
    }
}

// The first half builds bones from existing children; the rest provokes each misuse and compares
// the whole message, which must name the object and the offending value.
TEST_F(TailAnimatorTest, AnAuthoredChainOfChildrenIsAdoptedAndMisuseNamesTheFix) {
    Engine::Scene::Scene local;
    TailAnimator* authored = nullptr;
    local.Load([&](Engine::Scene::Scene& s) {
        auto& root = s.CreateObject("Arm");
        auto& upper = s.CreateObject("Upper", &root.GetTransform());
        upper.GetTransform().SetLocalPosition(Vector3(0.5f, 0.0f, 0.0f));
        auto& lower = s.CreateObject("Lower", &upper.GetTransform());
        lower.GetTransform().SetLocalPosition(Vector3(0.5f, 0.0f, 0.0f));
        // Added after the children are in place, so the chain is complete when the component looks
        // for it.
        authored = &root.AddComponent<TailAnimator>();
    });
    // Only the descendants count as bones; the root that carries the component is the anchor.
    ASSERT_EQ(authored->BoneCount(), 2);
    EXPECT_EQ(authored->TipBone().GetGameObject().Name(), "Lower");
    EXPECT_FLOAT_EQ(authored->RestLength(), 1.0f);

    // Returns the text of whatever was thrown, or a marker text, so a call that wrongly succeeds
    // fails the comparison and does not slip through.
    const auto message = [](const std::function<void()>& misuse) {
        try {
            misuse();
        } catch (const std::exception& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    TailAnimator& bare = local.CreateObject("Stump").AddComponent<TailAnimator>();
    // Start is called directly, so the exception reaches the helper and not a scene step.
    EXPECT_EQ(message([&] { bare.Start(); }),
              "tail animator on 'Stump' has no bones: give the object a chain of child objects or call "
              "CreateBones");
    // The tip is looked up as bone count minus one, which is -1 for an empty chain.
    EXPECT_EQ(message([&] { bare.TipBone(); }), "tail animator on 'Stump' has 0 bones, no bone -1");
    // The first length is valid, so the message has to point at index 1, counted from 0.
    EXPECT_EQ(message([&] {
                  bare.CreateBones(std::vector<float>{0.5f, -1.0f});
              }),
              "tail animator on 'Stump': segment 1 has length -1; lengths must be positive");
    EXPECT_EQ(message([&] { authored->CreateBones(std::vector<float>{0.5f}); }),
              "tail animator on 'Arm' already has 2 bones; create them once");
    EXPECT_EQ(message([&] { authored->SetSlithery(-0.5f); }),
              "tail animator on 'Arm': slithery must be 0 or more, not -0.5");
    EXPECT_EQ(message([&] { authored->SetIKBlend(1.5f); }),
              "tail animator on 'Arm': blend must be from 0 to 1, not 1.5");
    // Two bones have indices 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(message([&] { authored->BonePosition(2); }), "tail animator on 'Arm' has 2 bones, no bone 2");
}

}  // namespace
