/*
 * Turns pointer events into a steering vector by converting screen positions to local points.
 * Awake must run first: it records the radius, authored sizes and resting position that the other
 * methods work from, and registers the joystick in World. A press places the pad or steers at
 * once, drags update knob and vector together, and release clears both.
 */
#include "Codebase/Player/Input/Joystick.h"

#include <algorithm>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Engine/Scene/GameObject.h"

namespace Codebase::Player::Input {

using Engine::Scene::Vector2;
using Engine::UI::RectTransform;

void Joystick::Awake() {
    if (!pad || !stick) {
        throw std::logic_error("the joystick needs its pad and stick rectangles");
    }
    // The pad's own rectangle finds the nearest canvas above it (the pad lies under the joystick).
    Engine::UI::Canvas* found = pad->GetCanvas();
    canvas = found;
    uiCamera = found != nullptr ? found->EventCamera() : nullptr;
    radius = 0.5f * pad->GetRect().width;
    padSize = pad->SizeDelta();
    knobSize = stick->SizeDelta();
    const Vector2 anchored = pad->AnchoredPosition();
    defaultPosition = {anchored.x, anchored.y, 0.0f};
    Core::World::Set<Joystick>(this);
}

// Only longer vectors are scaled: (3, 4) becomes (0.6, 0.8), while (0.3, 0) keeps its partial
// strength and zero is never divided.
void Joystick::SetExternalInput(Vector2 input) {
    const float len = glm::length(input);
    externalInput = len > 1.0f ? input / len : input;
}

// Scales from the authored sizes, so repeated calls don't compound: 2 then 0.5 gives half the
// authored size.
void Joystick::SetSizeScale(float scale) {
    pad->SetSizeDelta(padSize * scale);
    stick->SetSizeDelta(knobSize * scale);
    radius = 0.5f * padSize.x * scale;
}

void Joystick::SetRestPosition(Vector2 anchored) {
    defaultPosition = {anchored.x, anchored.y, 0.0f};
    // During a press only the stored position changes; a floating pad goes there on release.
    if (!IsPressed() && pad) {
        pad->SetAnchoredPosition(anchored);
    }
}

void Joystick::OnPointerDown(Engine::UI::PointerEventData& eventData) {
    if (fixed) {
        pad->GetGameObject().SetActive(true);
        ++pointersDown;
        OnDrag(eventData);
        return;
    }
    Vector2 point(0.0f);
    if (!canvas || !RectTransform::ScreenPointToLocalPointInRectangle(
                       canvas->GetRectTransform(), eventData.position, uiCamera.Get(), point)) {
        point = Vector2(0.0f);
    }
    pad->SetAnchoredPosition(point);
    stick->SetAnchoredPosition(Vector2(0.0f));
    pad->GetGameObject().SetActive(true);
    ++pointersDown;
}

void Joystick::OnDrag(Engine::UI::PointerEventData& eventData) {
    Vector2 p(0.0f);
    if (!RectTransform::ScreenPointToLocalPointInRectangle(*pad, eventData.position, uiCamera.Get(), p)) {
        p = Vector2(0.0f);
    }
    const float len2 = glm::dot(p, p);
    // With radius 100, a finger at (300, 400) puts the knob at (60, 80) and the input at (0.6,
    // 0.8).
    if (len2 > radius * radius) {
        p = p * radius / std::sqrt(len2);
    }
    stick->SetAnchoredPosition(p);
    inputVector = p / radius;
}

void Joystick::OnPointerUp(Engine::UI::PointerEventData&) {
    stick->SetAnchoredPosition(Vector2(0.0f));
    inputVector = Vector2(0.0f);
    if (!fixed) {
        pad->SetAnchoredPosition(Vector2(defaultPosition.x, defaultPosition.y));
    }
    // Kept from going negative by an unmatched release; at -1 the next press would only reach 0
    // and not count as pressed.
    pointersDown = std::max(pointersDown - 1, 0);
}

}  // namespace Codebase::Player::Input
