#pragma once
// Lowers a part of a view into the ground once the object it watches goes inactive, then hides it:
// a gate's bars sink as the gate opens, while the gate object itself is simply deactivated. The
// view lives on an object of its own, so it keeps running after the watched one is inactive.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"

namespace Engine::Scene {
class GameObject;
}

namespace Engine::Animation {

class SinkAway : public Scene::Component {
public:
    Scene::Ref<Scene::GameObject> watched;
    // What sinks: moved down from its local position when first seen, deactivated once under.
    Scene::Ref<Scene::GameObject> part;
    float depth = 2.0f;    // world units
    float seconds = 1.0f;  // game time from the start to the end of the sinking

    // From 0 (standing) to 1 (sunk). Eased, so the part starts slowly and settles into the ground.
    float Sunk() const { return sunk_; }

    // After Update, so a watched object deactivated during this frame's steps sinks from this frame.
    // One already inactive when first seen (opened in an earlier run) is hidden at once; one that
    // becomes active again brings the part back up at once.
    void LateUpdate() override;

private:
    void Place(float progress);

    Scene::Vector3 rest_{0.0f};
    bool seen_ = false;
    float progress_ = 0.0f;
    float sunk_ = 0.0f;
};

}  // namespace Engine::Animation
