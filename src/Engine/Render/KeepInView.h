#pragma once
// Marks an object the camera must always show (the creature): looks that fade when covering are
// drawn translucent while they stand between a camera and its body, or while what it holds reaches
// into them.
#include "Engine/Scene/Component.h"

namespace Engine::Render {

class KeepInView : public Scene::Component {
public:
    using SceneList = KeepInView;

    float radius = 0.45f;  // world units: half the body's width
    float height = 1.4f;   // world units: from the object's origin (its feet) to the body's top
};

}  // namespace Engine::Render
