#pragma once
// Layout of a UI element inside its parent's rectangle, in canvas units.
//
// The object's Transform stays the truth for placement: the element's pivot sits at the
// transform's local position, so moving the transform (an overlay placing a widget at a screen
// point) and setting the anchored position are two views of one value. The anchored position is
// the pivot's offset from the anchor reference point: the point between anchorMin and anchorMax
// (as fractions of the parent's rectangle) picked by the pivot. Changing anchors, pivot or size
// keeps the anchored positions of the element and of everything under it.
//
// Under a screen-space overlay canvas, world positions are screen pixels from the bottom-left
// corner. Sibling order is the order of the Transform's children: later siblings lie on top.
#include <functional>

#include "Engine/Render/Camera.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"
#include "Engine/UI/Rect.h"

namespace Engine::UI {

class Canvas;

class RectTransform final : public Scene::Component {
public:
    Scene::Vector2 AnchorMin() const { return anchorMin_; }
    Scene::Vector2 AnchorMax() const { return anchorMax_; }
    Scene::Vector2 Pivot() const { return pivot_; }
    Scene::Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Scene::Vector2 v);
    void SetAnchorMax(Scene::Vector2 v);
    void SetAnchors(Scene::Vector2 min, Scene::Vector2 max);
    void SetPivot(Scene::Vector2 v);
    void SetSizeDelta(Scene::Vector2 v);
    // Sets the size the rectangle ends up with, whatever its anchors.
    void SetSize(Scene::Vector2 size);

    Scene::Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Scene::Vector2 p);

    // The rectangle in this element's own local space: the origin is the pivot.
    Rect GetRect() const;
    // The same for a parent rectangle of `parentSize` already known: a walk over many elements
    // under one parent works the parent out once.
    Rect GetRectWithin(Scene::Vector2 parentSize) const;
    // Corners in world space (screen pixels under an overlay canvas): bottom-left, top-left,
    // top-right, bottom-right.
    void GetWorldCorners(Scene::Vector3 corners[4]) const;

    // The parent's RectTransform, or nullptr for a root element (whose parent rectangle is empty).
    RectTransform* ParentRect() const;
    // The nearest Canvas on this object or an ancestor, or nullptr.
    Canvas* GetCanvas() const;

    // Converts a screen point (pixels from the bottom-left corner) into `rect`'s local space
    // (relative to its pivot, canvas units). `camera` is none for a screen-space overlay, else
    // the camera the canvas is seen through. False when the screen point's ray misses the
    // rectangle's plane (parallel to it, or the plane lies behind the camera).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Scene::Vector2 screenPoint,
                                                   const Render::Camera* camera, Scene::Vector2& localPoint);
    // Whether the screen point falls inside this element's rectangle.
    bool ContainsScreenPoint(Scene::Vector2 screenPoint, const Render::Camera* camera) const;

private:
    friend class Canvas;
    Scene::Vector2 AnchorReference() const;
    // Runs `change` on this element's layout while keeping the anchored positions of it and all
    // its descendants.
    void ChangeLayout(const std::function<void()>& change);
    // ChangeLayout setting `field` to `v`, unless it already holds it.
    void ChangeValue(Scene::Vector2& field, Scene::Vector2 v);

    Scene::Vector2 anchorMin_{0.5f};
    Scene::Vector2 anchorMax_{0.5f};
    Scene::Vector2 pivot_{0.5f};
    Scene::Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace Engine::UI
