#pragma once
// Buttons reached without a pointer (a gamepad's pad and face buttons): one focused Button per
// scene, moved between the buttons of the topmost active overlay canvas that has any, and
// pressed like a click. The UI renderer outlines the focused button.
#include <vector>

#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"

namespace Engine::UI {

class FocusRing {
public:
    enum class Direction { Up, Down, Left, Right };

    // The buttons that can take the focus now: active, interactable, in the topmost active
    // overlay canvas that has such a button, in the order of its tree.
    static std::vector<Button*> Candidates(Scene::Scene& scene);
    // The focused button while it is still a candidate, else nullptr.
    static Button* Focused(Scene::Scene& scene);
    // Focuses the nearest candidate in `direction` on the screen; with nothing ahead, the ring
    // wraps round to the farthest one behind. With nothing focused, focuses the first candidate.
    static void Move(Scene::Scene& scene, Direction direction);
    // Clicks the focused button and returns true; with nothing focused, focuses the first
    // candidate instead (so a stray press never clicks unseen) and returns false.
    static bool Press(Scene::Scene& scene);
    static void Clear(Scene::Scene& scene);
};

}  // namespace Engine::UI
