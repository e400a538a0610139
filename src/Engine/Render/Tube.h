#pragma once
// A tube drawn along a chain of bones (a tentacle): round segments from the anchor through every
// bone to the tip, tapering from `rootRadius` to `tipRadius`. Rebuilt from the bones' placements
// each frame it is drawn, so it bends with whatever moves them. Listed by its scene.
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"

namespace Engine::Animation {
class TailAnimator;
}

namespace Engine::Render {

class Tube : public Scene::Component {
public:
    using SceneList = Tube;

    // The chain the tube follows; a tube without one draws nothing.
    Scene::Ref<Animation::TailAnimator> chain;
    bool enabled = true;      // drawn only while on (a hidden tentacle keeps its bones)
    float rootRadius = 0.1f;  // world units
    float tipRadius = 0.04f;
    Scene::Vector4 color{1.0f};
};

}  // namespace Engine::Render
