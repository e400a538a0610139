/*
 * Works out where UI elements lie from anchors, pivot and size, and turns screen points into an
 * element's local space. Sizes flow down from the topmost rectangle: each one is a share of its
 * parent's size plus a fixed part, recomputed on demand and never stored. The transform's local
 * position is the only stored placement, and the anchored position is derived from it. For that
 * reason the layout setters go through ChangeLayout, which records the subtree's anchored
 * positions before a change and writes them back afterwards.
 */
#include "Engine/UI/RectTransform.h"

#include <cmath>
#include <utility>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/UI/Canvas.h"

namespace Engine::UI {
namespace {

using Scene::Vector2;
using Scene::Vector3;

// Goes parent first, in child order. An object without a RectTransform adds nothing itself, but
// its children are still visited.
void CollectRects(Scene::Transform& t, std::vector<RectTransform*>& out) {
    if (auto* r = t.GetGameObject().GetComponent<RectTransform>()) {
        out.push_back(r);
    }
    for (Scene::Transform* child : t.Children()) {
        CollectRects(*child, out);
    }
}

}  // namespace

// The positions must be read before `change` runs, since they are computed against the old layout.
// For example, a parent with a centred pivot grows from 100 to 200 wide: a child anchored to its
// left edge at 10 moves from local x -40 to -90, and still reads 10.
void RectTransform::ChangeLayout(const std::function<void()>& change) {
    std::vector<RectTransform*> rects;
    CollectRects(GetTransform(), rects);
    std::vector<Vector2> anchored;
    anchored.reserve(rects.size());
    for (const RectTransform* r : rects) {
        anchored.push_back(r->AnchoredPosition());
    }
    change();
    // Parents come before their children in `rects`, and a child's reference depends only on
    // its parent's size and pivot, never on positions, so one pass settles everything.
    for (std::size_t i = 0; i < rects.size(); ++i) {
        rects[i]->SetAnchoredPosition(anchored[i]);
    }
}

// Each setter leaves an unchanged value alone: layouts set the same values every frame, and a
// change re-places the whole subtree.
void RectTransform::ChangeValue(Vector2& field, Vector2 v) {
    if (v != field) {
        ChangeLayout([&] { field = v; });
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    ChangeValue(anchorMin_, v);
}

void RectTransform::SetAnchorMax(Vector2 v) {
    ChangeValue(anchorMax_, v);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    // Both anchors go into one change, so the subtree is re-placed once and never laid out with
    // only one of them updated.
    if (min == anchorMin_ && max == anchorMax_) {
        return;
    }
    ChangeLayout([&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    ChangeValue(pivot_, v);
}

void RectTransform::SetSizeDelta(Vector2 v) {
    ChangeValue(sizeDelta_, v);
}

void RectTransform::SetSize(Vector2 size) {
    const RectTransform* parent = ParentRect();
    const Vector2 parentSize = parent != nullptr ? parent->GetRect().Size() : Vector2(0.0f);
    // Inverts the size formula in GetRectWithin. With anchors 0 to 1 in a parent 200 wide, asking
    // for 150 stores -50. The result holds for the parent's present size only: a stretched element
    // still follows later changes of it.
    SetSizeDelta(size - parentSize * (anchorMax_ - anchorMin_));
}

// Looks at the direct parent only. A plain object in between makes the element a root, while
// GetCanvas climbs past such objects.
RectTransform* RectTransform::ParentRect() const {
    const Scene::Transform* parent = GetTransform().Parent();
    return parent != nullptr ? parent->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    for (const Scene::Transform* t = &GetTransform(); t != nullptr; t = t->Parent()) {
        if (auto* c = t->GetGameObject().GetComponent<Canvas>()) {
            return c;
        }
    }
    return nullptr;
}

// Recurses up through the parents on each call, so the cost grows with depth.
Rect RectTransform::GetRect() const {
    const RectTransform* parent = ParentRect();
    return GetRectWithin(parent != nullptr ? parent->GetRect().Size() : Vector2(0.0f));
}

Rect RectTransform::GetRectWithin(Vector2 parentSize) const {
    const Vector2 size = parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    // The origin is the pivot, so a width of 150 with pivot 0.25 starts at x = -37.5.
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        return Vector2(0.0f);
    }
    const Rect p = parent->GetRect();
    // In the parent's local space, whose origin is the parent's pivot. For a parent 200 wide with
    // a centred pivot, anchors 0.25 to 0.75 and own pivot 0, x is -100 + 200 * 0.25 = -50.
    return p.Min() + p.Size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
}

Vector2 RectTransform::AnchoredPosition() const {
    return Vector2(GetTransform().LocalPosition()) - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    Scene::Transform& t = GetTransform();
    const Vector2 local = AnchorReference() + p;
    // Layout is flat, so the depth set on the transform is kept.
    t.SetLocalPosition(Vector3(local, t.LocalPosition().z));
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const Rect r = GetRect();
    const glm::mat4 m = GetTransform().LocalToWorldMatrix();
    const Vector2 local[4] = {r.Min(), {r.x, r.y + r.height}, r.Max(), {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        corners[i] = Vector3(m * glm::vec4(local[i], 0.0f, 1.0f));
    }
}

bool RectTransform::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                       const Render::Camera* camera, Vector2& localPoint) {
    const Scene::Transform& t = rect.GetTransform();
    Render::Ray ray;
    if (camera == nullptr) {
        // An overlay lies in screen space: the ray runs straight into the screen at the pixel.
        ray.origin = Vector3(screenPoint, 0.0f);
        ray.direction = Vector3(0.0f, 0.0f, 1.0f);
    } else {
        ray = camera->ScreenPointToRay(screenPoint);
    }
    const Vector3 normal = t.Forward();
    const float facing = glm::dot(normal, ray.direction);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::fabs(facing) < 1e-6f) {
        return false;
    }
    // Steps along the ray to the plane through the element's position. A negative distance is
    // refused only with a camera: an overlay's ray starts at z 0, and an element at a lower z must
    // still be hit.
    const float distance = glm::dot(t.Position() - ray.origin, normal) / facing;
    if (camera != nullptr && distance < 0.0f) {
        return false;
    }
    const Vector3 hit = ray.GetPoint(distance);
    const glm::mat4 inverse = glm::inverse(t.LocalToWorldMatrix());
    const Vector3 local(inverse * glm::vec4(hit, 1.0f));
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) {
        return false;  // a rectangle scaled to nothing has no local space
    }
    localPoint = Vector2(local);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint, const Render::Camera* camera) const {
    Vector2 local;
    // The order matters: `local` is set only when the conversion succeeds.
    return ScreenPointToLocalPointInRectangle(*this, screenPoint, camera, local) && GetRect().Contains(local);
}

}  // namespace Engine::UI
