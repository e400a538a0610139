#pragma once
// Which looks would hide an object kept in view, and so fade: the lines of sight from a camera to
// points on each kept body, and the lines along the looks a kept object holds (its weapons), tested
// against every look that fades when covering. Plain math on the scene's transforms, so it needs no
// graphics context: the renderer fades by it and the cover probe counts by it.
#include <array>
#include <span>
#include <vector>

#include "Engine/Render/Look.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Scene.h"

namespace Engine::Render {

class SightLines {
public:
    struct Segment {
        Scene::Vector3 from{0.0f};
        Scene::Vector3 to{0.0f};
    };
    // Low, middle and high on the body's axis, and its two sides at mid height.
    static constexpr int BodyPoints = 5;
    // The share of its alpha a look keeps while it fades.
    static constexpr float FadedAlpha = 0.35f;

    // The lines for every active kept object of `scene`, seen from `eye`.
    void Build(const Scene::Scene& scene, Scene::Vector3 eye);
    bool Empty() const { return toBodies_.empty(); }
    std::span<const Segment> ToBodies() const { return toBodies_; }

    // A look that fades when covering is drawn faded while it, or another such look on its object
    // (a wall's plinth with its body), crosses a line of sight to a kept body or a kept object's
    // held look reaches into it.
    bool Fades(const Look& look) const;

    // From `eye` to points on a body standing at `feet`, `radius` wide on each side and `height` tall.
    // The sides are taken a little inside the outline, so a wall the body only brushes is no cover.
    static std::array<Segment, BodyPoints> ToBody(Scene::Vector3 eye, Scene::Vector3 feet, float radius,
                                                  float height);
    // The look's box (every shape is taken as its box, placed as it is drawn) as the transform of
    // the unit cube centred on the origin.
    static glm::mat4 BoxOf(const Look& look);
    // Whether any segment passes through the look's box (every shape is taken as its box, placed
    // as it is drawn). Flat looks cross nothing.
    static bool Crosses(const Look& look, std::span<const Segment> segments);

private:
    std::vector<Segment> toBodies_;
    std::vector<Segment> held_;  // along the longest axis of every look under a kept object
    std::vector<Look*> scratch_;
    // The last object decided, as its looks come one after another.
    mutable const Scene::GameObject* decided_ = nullptr;
    mutable bool decidedFades_ = false;
};

}  // namespace Engine::Render
