/*
 * Turns pointer, scroll and key input into calls on the handler components of a scene. Raycast
 * finds the topmost target; PointerDown walks up from it to choose which objects take the press
 * and the drag, and stores that choice in the scene's table under the pointer's id. PointerMove,
 * PointerUp and CancelAll work from the stored entry, so drags and releases reach the objects
 * chosen at the press wherever the pointer is now. Handlers may destroy objects or press and
 * release pointers, so data is copied and handles are checked again around the calls.
 */
#include "Engine/UI/EventSystem.h"

#include <algorithm>
#include <map>

#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/PointerHandlers.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::UI {
namespace {

using Scene::GameObject;
using Scene::Vector2;

// The pointers down in one scene, kept by that scene.
struct PointerTable {
    // An entry exists only while its pointer is down; IsPressed relies on that.
    std::map<int, PointerEventData> down;
};

std::map<int, PointerEventData>& Pointers(Scene::Scene& scene) {
    return scene.Resource<PointerTable>().down;
}

// Goes by type alone, so a disabled component counts here; Send is what skips it.
template <class I>
bool Has(const GameObject& g) {
    for (const auto& c : g.Components()) {
        if (dynamic_cast<const I*>(c.get()) != nullptr) {
            return true;
        }
    }
    return false;
}

// The nearest object, from `start` up through its ancestors, with a component implementing I.
template <class I>
GameObject* NearestWith(GameObject* start) {
    for (GameObject* g = start; g != nullptr;) {
        // A destroyed object is passed over, but the search goes on through its ancestors.
        if (!g->IsDestroyed() && Has<I>(*g)) {
            return g;
        }
        const Scene::Transform* parent = g->GetTransform().Parent();
        g = parent != nullptr ? &parent->GetGameObject() : nullptr;
    }
    return nullptr;
}

// Calls `call` on every live component of `target` implementing I; what a handler throws is
// logged as that component's failure, like any other step.
template <class I, class F>
void Send(const Scene::Ref<GameObject>& target, const char* step, F&& call) {
    GameObject* g = target.Get();
    if (g == nullptr || !g->ActiveInHierarchy() || g->IsDestroyed()) {
        return;
    }
    // Collected before the first call, because a handler may add or remove components and disturb
    // a walk over the live list.
    std::vector<Scene::Ref<Scene::Component>> receivers;
    for (const auto& c : g->Components()) {
        if (dynamic_cast<I*>(c.get()) != nullptr) {
            receivers.emplace_back(c.get());
        }
    }
    for (const auto& r : receivers) {
        Scene::Component* c = r.Get();
        // Tested again for each receiver, since an earlier handler may have destroyed or disabled
        // it.
        if (c == nullptr || !c->IsActiveAndEnabled()) {
            continue;
        }
        c->GetScene().Guard(*c, step, [&] { call(*dynamic_cast<I*>(c)); });
    }
}

bool IsTarget(const GameObject& g) {
    for (const auto& c : g.Components()) {
        const Scene::Component* p = c.get();
        // A component that implements IRaycastTarget answers for itself, even if it also handles
        // pointers; another component on the object can still make it a target. Handling only
        // scrolling does not.
        if (const auto* t = dynamic_cast<const IRaycastTarget*>(p)) {
            if (t->IsRaycastTarget()) {
                return true;
            }
        } else if (dynamic_cast<const IPointerDownHandler*>(p) != nullptr ||
                   dynamic_cast<const IDragHandler*>(p) != nullptr ||
                   dynamic_cast<const IPointerUpHandler*>(p) != nullptr ||
                   dynamic_cast<const IPointerClickHandler*>(p) != nullptr) {
            return true;
        }
    }
    return false;
}

bool PassesFilters(const GameObject& g, Vector2 point) {
    // Filters on ancestors count too, so one refusal anywhere up to the root hides the object at
    // this point.
    for (const Scene::Transform* t = &g.GetTransform(); t != nullptr; t = t->Parent()) {
        for (const auto& c : t->GetGameObject().Components()) {
            if (const auto* f = dynamic_cast<const IRaycastFilter*>(c.get())) {
                if (!f->IsRaycastLocationValid(point)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// Depth first in reverse drawing order: later children (drawn on top) before earlier ones,
// children before their parent.
GameObject* HitTopmost(const Scene::Transform& t, Vector2 point, const Render::Camera* camera) {
    GameObject& g = t.GetGameObject();
    // An inactive or destroyed object takes its whole subtree out of the search.
    if (!g.ActiveInHierarchy() || g.IsDestroyed()) {
        return nullptr;
    }
    const auto& children = t.Children();
    // Children are tried before this object's own rectangle is tested, so a child that sticks out
    // of its parent can still be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (GameObject* hit = HitTopmost(**it, point, camera)) {
            return hit;
        }
    }
    const auto* rect = g.GetComponent<RectTransform>();
    if (rect != nullptr && IsTarget(g) && rect->ContainsScreenPoint(point, camera) &&
        PassesFilters(g, point)) {
        return &g;
    }
    return nullptr;
}

// The common end of a press. PointerUp allows a click; CancelAll and a repeated press do not.
void Release(Scene::Scene& scene, int pointerId, Vector2 screenPosition, bool allowClick) {
    auto& pointers = Pointers(scene);
    const auto it = pointers.find(pointerId);
    if (it == pointers.end()) {
        return;
    }
    // Taken out first: a handler may press the pointer again.
    PointerEventData data = it->second;
    pointers.erase(it);
    // A release away from the last known position counts as one final move, so the drag handler
    // sees where it ended before OnPointerUp: from (10, 10) to (30, 10) the delta is (20, 0).
    if (screenPosition != data.position) {
        data.delta = screenPosition - data.position;
        data.position = screenPosition;
        if (data.pointerDrag) {
            data.dragging = true;
            Send<IDragHandler>(data.pointerDrag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
        }
    }
    Send<IPointerUpHandler>(data.pointerPress, "OnPointerUp",
                            [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // Without the test for an empty press, a release over nothing would match it below, null
    // against null.
    if (!allowClick || !data.pointerPress) {
        return;
    }
    // Searched again after OnPointerUp, whose handlers may have changed the scene. The walk up
    // from the hit means that releasing over a child of the pressed object still clicks it. Having
    // dragged does not prevent the click.
    const EventSystem::Hit now = EventSystem::Raycast(scene, screenPosition);
    if (NearestWith<IPointerClickHandler>(now.object) == data.pointerPress.Get()) {
        Send<IPointerClickHandler>(data.pointerPress, "OnPointerClick",
                                   [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
}

}  // namespace

EventSystem::Hit EventSystem::Raycast(const Scene::Scene& scene, Vector2 screenPosition) {
    // Hit testing needs rectangles that fit the current window size.
    Canvas::RefreshAll(scene);
    // Walked backwards: topmost first, higher sorting order, then the later created.
    const std::vector<Canvas*> canvases = Canvas::RootCanvases(scene);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        const Canvas* canvas = *it;
        if (!canvas->IsActiveAndEnabled()) {
            continue;
        }
        if (GameObject* hit = HitTopmost(canvas->GetTransform(), screenPosition, canvas->EventCamera())) {
            return Hit{hit, canvas->EventCamera()};
        }
    }
    return Hit{};
}

void EventSystem::PointerDown(Scene::Scene& scene, int pointerId, Vector2 screenPosition) {
    // A second press of the same id first ends the old one, so its handler gets a release but no
    // click.
    if (IsPressed(scene, pointerId)) {
        Release(scene, pointerId, screenPosition, false);
    }
    const Hit hit = Raycast(scene, screenPosition);
    PointerEventData data;
    data.pointerId = pointerId;
    data.position = data.pressPosition = screenPosition;
    data.pointerCurrentRaycast = hit.object;
    data.pressEventCamera = hit.camera;
    // The press goes to the nearest handler of presses; an element that only cares about
    // clicks or releases takes it too, so it hears the release.
    GameObject* press = NearestWith<IPointerDownHandler>(hit.object);
    // These are fallbacks only: when some ancestor handles presses, it takes the press even if a
    // click handler is nearer, and the click then needs that same object to handle clicks.
    if (press == nullptr) {
        press = NearestWith<IPointerClickHandler>(hit.object);
    }
    if (press == nullptr) {
        press = NearestWith<IPointerUpHandler>(hit.object);
    }
    data.pointerPress = press;
    // Chosen separately from the press, so one object can take the press while an ancestor takes
    // the drag.
    data.pointerDrag = NearestWith<IDragHandler>(hit.object);
    // Stored before the call, so a handler already sees the pointer as pressed and may release it.
    // The handler works on the local copy, and its changes to that do not reach the table.
    Pointers(scene)[pointerId] = data;
    Send<IPointerDownHandler>(data.pointerPress, "OnPointerDown",
                              [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
}

bool EventSystem::Scroll(Scene::Scene& scene, Vector2 screenPosition, float rows) {
    const Scene::Ref<GameObject> target = NearestWith<IScrollHandler>(Raycast(scene, screenPosition).object);
    if (target.Get() == nullptr) {
        return false;
    }
    Send<IScrollHandler>(target, "OnScroll", [rows](IScrollHandler& h) { h.OnScroll(rows); });
    // True means that a handler was found under the pointer, not that anything moved.
    return true;
}

bool EventSystem::KeyDown(Scene::Scene& scene, KeyCode key) {
    // By index and weak handle: a handler may create or destroy objects.
    const std::size_t count = scene.Objects().size();
    for (std::size_t i = 0; i < count && i < scene.Objects().size(); ++i) {
        GameObject& g = *scene.Objects()[i];
        if (g.IsDestroyed() || !g.ActiveInHierarchy()) {
            continue;
        }
        for (std::size_t k = 0; k < g.Components().size(); ++k) {
            Scene::Component* c = g.Components()[k].get();
            auto* handler = dynamic_cast<IKeyDownHandler*>(c);
            if (handler == nullptr || !c->IsActiveAndEnabled()) {
                continue;
            }
            // Stays false if the handler throws, and the key is then offered to the next one.
            // Handlers are asked in the scene's object order, not in drawing order.
            bool used = false;
            c->GetScene().Guard(*c, "OnKeyDown", [&] { used = handler->OnKeyDown(key); });
            if (used) {
                return true;
            }
        }
    }
    return false;
}

void EventSystem::PointerMove(Scene::Scene& scene, int pointerId, Vector2 screenPosition) {
    auto& pointers = Pointers(scene);
    const auto it = pointers.find(pointerId);
    // Pointers that are not down have no entry, so hovering does nothing here.
    if (it == pointers.end() || it->second.position == screenPosition) {
        return;
    }
    PointerEventData& stored = it->second;
    // Updated even without a drag target, so each delta is measured from the previous position,
    // not from the press.
    stored.delta = screenPosition - stored.position;
    stored.position = screenPosition;
    if (!stored.pointerDrag) {
        return;
    }
    stored.dragging = true;
    // A copy: a handler may press or release pointers, which changes the table.
    PointerEventData data = stored;
    Send<IDragHandler>(data.pointerDrag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(Scene::Scene& scene, int pointerId, Vector2 screenPosition) {
    Release(scene, pointerId, screenPosition, true);
}

void EventSystem::CancelAll(Scene::Scene& scene) {
    auto& pointers = Pointers(scene);
    // PressedPointers returns a copy of the ids, because Release erases entries. Each id is looked
    // up again since a handler may have released it already.
    for (int id : PressedPointers(scene)) {
        const auto it = pointers.find(id);
        if (it != pointers.end()) {
            // Passing the stored position means no final drag is sent.
            Release(scene, id, it->second.position, false);
        }
    }
}

bool EventSystem::IsPressed(Scene::Scene& scene, int pointerId) {
    return Pointers(scene).count(pointerId) > 0;
}

std::vector<int> EventSystem::PressedPointers(Scene::Scene& scene) {
    std::vector<int> ids;
    // The map is ordered, so ids come out ascending.
    for (const auto& [id, data] : Pointers(scene)) {
        ids.push_back(id);
    }
    return ids;
}

}  // namespace Engine::UI
