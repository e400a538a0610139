#pragma once
// Washes every look on its object and below it toward one colour (a unit's flash when hit),
// by `amount` from 0 (untouched) to 1 (that colour, drawn unlit).
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

namespace Engine::Render {

class Tint : public Scene::Component {
public:
    Scene::Vector3 color{1.0f};
    float amount = 0.0f;
};

}  // namespace Engine::Render
