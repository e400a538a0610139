/*
 * Creates the firecamp object with its healing system, then hangs the visible parts and the light
 * on it. The same def.Radius sets the system's radius, the ring's size and the light's range, so
 * the picture follows the effect when the radius changes.
 */
#include "Level/Building/FirecampBuilder.h"

#include "Codebase/Buildings/FirecampSystem.h"
#include "Engine/Render/PointLight.h"
#include "Level/Building/LookBuilder.h"

namespace Level::Building {
namespace {

using Engine::Render::Look;
using Engine::Scene::GameObject;

void AddLooks(GameObject& firecamp, const FirecampDef& def) {
    GameObject& flame = LookBuilder::Child(firecamp, "Flame", Vector3(0.0f, 0.5f, 0.0f));
    Look& flameLook = LookBuilder::Add(flame, Engine::Render::Shape::Cone, Vector3(0.7f, 1.0f, 0.7f),
                                       Vector4(1.0f, 0.55f, 0.1f, 1.0f));
    flameLook.emissive = true;
    flameLook.castsShadow = false;
    for (int i = 0; i < 3; ++i) {
        // Turns of 0, 60 and 120 degrees are enough: each log sticks out on both sides of the
        // middle, so three of them give six evenly spaced ends.
        GameObject& log = LookBuilder::Child(firecamp, "Log", Vector3(0.0f, 0.12f, 0.0f));
        log.GetTransform().SetLocalRotation(
            Engine::Scene::EulerDegrees(0.0f, 60.0f * static_cast<float>(i), 90.0f));
        LookBuilder::Add(log, Engine::Render::Shape::Cylinder, Vector3(0.22f, 1.2f, 0.22f),
                         Vector4(0.35f, 0.2f, 0.1f, 1.0f))
            .castsShadow = false;
    }
    LookBuilder::FadeWhenCovering(firecamp);
    // The ring shows where the fire heals.
    GameObject& reach = LookBuilder::Child(firecamp, "Reach", Vector3(0.0f, 0.03f, 0.0f));
    // The size is a full width, hence twice the radius: a Radius of 3 gives a ring 6 across.
    Look& ring = LookBuilder::Add(reach, Engine::Render::Shape::Ring,
                                  Vector3(def.Radius * 2.0f, 1.0f, def.Radius * 2.0f),
                                  Vector4(1.0f, 0.7f, 0.3f, 0.5f));
    ring.innerRadius = 0.93f;
    ring.castsShadow = false;
    auto& light = firecamp.AddComponent<Engine::Render::PointLight>();
    light.offset = Vector3(0.0f, 1.0f, 0.0f);
    // Reaches well past the ring: a Radius of 3 gives a range of 8.
    light.range = def.Radius * 2.0f + 2.0f;
    light.flicker = 0.35f;
}

}  // namespace

void FirecampBuilder::Build(Engine::Scene::Scene& scene, const FirecampDef& def) {
    GameObject& firecamp = scene.CreateObject("Firecamp");
    firecamp.GetTransform().SetPosition(def.Position);
    auto& fire = firecamp.AddComponent<Codebase::Buildings::FirecampSystem>();
    fire.Radius = def.Radius;
    fire.Regen = def.Regen;
    AddLooks(firecamp, def);
}

}  // namespace Level::Building
