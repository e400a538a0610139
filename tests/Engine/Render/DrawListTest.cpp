/*
 * Checks what a draw list holds after it is built from a small scene seen through one camera. A
 * test adds looks or effect components, calls Build with the scene, the camera, a time and
 * options, then reads back instances by pass, shape and detail level, or the shadows, lights and
 * counters. A changed component shows in the batches after the next Build, so tests that compare
 * two states build twice. Walking and attack poses are checked without Build, through the static
 * PoseOffset.
 */
#include "Engine/Render/DrawList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "Engine/Animation/Animator.h"
#include "Engine/Animation/TailAnimator.h"
#include "Engine/Render/Burst.h"
#include "Engine/Render/KeepInView.h"
#include "Engine/Render/Outline.h"
#include "Engine/Render/PointLight.h"
#include "Engine/Render/Screen.h"
#include "Engine/Render/Tint.h"
#include "Engine/Render/Tube.h"
#include "Engine/Scene/Time.h"

using namespace Engine::Render;
using Engine::Scene::GameObject;
using Engine::Scene::Vector3;
using Engine::Scene::Vector4;

namespace {

class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Screen and Time are static state that outlives a fixture. Without the resets, a clock
        // set by one test (the lunge test sets it to 2) would carry over into the next one run in
        // the same process.
        Screen::Reset();
        Engine::Scene::Time::Reset();
        GameObject& obj = scene.CreateObject("Camera");
        // This puts the camera about 14.1 units from the origin, looking down at 45 degrees with
        // +z leading away from it. The positions, pixel sizes and covering walls in the tests
        // below are chosen for this view.
        obj.GetTransform().SetPosition(Vector3(0, 10, -10));
        obj.GetTransform().LookAt(Vector3(0, 0, 0));
        camera = &obj.AddComponent<Camera>();
    }

    // Returns the look so that a test can still change it before calling Build.
    Look& Unit(Vector3 at, Shape shape = Shape::Box) {
        GameObject& obj = scene.CreateObject("Unit");
        obj.GetTransform().SetPosition(at);
        Look& look = obj.AddComponent<Look>();
        look.shape = shape;
        return look;
    }

    std::size_t Count(DrawList::Pass pass, Shape shape) const { return list.Count(pass, shape); }
    // The one instance of `shape` in `pass`, whatever its detail level.
    const DrawList::Instance& Only(DrawList::Pass pass, Shape shape) const {
        // A failed EXPECT does not end the test, so the search goes on and the throw below handles
        // the case of no instance at all. The result refers into the list's own batch; copy it if
        // it must outlast another Build.
        EXPECT_EQ(list.Count(pass, shape), 1u);
        for (int d = 0; d < Primitive::DetailLevels; ++d) {
            if (!list.Batch(pass, shape, d).empty()) {
                return list.Batch(pass, shape, d)[0];
            }
        }
        throw std::logic_error("no instance");
    }
    // Every instance of `shape` in `pass`, detail level by level.
    std::vector<DrawList::Instance> All(DrawList::Pass pass, Shape shape) const {
        // These are copies, grouped by detail level and not by creation order, so a caller that
        // needs an order has to sort them.
        std::vector<DrawList::Instance> all;
        for (int d = 0; d < Primitive::DetailLevels; ++d) {
            const auto& batch = list.Batch(pass, shape, d);
            all.insert(all.end(), batch.begin(), batch.end());
        }
        return all;
    }

    Engine::Scene::Scene scene;
    Camera* camera = nullptr;
    DrawList list;
    DrawList::Options options;
};

TEST_F(DrawListTest, OnlyActiveLooksInsideTheViewAreDrawn) {
    Unit(Vector3(0, 0, 0));
    Unit(Vector3(2, 0, 3));
    Unit(Vector3(0, 0, -40));  // behind the camera
    Unit(Vector3(300, 0, 0));  // far off to the side
    Unit(Vector3(1, 0, 1)).GetGameObject().SetActive(false);
    list.Build(scene, *camera, 0.0f, options);
    // Of the five boxes two are drawn and two culled; the inactive one counts as neither.
    EXPECT_EQ(Count(DrawList::Opaque, Shape::Box), 2u);
    EXPECT_EQ(list.Drawn(), 2);
    EXPECT_EQ(list.Culled(), 2);
    EXPECT_NEAR(list.Focus().x, 0.0f, 1e-4f);
    EXPECT_NEAR(list.Focus().z, 0.0f, 1e-4f);
}

TEST_F(DrawListTest, ALookSitsAtItsOffsetScaledByItsSizeAndSortsIntoItsPass) {
    Look& body = Unit(Vector3(1, 0, 2), Shape::Cylinder);
    body.size = Vector3(2, 4, 2);
    body.offset = Vector3(0, 2, 0);
    Look& glass = Unit(Vector3(0), Shape::Sphere);
    glass.color = Vector4(1, 1, 1, 0.5f);
    glass.emissive = true;
    list.Build(scene, *camera, 0.0f, options);

    const auto& solid = Only(DrawList::Opaque, Shape::Cylinder);
    // Column 3 of the matrix is the position: (1, 0, 2) plus the offset (0, 2, 0). The offset is
    // not multiplied by the size, which would have put the centre at height 8. Column 1 is the up
    // axis, as long as the size in y.
    EXPECT_EQ(Vector3(solid.model[3]), Vector3(1, 2, 2));
    EXPECT_EQ(Vector3(solid.model[1]), Vector3(0, 4, 0));
    // params.x is 0 for a lit look and 1 for an emissive one. It is the alpha of 0.5 that puts the
    // sphere in the transparent pass.
    EXPECT_EQ(solid.params.x, 0.0f);
    EXPECT_EQ(Only(DrawList::Transparent, Shape::Sphere).params.x, 1.0f);
}

TEST_F(DrawListTest, ACapsuleKeepsRoundCapsByStretchingInsteadOfScaling) {
    Unit(Vector3(0), Shape::Capsule).size = Vector3(1, 3, 1);
    list.Build(scene, *camera, 0.0f, options);
    const auto& capsule = Only(DrawList::Opaque, Shape::Capsule);
    // Caps of radius 0.5 (a unit sphere scaled by 1), halves moved 1 apart each way: 3 tall.
    EXPECT_FLOAT_EQ(capsule.model[1].y, 1.0f);
    EXPECT_FLOAT_EQ(capsule.params.y, 1.0f);
}

TEST_F(DrawListTest, ShapesAreDrawnFinerTheLargerTheyLookOnScreen) {
    // The camera is about 14 units from the origin; 831 pixels per unit at distance 1.
    Unit(Vector3(0, 0, 0), Shape::Sphere).size = Vector3(0.2f);   // radius about 6 px
    Unit(Vector3(0, 0, 0), Shape::Sphere).size = Vector3(0.8f);   // about 24 px
    Unit(Vector3(0, 0, 0), Shape::Sphere).size = Vector3(2.4f);   // about 70 px
    // About 1.4 units from the camera, so its radius of 0.25 covers roughly 0.25 * 831 / 1.41 =
    // 147 px.
    Unit(Vector3(0, 9, -9), Shape::Sphere).size = Vector3(0.5f);  // right in front of the lens
    list.Build(scene, *camera, 0.0f, options);
    for (int d = 0; d < Primitive::DetailLevels; ++d) {
        // Each level must hold exactly one of the four spheres. This alone does not say which
        // level is the finest; the index counts below show that level 3 is much finer than level
        // 0.
        EXPECT_EQ(list.Batch(DrawList::Opaque, Shape::Sphere, d).size(), 1u) << "detail " << d;
    }
    EXPECT_GT(Primitive::Build(Shape::Sphere, 3).indices.size(),
              8 * Primitive::Build(Shape::Sphere, 0).indices.size());
}

TEST_F(DrawListTest, ShadowsFallUnderCastersAndFadeWithHeight) {
    Unit(Vector3(0, 0.5f, 0));
    Unit(Vector3(3, 2.5f, 0));
    Unit(Vector3(-3, 20, 0));
    Unit(Vector3(0, 0, 3)).castsShadow = false;
    Unit(Vector3(0, 1, 5)).size = Vector3(10, 2, 0.5f);  // a wall
    list.Build(scene, *camera, 0.0f, options);
    // The box at height 20 and the one with castsShadow off leave no shadow. The other three keep
    // their order of creation, which the indices below rely on.
    ASSERT_EQ(list.Shadows().size(), 3u);
    // The blob lies at height 0.02, just above the ground, not at the height of the box's centre.
    EXPECT_EQ(Vector3(list.Shadows()[0].centerRadius), Vector3(0, 0.02f, 0));
    EXPECT_GT(list.Shadows()[0].alpha.x, list.Shadows()[1].alpha.x);
    const auto& wall = list.Shadows()[2];
    // The wall is 10 long, so a radius above its half length of 5 reaches past both ends.
    EXPECT_GT(wall.centerRadius.w, 5.0f) << "the shadow runs along the wall";
    EXPECT_LT(wall.alpha.y, 0.5f) << "and stays narrow across it";
}

TEST_F(DrawListTest, WalkingBobsAndAStrikeLungesForwardBriefly) {
    Look& look = Unit(Vector3(0));
    GameObject& obj = look.GetGameObject();
    // Facing +z makes the lunge show up in the z component alone checked below.
    obj.GetTransform().LookAt(Vector3(0, 0, 5));
    auto& animator = obj.AddComponent<Engine::Animation::Animator>();
    EXPECT_EQ(DrawList::PoseOffset(obj, 1.0f), Vector3(0.0f));

    animator.SetBool("isWalking", true);
    float highest = 0.0f;
    // A hundred samples can miss the exact top of the bob, hence the tolerance of 0.01 on the
    // highest one. No sample may be negative, or a walker would sink into the ground.
    for (float t = 0.0f; t < 1.0f; t += 0.01f) {
        const Vector3 bob = DrawList::PoseOffset(obj, t);
        EXPECT_GE(bob.y, 0.0f);
        highest = std::max(highest, bob.y);
    }
    EXPECT_NEAR(highest, DrawList::BobHeight, 0.01f);
    animator.SetBool("isWalking", false);

    // The clock has to read 2 before the flag is raised, because the poses below are asked for at
    // times counted from 2. Halfway through LungeSeconds the offset is at its full distance.
    Engine::Scene::Time::time = 2.0f;
    animator.SetBool("isAttacking", true);
    EXPECT_NEAR(DrawList::PoseOffset(obj, 2.0f + DrawList::LungeSeconds / 2).z, DrawList::LungeDistance,
                1e-4f);
    EXPECT_EQ(DrawList::PoseOffset(obj, 2.0f + DrawList::LungeSeconds + 0.01f), Vector3(0.0f))
        << "a long cooldown shows one lunge, not a held pose";

    // A child look (a tentacle) moves with the animator on its root.
    GameObject& child = scene.CreateObject("Child", &obj.GetTransform());
    EXPECT_NEAR(DrawList::PoseOffset(child, 2.0f + DrawList::LungeSeconds / 2).z, DrawList::LungeDistance,
                1e-4f);
}

TEST_F(DrawListTest, OnlyTheNearestLightsAreKept) {
    for (int i = 0; i < 5; ++i) {
        GameObject& obj = scene.CreateObject("Light");
        obj.GetTransform().SetPosition(Vector3(static_cast<float>(i) * 10.0f, 1, 0));
        obj.AddComponent<PointLight>().range = 2.0f;
    }
    options.maxLights = 2;
    list.Build(scene, *camera, 0.0f, options);
    ASSERT_EQ(list.Lights().size(), 2u);
    // The lights stand at x = 0, 10, 20, 30 and 40, so the two nearest are those at 0 and 10.
    // Taking the maximum avoids relying on the order in which they are listed.
    float farthest = 0.0f;
    for (const auto& l : list.Lights()) {
        farthest = std::max(farthest, l.positionRange.x);
    }
    EXPECT_EQ(farthest, 10.0f);
}

TEST_F(DrawListTest, ABurstGrowsFadesAndThenRemovesItself) {
    GameObject& obj = scene.CreateObject("Burst");
    obj.AddComponent<Burst>();
    list.Build(scene, *camera, 0.0f, options);
    // Copied on purpose, not held by reference: the next Build refills the list this instance
    // comes from.
    const auto start = Only(DrawList::Additive, Shape::Sphere);
    // Only the time passed to Build moves on here. The scene is not stepped, so the burst still
    // exists and is merely drawn at a later age.
    list.Build(scene, *camera, 0.2f, options);
    const auto later = Only(DrawList::Additive, Shape::Sphere);
    EXPECT_GT(later.model[0].x, start.model[0].x);
    EXPECT_LT(later.color.a, start.color.a);
    EXPECT_EQ(list.Count(DrawList::Additive, Shape::Box), 8u);

    // The Ref turns false once its object is destroyed, whereas obj must not be used after that.
    // Thirty steps of 1/60 s make 0.5 s, well past the burst's life.
    Engine::Scene::Ref<GameObject> ref(obj);
    for (int i = 0; i < 30; ++i) {
        scene.Step(1.0f / 60);
    }
    EXPECT_FALSE(ref) << "the burst's object is gone after its 0.3 s";
}

TEST_F(DrawListTest, ATubeIsOneTaperingCapsulePerBoneFromTheAnchorWhileEnabled) {
    GameObject& anchor = scene.CreateObject("Tentacle");
    auto& chain = anchor.AddComponent<Engine::Animation::TailAnimator>();
    const float lengths[] = {1.0f, 1.0f, 1.0f};
    // Three bones of length 1 straight up from the origin give segments from 0 to 1, 1 to 2 and 2
    // to 3, with their middles at 0.5, 1.5 and 2.5.
    chain.CreateBones(lengths, Vector3(0, 1, 0));
    Tube& tube = anchor.AddComponent<Tube>();
    tube.chain = &chain;
    tube.rootRadius = 0.2f;
    tube.tipRadius = 0.1f;
    list.Build(scene, *camera, 0.0f, options);
    ASSERT_EQ(list.Count(DrawList::Opaque, Shape::Capsule), 3u);
    std::vector<DrawList::Instance> segments = All(DrawList::Opaque, Shape::Capsule);
    // Segments of different thickness may fall into different detail levels, so height is what
    // restores the order from root to tip.
    std::sort(segments.begin(), segments.end(),
              [](const auto& a, const auto& b) { return a.model[3].y < b.model[3].y; });
    const float radii[] = {0.2f, 0.15f, 0.1f};
    for (int i = 0; i < 3; ++i) {
        const auto& s = segments[static_cast<std::size_t>(i)];
        EXPECT_NEAR(s.model[3].y, 0.5f + static_cast<float>(i), 1e-5f) << "segment " << i;
        // The capsule mesh has a radius of 0.5, so its scale is twice the wanted radius.
        EXPECT_NEAR(glm::length(Vector3(s.model[1])), 2.0f * radii[i], 1e-5f) << "segment " << i;
        // Cap centres on the two bones: half the mesh's height plus the stretch reaches them.
        EXPECT_NEAR(s.params.y, 1.0f / (4.0f * radii[i]), 1e-4f) << "segment " << i;
    }
    tube.enabled = false;
    list.Build(scene, *camera, 0.0f, options);
    EXPECT_EQ(list.Count(DrawList::Opaque, Shape::Capsule), 0u);
}

TEST_F(DrawListTest, ATintWashesTheLooksBelowItTowardItsColour) {
    Look& look = Unit(Vector3(0));
    look.color = Vector4(0.2f, 0.4f, 0.6f, 1.0f);
    GameObject& child = scene.CreateObject("Part", &look.GetTransform());
    child.AddComponent<Look>().color = look.color;
    // The tint sits on the parent only, yet the child's look must be washed as well.
    Tint& tint = look.GetGameObject().AddComponent<Tint>();
    // Reads the list anew on each call, so it shows the state of the latest Build.
    auto boxes = [this] { return All(DrawList::Opaque, Shape::Box); };
    list.Build(scene, *camera, 0.0f, options);
    ASSERT_EQ(boxes().size(), 2u);
    for (const auto& box : boxes()) {
        EXPECT_EQ(box.color, look.color) << "no wash at amount 0";
    }
    tint.amount = 1.0f;
    list.Build(scene, *camera, 0.0f, options);
    for (const auto& box : boxes()) {
        EXPECT_EQ(box.color, Vector4(1.0f)) << "flashed white";
        EXPECT_EQ(box.params.x, 1.0f) << "and drawn unlit";
    }
}

// The camera looks from (0, 10, -10) at the origin, where the creature stands.
TEST_F(DrawListTest, SceneryBeforeAKeptObjectIsDrawnFadedAndTheRestSolid) {
    Unit(Vector3(0)).GetGameObject().AddComponent<KeepInView>();
    // The line from the camera to the origin climbs one unit for each unit towards the camera. At
    // z = -1.2 it is 1.2 high, inside this box, which spans heights 0 to 2.
    Look& before = Unit(Vector3(0, 1, -1.2f));
    before.size = Vector3(6, 2, 1);
    before.fadesWhenCovering = true;
    Look& behind = Unit(Vector3(0, 1, 2));
    behind.size = Vector3(6, 2, 1);
    behind.fadesWhenCovering = true;
    list.Build(scene, *camera, 0.0f, options);
    EXPECT_EQ(list.Faded(), 1);
    const auto& faded = Only(DrawList::Transparent, Shape::Box);
    EXPECT_EQ(Vector3(faded.model[3]), Vector3(0, 1, -1.2f));
    EXPECT_FLOAT_EQ(faded.color.a, SightLines::FadedAlpha);
    EXPECT_EQ(Count(DrawList::Opaque, Shape::Box), 2u) << "the creature and the wall behind it";
}

TEST_F(DrawListTest, AnOutlinedLookIsDrawnAgainAsALargerUnlitShellOfTheOutlinesColour) {
    Look& body = Unit(Vector3(0), Shape::Capsule);
    body.size = Vector3(1, 3, 1);
    Outline& outline = body.GetGameObject().AddComponent<Outline>();
    outline.width = 0.1f;
    Unit(Vector3(3, 0, 0));  // not outlined
    list.Build(scene, *camera, 0.0f, options);
    const auto& shell = Only(DrawList::Outlines, Shape::Capsule);
    EXPECT_EQ(Vector4(shell.color), Vector4(outline.color, 1.0f));
    EXPECT_EQ(shell.params.x, 1.0f) << "unlit";
    // 0.1 wider on every side: radius 0.6, 3.2 tall.
    EXPECT_FLOAT_EQ(shell.model[0].x, 1.2f);
    EXPECT_FLOAT_EQ(shell.model[1].y, 1.2f);
    // The mesh's half height of 0.5 plus the stretch, times the scale, gives half of 3.2. The
    // stretch is therefore 1.6 / 1.2 - 0.5, about 0.83, and not the body's own 1: reusing that
    // would make the shell 3.6 tall.
    EXPECT_FLOAT_EQ((0.5f + shell.params.y) * shell.model[1].y, 1.6f);
    EXPECT_EQ(Count(DrawList::Outlines, Shape::Box), 0u);
}

}  // namespace
