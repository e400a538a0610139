#pragma once
// Routes pointer presses, drags and releases to UI elements. The window feeds it (through the
// scene's event queue, so handlers run at the start of a frame); scripted input and tests call
// it directly. A press goes to the topmost element under the pointer: canvases by sorting
// order, then within a canvas the last in drawing order (depth first, later siblings on top).
// Inactive objects are never hit. That pointer's drags and release then go to the element
// that took the press, wherever the pointer moves. Each scene has pointers of its own and sees
// only its own canvases.
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/KeyHandler.h"

namespace Engine::UI {

class EventSystem {
public:
    static constexpr int MousePointerId = -1;

    // A second press of a pointer that is already down releases it first.
    static void PointerDown(Scene::Scene& scene, int pointerId, Scene::Vector2 screenPosition);
    // Ignored for a pointer that is not down (hovering has no effect).
    static void PointerMove(Scene::Scene& scene, int pointerId, Scene::Vector2 screenPosition);
    static void PointerUp(Scene::Scene& scene, int pointerId, Scene::Vector2 screenPosition);
    // A wheel turned by `rows` over the point: goes to the nearest scroll handler of the element
    // there; false when there is none.
    static bool Scroll(Scene::Scene& scene, Scene::Vector2 screenPosition, float rows);
    // Releases every pointer where it last was, without clicks (focus lost, pause).
    static void CancelAll(Scene::Scene& scene);

    // Offers a key press to the scene's active key handlers in creation order until one uses
    // it; false when none did (the window then gives Escape its own meaning).
    static bool KeyDown(Scene::Scene& scene, KeyCode key);

    struct Hit {
        Scene::GameObject* object = nullptr;
        Render::Camera* camera = nullptr;  // of the canvas hit; none for an overlay
    };
    // The topmost element under the point, or no object.
    static Hit Raycast(const Scene::Scene& scene, Scene::Vector2 screenPosition);

    static bool IsPressed(Scene::Scene& scene, int pointerId);
    static std::vector<int> PressedPointers(Scene::Scene& scene);
};

}  // namespace Engine::UI
