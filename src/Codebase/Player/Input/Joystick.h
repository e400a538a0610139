#pragma once
// The floating on-screen joystick: the pad jumps under the finger on press, dragging moves the
// knob inside the pad's radius and sets the input vector (length 0..1), release resets all.
// Keys, scripted input and the autoplay bot feed the same input vector while no finger is down.
// In fixed mode the pad stays at its resting place and a press anywhere steers from its centre.
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/PointerHandlers.h"
#include "Engine/UI/RectTransform.h"

namespace Codebase::Player::Input {

class Joystick : public Engine::Scene::Component,
                 public Engine::UI::IPointerDownHandler,
                 public Engine::UI::IDragHandler,
                 public Engine::UI::IPointerUpHandler {
public:
    Engine::Scene::Ref<Engine::UI::RectTransform> pad;
    Engine::Scene::Ref<Engine::UI::RectTransform> stick;  // laid out as a child of pad

    void Awake() override;
    void OnPointerDown(Engine::UI::PointerEventData& eventData) override;
    void OnDrag(Engine::UI::PointerEventData& eventData) override;
    void OnPointerUp(Engine::UI::PointerEventData& eventData) override;

    // The pointers' input while any finger is down, else the external input.
    Engine::Scene::Vector2 GetInput() const { return IsPressed() ? inputVector : externalInput; }
    // Input from keys, a script or the bot; clamped to length 1.
    void SetExternalInput(Engine::Scene::Vector2 input);
    bool IsPressed() const { return pointersDown > 0; }
    float Radius() const { return radius; }

    // The player's joystick settings: fixed or floating, and the pad's size as a multiple of its
    // authored size (the knob follows).
    void SetFixed(bool isFixed) { fixed = isFixed; }
    bool IsFixed() const { return fixed; }
    void SetSizeScale(float scale);
    // Where the pad rests (anchored position, canvas units) while no finger holds it: the
    // layout's, for the window's shape. A resting pad moves there at once.
    void SetRestPosition(Engine::Scene::Vector2 anchored);

private:
    Engine::Scene::Ref<Engine::UI::Canvas> canvas;
    Engine::Scene::Ref<Engine::Render::Camera> uiCamera;
    Engine::Scene::Vector2 inputVector{0.0f};
    Engine::Scene::Vector2 externalInput{0.0f};
    float radius = 0.0f;  // canvas units
    Engine::Scene::Vector3 defaultPosition{0.0f};
    // Fingers down on the joystick's area. Pointers are not told apart: each press, drag and
    // release acts on the same pad, knob and input, whichever finger it comes from.
    int pointersDown = 0;
    bool fixed = false;
    Engine::Scene::Vector2 padSize{0.0f};   // as authored, canvas units
    Engine::Scene::Vector2 knobSize{0.0f};  // as authored, canvas units
};

}  // namespace Codebase::Player::Input
