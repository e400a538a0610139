#pragma once
// Interfaces a UI component implements to take part in pointer routing. A component may
// implement any number of them; the event system finds them on the element hit and its
// ancestors, the nearest first.
#include "Engine/Scene/Math.h"
#include "Engine/UI/PointerEventData.h"

namespace Engine::UI {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

// Drags go to the element found under the press, wherever the pointer goes afterwards.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

// The release goes to the object that took the press.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

// A click is a release over the same object that took the press.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

// A mouse wheel turned over the element: `rows` notches, positive away from the user (up).
class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(float rows) = 0;
};

// A graphic that stops pointers even without handlers of its own (an image over the scene).
// Elements with any pointer handler are targets anyway.
class IRaycastTarget {
public:
    virtual ~IRaycastTarget() = default;
    virtual bool IsRaycastTarget() const = 0;
};

// Vetoes hits on its object and everything under it (a group that lets pointers through).
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Scene::Vector2 screenPoint) const = 0;
};

}  // namespace Engine::UI
