#pragma once
// What the renderer draws for a scene object: one lit primitive placed by the object's
// transform. A look changes nothing in the game; headless runs simply never draw it. Listed by
// its scene.
#include <string_view>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

namespace Engine::Render {

// Unit primitives centred on the origin, Y up. Capsule, Cylinder and Cone stand along Y;
// Plane and Ring lie flat in the XZ plane facing up.
enum class Shape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Ring };
inline constexpr int ShapeCount = 7;

// Final: a look is found on an object by its exact class, without a cast per component (the
// fight's UI measures every look of each enemy near the player each frame).
class Look final : public Scene::Component {
public:
    using SceneList = Look;

    Shape shape = Shape::Box;
    // Extent along the object's local axes in world units (scaled further by the transform).
    // A capsule's caps take their radius from the smaller of x and z; flat shapes ignore y.
    Scene::Vector3 size{1.0f};
    Scene::Vector4 color{1.0f, 1.0f, 1.0f, 1.0f};  // RGBA, 0..1; alpha below 1 draws translucent
    bool emissive = false;                         // drawn at full colour, unaffected by light
    bool castsShadow = true;                       // a dark disc on the ground under it
    // Scenery: drawn translucent while it would hide an object kept in view (KeepInView).
    bool fadesWhenCovering = false;
    // Centre of the shape in the object's local space (a body whose origin is at its feet
    // sits at half its height).
    Scene::Vector3 offset{0.0f};
    // Ring only: inner radius as a fraction of the outer.
    float innerRadius = 0.8f;

    // "box", "sphere", "capsule", "cylinder", "cone", "plane", "ring" (any letter case).
    // Throws std::invalid_argument naming the text and the accepted names.
    static Shape ParseShape(std::string_view name);
    static std::string_view ShapeName(Shape shape);
};

}  // namespace Engine::Render
