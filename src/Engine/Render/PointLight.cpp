#include "Engine/Render/PointLight.h"

#include <algorithm>
#include <cmath>

#include "Engine/Scene/GameObject.h"

namespace Engine::Render {

float PointLight::IntensityAt(float time) const {
    if (flicker <= 0.0f) {
        return intensity;
    }
    const float phase = static_cast<float>(GetGameObject().GetInstanceID() % 97) * 0.77f;
    const float t = time * flickerSpeed + phase;
    // Three incommensurate waves read as a fire rather than a pulse; the sum lies in -1..1.
    const float wave =
        0.5f * std::sin(t) + 0.3f * std::sin(t * 2.31f + 1.3f) + 0.2f * std::sin(t * 5.17f + 0.4f);
    const float amount = std::clamp(flicker, 0.0f, 1.0f);
    return intensity * (1.0f - amount * (0.5f + 0.5f * wave));
}

}  // namespace Engine::Render
