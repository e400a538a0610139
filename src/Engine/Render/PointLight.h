#pragma once
// A coloured light at its object's position that fades to nothing at `range`. The renderer
// uses the few lights nearest to what the camera looks at. Listed by its scene.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

namespace Engine::Render {

class PointLight : public Scene::Component {
public:
    using SceneList = PointLight;

    Scene::Vector3 color{1.0f, 0.75f, 0.45f};  // RGB, 0..1
    float range = 8.0f;                        // world units
    float intensity = 1.5f;
    // 0 is a steady light; 1 lets the intensity drop to nothing at the troughs of the flicker.
    float flicker = 0.0f;
    float flickerSpeed = 9.0f;    // radians of the base wave per second
    Scene::Vector3 offset{0.0f};  // in the object's local space

    // Intensity at game time `time` (seconds), flicker included. Each light flickers with a
    // phase of its own so two fires never pulse together.
    float IntensityAt(float time) const;
};

}  // namespace Engine::Render
