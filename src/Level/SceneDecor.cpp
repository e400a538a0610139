#include "Level/SceneDecor.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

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

Look& Add(GameObject& obj, Engine::Render::Shape shape, Vector3 size, Vector4 color,
          Vector3 offset = Vector3(0.0f)) {
    auto& look = obj.AddComponent<Look>();
    look.shape = shape;
    look.size = size;
    look.color = color;
    look.offset = offset;
    return look;
}

GameObject& Child(GameObject& parent, const std::string& name, Vector3 localPosition) {
    GameObject& child = parent.GetScene().CreateObject(name, &parent.GetTransform());
    child.GetTransform().SetLocalPosition(localPosition);
    return child;
}

}  // namespace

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
    Look& look = Add(holder, RenderShape(def.Shape), def.Size, def.Color,
                     &holder == &obj ? def.Offset : Vector3(0.0f));
    look.emissive = def.Emissive;
    return look;
}

Engine::Scene::Transform& SceneDecor::DecoratePlayer(GameObject& root, const LevelPlayer& player) {
    GameObject& body = Child(root, "Body", Vector3(0.0f));
    AddLook(body, player.Body);
    // Two eyes on the front of the body, so the creature's facing shows.
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& eye =
            Child(body, "Eye",
                  Vector3(side * player.Body.Size.x * 0.2f, player.Body.Offset.y + player.Body.Size.y * 0.25f,
                          player.Body.Size.z * 0.42f));
        Add(eye, Engine::Render::Shape::Sphere, Vector3(player.Body.Size.x * 0.26f), Vector4(1.0f))
            .castsShadow = false;
        GameObject& pupil = Child(eye, "Pupil", Vector3(0.0f, 0.0f, player.Body.Size.x * 0.09f));
        Add(pupil, Engine::Render::Shape::Sphere, Vector3(player.Body.Size.x * 0.13f),
            Vector4(0.08f, 0.05f, 0.12f, 1.0f))
            .castsShadow = false;
    }
    return body.GetTransform();
}

Engine::Render::Tube& SceneDecor::DecorateTentacle(GameObject& tentacle, const TentacleDef& tentacles) {
    auto& chain = tentacle.AddComponent<Engine::Animation::TailAnimator>();
    std::vector<float> segments(static_cast<std::size_t>(std::max(tentacles.Bones, 1)),
                                tentacles.Length / static_cast<float>(std::max(tentacles.Bones, 1)));
    chain.CreateBones(segments, Vector3(0.0f, 1.0f, 0.0f));
    chain.SetSlithery(1.0f);
    auto& tube = tentacle.AddComponent<Engine::Render::Tube>();
    tube.chain = &chain;
    tube.rootRadius = tentacles.Thickness * 0.5f;
    tube.tipRadius = tentacles.Thickness * 0.22f;
    tube.color = tentacles.Color;
    return tube;
}

Engine::Render::Tint& SceneDecor::DecorateEnemy(GameObject& root, const EnemyKindDef& kind) {
    AddLook(root, kind.Look);
    GameObject& eye = Child(
        root, "Eye", Vector3(0.0f, kind.Look.Offset.y + kind.Look.Size.y * 0.25f, kind.Look.Size.z * 0.45f));
    Add(eye, Engine::Render::Shape::Sphere, Vector3(kind.Look.Size.x * 0.25f),
        Vector4(1.0f, 0.9f, 0.2f, 1.0f))
        .emissive = true;
    return root.AddComponent<Engine::Render::Tint>();
}

void SceneDecor::DecorateDeathBurst(GameObject& root, const EnemyKindDef& kind) {
    auto& burst = root.AddComponent<Engine::Render::Burst>();
    burst.color = Vector4(glm::mix(Vector3(kind.Look.Color), Vector3(1.0f), 0.35f), 1.0f);
    burst.radius = std::max(kind.Look.Size.x, kind.Look.Size.y) * 0.9f;
    burst.duration = 0.45f;
    burst.sparks = 14;
}

void SceneDecor::DecorateGate(GameObject& gate, const GateDef& def) {
    Add(gate, Engine::Render::Shape::Box, def.Size, def.Color);
}

void SceneDecor::DecorateFirecamp(GameObject& firecamp, const FirecampDef& def) {
    GameObject& flame = Child(firecamp, "Flame", Vector3(0.0f, 0.5f, 0.0f));
    Look& flameLook =
        Add(flame, Engine::Render::Shape::Cone, Vector3(0.7f, 1.0f, 0.7f), Vector4(1.0f, 0.55f, 0.1f, 1.0f));
    flameLook.emissive = true;
    flameLook.castsShadow = false;
    for (int i = 0; i < 3; ++i) {
        GameObject& log = Child(firecamp, "Log", Vector3(0.0f, 0.12f, 0.0f));
        log.GetTransform().SetLocalRotation(
            Engine::Scene::EulerDegrees(0.0f, 60.0f * static_cast<float>(i), 90.0f));
        Add(log, Engine::Render::Shape::Cylinder, Vector3(0.22f, 1.2f, 0.22f),
            Vector4(0.35f, 0.2f, 0.1f, 1.0f))
            .castsShadow = false;
    }
    // The ring shows where the fire heals.
    GameObject& reach = Child(firecamp, "Reach", Vector3(0.0f, 0.03f, 0.0f));
    Look& ring = Add(reach, Engine::Render::Shape::Ring, Vector3(def.Radius * 2.0f, 1.0f, def.Radius * 2.0f),
                     Vector4(1.0f, 0.7f, 0.3f, 0.5f));
    ring.innerRadius = 0.93f;
    ring.castsShadow = false;
    auto& light = firecamp.AddComponent<Engine::Render::PointLight>();
    light.offset = Vector3(0.0f, 1.0f, 0.0f);
    light.range = def.Radius * 2.0f + 2.0f;
    light.flicker = 0.35f;
}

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
        const Vector4 color = i < ground.AreaColors.size() ? ground.AreaColors[i] : ground.GroundColor;
        Add(obj, Engine::Render::Shape::Plane, Vector3(area.Size.x, 1.0f, area.Size.y), color).castsShadow =
            false;
    }
    for (std::size_t i = 0; i < ground.Geometry.Obstacles.size(); ++i) {
        const auto& box = ground.Geometry.Obstacles[i];
        const bool wall = i < ground.WallCount;
        GameObject& obj = scene.CreateObject(wall ? "Wall" : "Obstacle");
        obj.GetTransform().SetPositionAndRotation(box.Center,
                                                  Engine::Scene::EulerDegrees(0.0f, box.YawDegrees, 0.0f));
        Add(obj, Engine::Render::Shape::Box, box.Size, wall ? ground.WallColor : ground.ObstacleColor);
    }
}

}  // namespace Level
