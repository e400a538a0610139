/*
 * Builds what the player sees of the level out of simple shapes, lights and effects, placed on the
 * given object or on children made for it. AddLook and AddShape turn look definitions into Look
 * components; the Decorate methods add details whose places and sizes are mostly worked out from
 * the definition's own measures. AddScenery differs in that it creates the ground, wall and
 * obstacle objects itself. Some methods return a component or transform for the caller to work
 * with, and nothing is kept here between calls.
 */
#include "Level/SceneDecor.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "Engine/Animation/SinkAway.h"
#include "Engine/Animation/TailAnimator.h"
#include "Engine/Render/Burst.h"
#include "Engine/Render/Look.h"
#include "Engine/Render/PointLight.h"
#include "Engine/Render/Tint.h"
#include "Engine/Render/Tube.h"

namespace Level {
namespace {

using Engine::Render::Look;
using Engine::Scene::GameObject;

// The switch has no default case, so compilers can warn when a new LookShape is not handled. The
// return after it covers values outside the enumeration.
Engine::Render::Shape RenderShape(LookShape shape) {
    switch (shape) {
        case LookShape::Box:
            return Engine::Render::Shape::Box;
        case LookShape::Sphere:
            return Engine::Render::Shape::Sphere;
        case LookShape::Capsule:
            return Engine::Render::Shape::Capsule;
        case LookShape::Cylinder:
            return Engine::Render::Shape::Cylinder;
        case LookShape::Cone:
            return Engine::Render::Shape::Cone;
        case LookShape::Plane:
            return Engine::Render::Shape::Plane;
        case LookShape::Ring:
            return Engine::Render::Shape::Ring;
    }
    return Engine::Render::Shape::Box;
}

// Adds a new Look on each call, so one object can carry several, as walls and gate posts do. The
// returned reference lets callers set what is not a parameter, such as castsShadow or emissive.
Look& Add(GameObject& obj, Engine::Render::Shape shape, Vector3 size, Vector4 color,
          Vector3 offset = Vector3(0.0f)) {
    auto& look = obj.AddComponent<Look>();
    look.shape = shape;
    look.size = size;
    look.color = color;
    look.offset = offset;
    return look;
}

// The position is relative to the parent, and the child moves and turns with it.
GameObject& Child(GameObject& parent, const std::string& name, Vector3 localPosition) {
    GameObject& child = parent.GetScene().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

// An area's own colour, else the ground's colour in a shade of its own, so neighbouring zones and
// the corridors between them stay apart on screen.
Vector4 AreaColor(const GroundDef& ground, std::size_t index) {
    // AreaColors may be shorter than the list of areas and may have empty places; both lead to the
    // shaded ground colour.
    if (index < ground.AreaColors.size() && ground.AreaColors[index]) {
        return *ground.AreaColors[index];
    }
    static constexpr std::array<Vector3, 4> Shades{Vector3(1.0f), Vector3(0.9f, 0.96f, 0.82f),
                                                   Vector3(1.08f, 1.0f, 0.86f), Vector3(0.86f, 0.92f, 0.98f)};
    // The four shades repeat, so area 4 looks like area 0. The clamp is needed because one shade
    // brightens: a red of 0.95 times 1.08 gives 1.026, which becomes 1. Alpha is taken over
    // unshaded.
    const Vector3 c = glm::clamp(Vector3(ground.GroundColor) * Shades[index % Shades.size()], 0.0f, 1.0f);
    return Vector4(c, ground.GroundColor.a);
}

// A wall reads as masonry: a darker plinth, the body, and a lighter coping along its top.
void AddWall(GameObject& obj, const Engine::Navigation::ObstacleBox& box, Vector4 color) {
    const Vector3 dark = Vector3(color) * 0.72f;
    const Vector3 light = glm::min(Vector3(color) * 1.22f, Vector3(1.0f));
    // A wall 3 high gets a plinth of 0.35 and a coping of 0.25, which leaves 2.4 for the body. At
    // a height of 1 they shrink to 0.2 and 0.15. The two shares add up to 0.35, so the body keeps
    // at least 65 percent of the height.
    const float plinth = std::min(0.35f, box.Size.y * 0.2f);
    const float coping = std::min(0.25f, box.Size.y * 0.15f);
    // Offsets count from the centre of the box, so the stack starts half the height below it and
    // each piece is placed by its own middle.
    const float bottom = -box.Size.y * 0.5f;
    // The plinth stands out 0.08 on each side and the coping 0.06, so their faces do not lie in
    // the same plane as the body's.
    Add(obj, Engine::Render::Shape::Box, Vector3(box.Size.x + 0.16f, plinth, box.Size.z + 0.16f),
        Vector4(dark, color.a), Vector3(0.0f, bottom + plinth * 0.5f, 0.0f));
    Add(obj, Engine::Render::Shape::Box, Vector3(box.Size.x, box.Size.y - plinth - coping, box.Size.z), color,
        Vector3(0.0f, bottom + plinth + (box.Size.y - plinth - coping) * 0.5f, 0.0f));
    Add(obj, Engine::Render::Shape::Box, Vector3(box.Size.x + 0.12f, coping, box.Size.z + 0.12f),
        Vector4(light, color.a), Vector3(0.0f, box.Size.y * 0.5f - coping * 0.5f, 0.0f));
}

}  // namespace

// Goes one level deep: the Parts of a part are not looked at.
void SceneDecor::AddLook(GameObject& obj, const LookDef& def) {
    AddShape(obj, def);
    for (const LookDef& part : def.Parts) {
        AddShape(obj, part);
    }
}

Look& SceneDecor::AddShape(GameObject& obj, const LookDef& def) {
    // A turned shape gets an object of its own, turned about the shape's centre.
    GameObject& holder = def.Rotation == Vector3(0.0f) ? obj : Child(obj, "Part", def.Offset);
    if (&holder != &obj) {
        holder.GetTransform().SetLocalRotation(
            Engine::Scene::EulerDegrees(def.Rotation.x, def.Rotation.y, def.Rotation.z));
    }
    // A child already sits at def.Offset, so its look gets none; using the offset in both places
    // would move the shape twice.
    Look& look = Add(holder, RenderShape(def.Shape), def.Size, def.Color,
                     &holder == &obj ? def.Offset : Vector3(0.0f));
    look.emissive = def.Emissive;
    return look;
}

// The eyes hang on the body and not on the root, so whatever moves the returned transform carries
// them along.
Engine::Scene::Transform& SceneDecor::DecoratePlayer(GameObject& root, const LevelPlayer& player) {
    GameObject& body = Child(root, "Body", Vector3(0.0f));
    AddLook(body, player.Body);
    // Two eyes on the front of the body, so the creature's facing shows.
    for (const float side : {-1.0f, 1.0f}) {
        // For a body 1 wide, 2 high and 1 deep with an offset of y = 1, the eyes sit at x = -0.2
        // and 0.2, y = 1.5 and z = 0.42. A sphere 0.26 across then reaches z = 0.55, just past a
        // front at 0.5.
        GameObject& eye =
            Child(body, "Eye",
                  Vector3(side * player.Body.Size.x * 0.2f, player.Body.Offset.y + player.Body.Size.y * 0.25f,
                          player.Body.Size.z * 0.42f));
        Add(eye, Engine::Render::Shape::Sphere, Vector3(player.Body.Size.x * 0.26f), Vector4(1.0f))
            .castsShadow = false;
        // On a body 1 wide the pupil reaches 0.09 + 0.065 = 0.155 from the eye's centre, beyond
        // the eye's radius of 0.13, so it shows in front.
        GameObject& pupil = Child(eye, "Pupil", Vector3(0.0f, 0.0f, player.Body.Size.x * 0.09f));
        Add(pupil, Engine::Render::Shape::Sphere, Vector3(player.Body.Size.x * 0.13f),
            Vector4(0.08f, 0.05f, 0.12f, 1.0f))
            .castsShadow = false;
    }
    return body.GetTransform();
}

Engine::Render::Tube& SceneDecor::DecorateTentacle(GameObject& tentacle, const TentacleDef& tentacles) {
    auto& chain = tentacle.AddComponent<Engine::Animation::TailAnimator>();
    // At least one bone is made, which also keeps the division from using 0. The length is shared
    // equally: 8 bones over a length of 2 are 0.25 each.
    std::vector<float> segments(static_cast<std::size_t>(std::max(tentacles.Bones, 1)),
                                tentacles.Length / static_cast<float>(std::max(tentacles.Bones, 1)));
    chain.CreateBones(segments, Vector3(0.0f, 1.0f, 0.0f));
    chain.SetSlithery(1.0f);
    auto& tube = tentacle.AddComponent<Engine::Render::Tube>();
    // The tube refers to the chain on the same object, so the chain must stay for as long as the
    // tube uses it.
    tube.chain = &chain;
    // Thickness is the full width at the root: 0.4 gives a radius of 0.2 there and 0.088 at the
    // tip.
    tube.rootRadius = tentacles.Thickness * 0.5f;
    tube.tipRadius = tentacles.Thickness * 0.22f;
    tube.color = tentacles.Color;
    return tube;
}

Engine::Render::Tint& SceneDecor::DecorateEnemy(GameObject& root, const EnemyKindDef& kind) {
    AddLook(root, kind.Look);
    // A single eye in the middle, a quarter of the height above the look's centre: with an offset
    // of y = 1 and a height of 2 it sits at 1.5.
    GameObject& eye = Child(
        root, "Eye", Vector3(0.0f, kind.Look.Offset.y + kind.Look.Size.y * 0.25f, kind.Look.Size.z * 0.45f));
    Add(eye, Engine::Render::Shape::Sphere, Vector3(kind.Look.Size.x * 0.25f),
        Vector4(1.0f, 0.9f, 0.2f, 1.0f))
        .emissive = true;
    return root.AddComponent<Engine::Render::Tint>();
}

void SceneDecor::DecorateDeathBurst(GameObject& root, const EnemyKindDef& kind) {
    auto& burst = root.AddComponent<Engine::Render::Burst>();
    // Moves the enemy's colour 35 percent of the way to white, so a channel of 0.2 becomes 0.48.
    // Alpha is set to 1 whatever the look has.
    burst.color = Vector4(glm::mix(Vector3(kind.Look.Color), Vector3(1.0f), 0.35f), 1.0f);
    // Grows with the larger of width and height: an enemy 1 wide and 2 high gets a radius of 1.8.
    burst.radius = std::max(kind.Look.Size.x, kind.Look.Size.y) * 0.9f;
    burst.duration = 0.45f;
    burst.sparks = 14;
}

void SceneDecor::DecorateGate(GameObject& gate, const GateDef& def) {
    // The view stands apart from the gate object, which opening deactivates: the posts stay as an
    // open doorway and the bars sink into the ground.
    GameObject& view = gate.GetScene().CreateObject(def.Name + "View");
    view.GetTransform().SetPositionAndRotation(gate.GetTransform().Position(),
                                               gate.GetTransform().Rotation());
    // The longer horizontal side counts as the width, and a square gate runs along x. From here on
    // the code works with width and thickness, and extent and across turn these back into x and z.
    const bool alongX = def.Size.x >= def.Size.z;
    const float width = alongX ? def.Size.x : def.Size.z;
    const float thick = alongX ? def.Size.z : def.Size.x;
    const Vector3 across = alongX ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(0.0f, 0.0f, 1.0f);
    const auto extent = [&](float a, float h, float t) {
        return alongX ? Vector3(a, h, t) : Vector3(t, h, a);
    };
    // A gate 4 wide gets posts 0.6 wide, centred 1.7 to either side, with 2.8 left between them.
    // Below a width of 4 the posts shrink in proportion, so they never fill the opening.
    const float post = std::min(0.6f, width * 0.15f);
    const Vector4 postColor(Vector3(def.Color) * 0.6f, def.Color.a);
    for (const float side : {-1.0f, 1.0f}) {
        // The post is 0.4 taller than the gate and raised by 0.2, so its foot stays level with the
        // gate's bottom and all the extra height shows on top.
        Add(view, Engine::Render::Shape::Box, extent(post, def.Size.y + 0.4f, thick + 0.3f), postColor,
            across * (side * (width - post) * 0.5f) + Vector3(0.0f, 0.2f, 0.0f));
        Add(view, Engine::Render::Shape::Sphere, Vector3(post * 0.9f), postColor,
            across * (side * (width - post) * 0.5f) + Vector3(0.0f, def.Size.y * 0.5f + 0.55f, 0.0f));
    }
    // The bars and straps sit on a child of their own, so they can sink while the posts stay.
    GameObject& bars = Child(view, "Bars", Vector3(0.0f));
    const float inner = width - post * 2.0f;
    const int count = std::max(2, static_cast<int>(inner / 0.45f));
    const float bar = std::min(0.18f, thick * 0.5f);
    for (int i = 0; i < count; ++i) {
        // The half step puts each bar in the middle of its share of the opening. An inner width of
        // 2.8 gives 6 bars, the first at (0.5 / 6 - 0.5) * 2.8, about -1.17, and the last at 1.17.
        const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;
        const Vector3 at = across * (along * inner);
        Add(bars, Engine::Render::Shape::Cylinder, Vector3(bar, def.Size.y, bar), def.Color, at);
        Add(bars, Engine::Render::Shape::Cone, Vector3(bar * 1.8f, 0.35f, bar * 1.8f), def.Color,
            at + Vector3(0.0f, def.Size.y * 0.5f + 0.17f, 0.0f))
            .castsShadow = false;
    }
    const Vector4 strap(Vector3(def.Color) * 0.75f, def.Color.a);
    // The straps cross the bars a quarter of the height below and above the middle, and are 1.6
    // times as thick so they stand out from them.
    for (const float height : {-0.25f, 0.25f}) {
        Add(bars, Engine::Render::Shape::Box, extent(inner, 0.2f, bar * 1.6f), strap,
            Vector3(0.0f, def.Size.y * height, 0.0f))
            .castsShadow = false;
    }
    auto& sink = view.AddComponent<Engine::Animation::SinkAway>();
    sink.watched = &gate;
    sink.part = &bars;
    // Must exceed the gate's height, because the tips rise 0.345 above it. The extra 0.6 takes
    // them below the level of the gate's bottom.
    sink.depth = def.Size.y + 0.6f;
    sink.seconds = 1.0f;
}

void SceneDecor::DecorateFirecamp(GameObject& firecamp, const FirecampDef& def) {
    GameObject& flame = Child(firecamp, "Flame", Vector3(0.0f, 0.5f, 0.0f));
    Look& flameLook =
        Add(flame, Engine::Render::Shape::Cone, Vector3(0.7f, 1.0f, 0.7f), Vector4(1.0f, 0.55f, 0.1f, 1.0f));
    flameLook.emissive = true;
    flameLook.castsShadow = false;
    for (int i = 0; i < 3; ++i) {
        GameObject& log = Child(firecamp, "Log", Vector3(0.0f, 0.12f, 0.0f));
        // The 90 degrees lay the upright cylinder on its side, and steps of 60 degrees cross the
        // three logs into a star with six even arms. Their centre height of 0.12 is close to their
        // radius of 0.11, so they rest on the ground.
        log.GetTransform().SetLocalRotation(
            Engine::Scene::EulerDegrees(0.0f, 60.0f * static_cast<float>(i), 90.0f));
        Add(log, Engine::Render::Shape::Cylinder, Vector3(0.22f, 1.2f, 0.22f),
            Vector4(0.35f, 0.2f, 0.1f, 1.0f))
            .castsShadow = false;
    }
    // The ring shows where the fire heals.
    GameObject& reach = Child(firecamp, "Reach", Vector3(0.0f, 0.03f, 0.0f));
    // Shape sizes are full widths, so the radius is doubled: a radius of 3 draws a ring 6 across.
    Look& ring = Add(reach, Engine::Render::Shape::Ring, Vector3(def.Radius * 2.0f, 1.0f, def.Radius * 2.0f),
                     Vector4(1.0f, 0.7f, 0.3f, 0.5f));
    ring.innerRadius = 0.93f;
    ring.castsShadow = false;
    auto& light = firecamp.AddComponent<Engine::Render::PointLight>();
    light.offset = Vector3(0.0f, 1.0f, 0.0f);
    // The light reaches well past the ring: a radius of 3 gives a range of 8.
    light.range = def.Radius * 2.0f + 2.0f;
    light.flicker = 0.35f;
}

// Sets only size and duration; colour and sparks stay at the Burst defaults.
void SceneDecor::DecorateHitEffect(GameObject& root) {
    auto& burst = root.AddComponent<Engine::Render::Burst>();
    burst.radius = 0.6f;
    burst.duration = 0.25f;
}

void SceneDecor::AddScenery(Engine::Scene::Scene& scene, const GroundDef& ground) {
    for (std::size_t i = 0; i < ground.Geometry.Ground.size(); ++i) {
        const auto& area = ground.Geometry.Ground[i];
        GameObject& obj = scene.CreateObject("Ground");
        // Each area a hair above the one before, so where zones and corridors overlap one of them
        // wins cleanly instead of flickering against the other.
        obj.GetTransform().SetPosition(area.Center + Vector3(0.0f, 0.004f * static_cast<float>(i + 1), 0.0f));
        // The area's size has two dimensions, so its y is the depth and goes into the plane's z.
        Add(obj, Engine::Render::Shape::Plane, Vector3(area.Size.x, 1.0f, area.Size.y), AreaColor(ground, i))
            .castsShadow = false;
    }
    for (std::size_t i = 0; i < ground.Geometry.Obstacles.size(); ++i) {
        const auto& box = ground.Geometry.Obstacles[i];
        // The walls must come first in the obstacle list, since only the index tells them apart:
        // with a WallCount of 4, entries 0 to 3 are walls and the rest plain obstacles.
        const bool wall = i < ground.WallCount;
        GameObject& obj = scene.CreateObject(wall ? "Wall" : "Obstacle");
        // The yaw is set on the object, so AddWall can lay out its boxes as if the wall were not
        // turned.
        obj.GetTransform().SetPositionAndRotation(box.Center,
                                                  Engine::Scene::EulerDegrees(0.0f, box.YawDegrees, 0.0f));
        if (wall) {
            AddWall(obj, box, ground.WallColor);
        } else {
            Add(obj, Engine::Render::Shape::Box, box.Size, ground.ObstacleColor);
        }
    }
}

}  // namespace Level
