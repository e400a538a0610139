#pragma once
// What one camera sees of a scene in one frame, as plain data for the GPU: instances grouped by
// pass and shape, ground shadows and the nearest lights. Building it reads the scene and
// changes nothing; it needs no graphics context, so it is tested headless.
#include <array>
#include <cstddef>
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Render/Look.h"
#include "Engine/Render/Primitive.h"
#include "Engine/Render/SightLines.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Scene.h"

namespace Engine::Render {

class Frustum;
class Tube;

class DrawList {
public:
    // Outlines are the outlined looks again, a little larger, drawn unlit from their inside faces.
    enum Pass { Opaque, Transparent, Additive, Outlines, PassCount };

    // Laid out as the vertex shader reads it, one per drawn shape.
    struct Instance {
        glm::mat4 model;
        Scene::Vector4 color;
        // x: 1 for emissive; y: capsule stretch in mesh units; z: ring inner radius fraction
        Scene::Vector4 params;
    };
    // An ellipse on the ground around the caster's footprint.
    struct Shadow {
        Scene::Vector4 centerRadius;  // ground point and the radius along x, world units
        Scene::Vector4 alpha;         // x: opacity at the centre; y: the radius along z
    };
    struct Light {
        Scene::Vector4 positionRange;  // world position and range
        Scene::Vector4 color;          // rgb already scaled by the intensity of this frame
    };

    struct Options {
        float groundHeight = 0.0f;
        int maxLights = 8;
        // Multiplies the apparent size used to pick the level of detail: above 1 draws finer.
        float detailScale = 1.0f;
    };

    // Walking bob and attack lunge, in world units and seconds.
    static constexpr float BobHeight = 0.12f;
    static constexpr float BobStepsPerSecond = 3.0f;
    static constexpr float LungeDistance = 0.45f;
    static constexpr float LungeSeconds = 0.35f;

    // Fills the list for `camera` at game time `time` from the live looks, bursts and lights of
    // `scene`. Objects outside the camera's view are left out and counted as culled; scenery that
    // would hide an object kept in view goes translucent (SightLines).
    void Build(const Scene::Scene& scene, const Camera& camera, float time, const Options& options);

    // Shapes are drawn finer the larger they appear: the level of detail goes up at each of
    // these radii on screen, in pixels.
    static constexpr float DetailPixels[Primitive::DetailLevels - 1] = {8.0f, 48.0f, 120.0f};

    const std::vector<Instance>& Batch(Pass pass, Shape shape, int detail) const {
        return batches_[pass][static_cast<std::size_t>(shape)][static_cast<std::size_t>(detail)];
    }
    // Every detail level of one shape together.
    std::size_t Count(Pass pass, Shape shape) const;
    const std::vector<Shadow>& Shadows() const { return shadows_; }
    const std::vector<Light>& Lights() const { return lights_; }
    // Where the camera's view meets the ground (the camera's own spot when it looks up).
    Scene::Vector3 Focus() const { return focus_; }
    int Drawn() const { return drawn_; }
    int Culled() const { return culled_; }
    int Faded() const { return faded_; }  // looks drawn faded for an object kept in view

    // World offset that the walking bob and attack lunge give everything under `obj`'s animator.
    static Scene::Vector3 PoseOffset(const Scene::GameObject& obj, float time);

private:
    void AddLook(const Look& look, float time, const Frustum& frustum, const Options& options);
    void AddBursts(const Scene::Scene& scene, float time, const Frustum& frustum);
    void AddTube(const Tube& tube, const Frustum& frustum);
    // The level of detail for a shape of this bounding radius centred here.
    int DetailFor(Scene::Vector3 center, float radius) const;
    std::vector<Instance>& BatchFor(Pass pass, Shape shape, int detail) {
        return batches_[pass][static_cast<std::size_t>(shape)][static_cast<std::size_t>(detail)];
    }
    void AddLights(const Scene::Scene& scene, float time, const Options& options);

    using Details = std::array<std::vector<Instance>, Primitive::DetailLevels>;
    std::array<std::array<Details, ShapeCount>, PassCount> batches_;
    Scene::Vector3 eye_{0.0f};
    Scene::Vector3 forward_{0.0f, 0.0f, 1.0f};
    float pixelsPerUnit_ = 1.0f;  // screen pixels per world unit at distance 1, times the detail scale
    std::vector<Shadow> shadows_;
    std::vector<Light> lights_;
    SightLines sight_;
    Scene::Vector3 focus_{0.0f};
    int drawn_ = 0;
    int culled_ = 0;
    int faded_ = 0;
};

}  // namespace Engine::Render
