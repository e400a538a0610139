#pragma once
// Draws every look on its object and below it with a rim of one colour around its silhouette, so
// the object reads against whatever ground it stands on (the enemies).
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

namespace Engine::Render {

class Outline : public Scene::Component {
public:
    Scene::Vector3 color{0.05f, 0.04f, 0.07f};
    float width = 0.06f;  // world units beyond the shape on every side
};

}  // namespace Engine::Render
