#pragma once
// One pointer (the mouse or one finger) as the UI event system reports it to handlers.
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"

namespace Engine::UI {

struct PointerEventData {
    int pointerId = 0;                                    // -1 for the mouse, 0 and up for fingers
    Scene::Vector2 position{0.0f};                        // screen pixels from the bottom-left corner
    Scene::Vector2 pressPosition{0.0f};                   // where the press began
    Scene::Vector2 delta{0.0f};                           // movement since this pointer's previous event
    bool dragging = false;                                // moved since the press, with a drag target
    Scene::Ref<Scene::GameObject> pointerCurrentRaycast;  // topmost element hit by the press
    Scene::Ref<Scene::GameObject> pointerPress;           // object that took the press
    Scene::Ref<Scene::GameObject> pointerDrag;            // object that takes the drags
    // Camera of the canvas that was hit: none for a screen-space overlay.
    Scene::Ref<Render::Camera> pressEventCamera;
};

}  // namespace Engine::UI
