#pragma once
// A short flash for a hit: a sphere that grows and fades, with sparks flying out, over
// `duration` seconds of game time from the moment its object becomes active. Listed by its scene.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"

namespace Engine::Render {

class Burst : public Scene::Component {
public:
    using SceneList = Burst;

    Scene::Vector4 color{1.0f, 0.85f, 0.4f, 1.0f};
    float radius = 0.8f;    // world units at the end of the burst
    float duration = 0.3f;  // seconds of game time
    int sparks = 8;
    // Destroys its object once it is over; turn off for a burst that a pool recycles.
    bool destroyWhenDone = true;

    void OnEnable() override;
    void Update() override;

    // Game time at which the burst began.
    double StartTime() const { return startTime_; }
    // 0 at the start, 1 once it is over.
    float Progress(double time) const;

private:
    double startTime_ = 0.0;  // game clock
};

}  // namespace Engine::Render
