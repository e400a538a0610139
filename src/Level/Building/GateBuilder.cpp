/*
 * Builds a gate as two separate scene objects: the gate itself, with its name, logic and
 * navigation part, and a view made of posts and bars sized from the definition. The view watches
 * the gate object and lowers the bars once that goes inactive. The gate must be placed before its
 * view is made, because the view copies its position and rotation.
 */
#include "Level/Building/GateBuilder.h"

#include <algorithm>

#include "Codebase/UI/DisplayName.h"
#include "Engine/Animation/SinkAway.h"
#include "Engine/Navigation/NavMeshGate.h"
#include "Level/Building/LookBuilder.h"

namespace Level::Building {
namespace {

using Engine::Scene::GameObject;

// The view stands apart from the gate object, which opening deactivates: the posts stay as an
// open doorway and the bars sink into the ground.
void AddView(GameObject& gate, const GateDef& def) {
    GameObject& view = gate.GetScene().CreateObject(def.Name + "View");
    view.GetTransform().SetPositionAndRotation(gate.GetTransform().Position(),
                                               gate.GetTransform().Rotation());
    // The longer horizontal side is the one the gate spans, with ties going to X; extent() turns
    // (along, height, thickness) into the matching axes.
    const bool alongX = def.Size.x >= def.Size.z;
    const float width = alongX ? def.Size.x : def.Size.z;
    const float thick = alongX ? def.Size.z : def.Size.x;
    const Vector3 across = alongX ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(0.0f, 0.0f, 1.0f);
    const auto extent = [&](float a, float h, float t) {
        return alongX ? Vector3(a, h, t) : Vector3(t, h, a);
    };
    // Two posts take at most 30% of the width, so room for bars remains: a width of 4 gives posts
    // of 0.6, a width of 2 gives 0.3.
    const float post = std::min(0.6f, width * 0.15f);
    const Vector4 postColor(Vector3(def.Color) * 0.6f, def.Color.a);
    for (const float side : {-1.0f, 1.0f}) {
        // The outer faces end flush with the gate: for width 4 the centres sit at 1.7 either side.
        // Being 0.4 taller but raised by 0.2, a post keeps its foot level with the gate's bottom.
        LookBuilder::Add(view, Engine::Render::Shape::Box, extent(post, def.Size.y + 0.4f, thick + 0.3f),
                         postColor, across * (side * (width - post) * 0.5f) + Vector3(0.0f, 0.2f, 0.0f));
        LookBuilder::Add(
            view, Engine::Render::Shape::Sphere, Vector3(post * 0.9f), postColor,
            across * (side * (width - post) * 0.5f) + Vector3(0.0f, def.Size.y * 0.5f + 0.55f, 0.0f));
    }
    GameObject& bars = LookBuilder::Child(view, "Bars", Vector3(0.0f));
    const float inner = width - post * 2.0f;
    // About one bar per 0.45, never fewer than two: an inner width of 2.8 gives 6.
    const int count = std::max(2, static_cast<int>(inner / 0.45f));
    const float bar = std::min(0.18f, thick * 0.5f);
    for (int i = 0; i < count; ++i) {
        // Centres each bar in its own equal slot, leaving half a slot beside each post.
        const float along = (static_cast<float>(i) + 0.5f) / static_cast<float>(count) - 0.5f;
        const Vector3 at = across * (along * inner);
        LookBuilder::Add(bars, Engine::Render::Shape::Cylinder, Vector3(bar, def.Size.y, bar), def.Color, at);
        LookBuilder::Add(bars, Engine::Render::Shape::Cone, Vector3(bar * 1.8f, 0.35f, bar * 1.8f), def.Color,
                         at + Vector3(0.0f, def.Size.y * 0.5f + 0.17f, 0.0f))
            .castsShadow = false;
    }
    const Vector4 strap(Vector3(def.Color) * 0.75f, def.Color.a);
    for (const float height : {-0.25f, 0.25f}) {
        LookBuilder::Add(bars, Engine::Render::Shape::Box, extent(inner, 0.2f, bar * 1.6f), strap,
                         Vector3(0.0f, def.Size.y * height, 0.0f))
            .castsShadow = false;
    }
    LookBuilder::FadeWhenCovering(view);
    auto& sink = view.AddComponent<Engine::Animation::SinkAway>();
    sink.watched = &gate;
    sink.part = &bars;
    // Enough to take the spikes below the gate's lower edge: at height 2 their tips are 1.345
    // above the centre and end 1.255 below it, past the edge at 1.
    sink.depth = def.Size.y + 0.6f;
    sink.seconds = 1.0f;
}

}  // namespace

Codebase::Gates::Gate& GateBuilder::Build(Engine::Scene::Scene& scene, const GateDef& def) {
    GameObject& obj = scene.CreateObject(def.Name);
    obj.AddComponent<Codebase::UI::DisplayName>().text = def.DisplayName;
    obj.GetTransform().SetPositionAndRotation(def.Position,
                                              Engine::Scene::EulerDegrees(0.0f, def.YawDegrees, 0.0f));
    auto& gate = obj.AddComponent<Codebase::Gates::Gate>();
    // Named like its navigation box: closed while the object is active.
    obj.AddComponent<Engine::Navigation::NavMeshGate>();
    AddView(obj, def);
    return gate;
}

}  // namespace Level::Building
