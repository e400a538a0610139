/*
 * Times a burst on the game clock: OnEnable stamps the start, so enabling again restarts it, and
 * Update destroys the object once Progress reaches 1.
 */
#include "Engine/Render/Burst.h"

#include <algorithm>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"

namespace Engine::Render {

void Burst::OnEnable() {
    startTime_ = Scene::Time::time;
}

void Burst::Update() {
    if (destroyWhenDone && Progress(Scene::Time::time) >= 1.0f) {
        GetScene().Destroy(GetGameObject());
    }
}

float Burst::Progress(double time) const {
    // A zero or negative duration counts as already over, which also keeps the division below from
    // dividing by zero.
    if (duration <= 0.0f) {
        return 1.0f;
    }
    return std::clamp(static_cast<float>((time - startTime_) / duration), 0.0f, 1.0f);
}

}  // namespace Engine::Render
