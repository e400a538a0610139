#include "Codebase/UI/OverlayArranger.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/UI/DynamicWorldCanvas.h"
#include "Codebase/UI/HealthBar.h"
#include "Codebase/UI/SpawnerView.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

using Engine::Scene::Transform;
using Engine::Scene::Vector2;
using Engine::UI::Rect;
using Engine::UI::RectTransform;

namespace {

// `r` moved by `offset`.
Rect Moved(Rect r, Vector2 offset) {
    r.x += offset.x;
    r.y += offset.y;
    return r;
}

Rect Union(const Rect& a, const Rect& b) {
    const Vector2 lo = glm::min(a.Min(), b.Min());
    const Vector2 hi = glm::max(a.Max(), b.Max());
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The widget and its shown children, in the overlay's space.
Rect Bounds(const RectTransform& widget) {
    const Transform& t = widget.GetTransform();
    const Vector2 at(t.LocalPosition());
    const Rect own = widget.GetRect();
    Rect bounds = Moved(own, at);
    for (const Transform* childTransform : t.Children()) {
        const Engine::Scene::GameObject& child = childTransform->GetGameObject();
        // An inactive child (a row of a bar without the focus) costs no lookups.
        if (!child.ActiveSelf()) {
            continue;
        }
        const auto* rect = child.GetComponent<RectTransform>();
        const auto* label = child.GetComponent<Engine::UI::Text>();
        if (rect == nullptr || (label != nullptr && (!label->enabled || label->text.empty()))) {
            continue;
        }
        // The widget is the child's parent: its size is already known.
        bounds = Union(bounds, Moved(rect->GetRectWithin(own.Size()),
                                     at + Vector2(rect->GetTransform().LocalPosition())));
    }
    return bounds;
}

}  // namespace

Rect OverlayArranger::CreatureOnCanvas(const Engine::Render::Camera& camera,
                                       Engine::Scene::Vector3 at) const {
    const Transform& canvas = GetTransform();
    const Vector2 origin(canvas.Position());
    const float scale = canvas.LocalScale().x > 0.0f ? canvas.LocalScale().x : 1.0f;
    // Taken once for the eight corners: the camera stands still meanwhile.
    const Engine::Render::Camera::ScreenProjection projection = camera.GetScreenProjection();
    Vector2 lo(std::numeric_limits<float>::max());
    Vector2 hi(std::numeric_limits<float>::lowest());
    for (const float dx : {-CreatureHalfWidth, CreatureHalfWidth}) {
        for (const float dz : {-CreatureHalfWidth, CreatureHalfWidth}) {
            for (const float dy : {0.0f, CreatureHeight}) {
                const Engine::Scene::Vector3 screen =
                    projection.WorldToScreenPoint(at + Engine::Scene::Vector3(dx, dy, dz));
                const Vector2 local = (Vector2(screen) - origin) / scale;
                lo = glm::min(lo, local);
                hi = glm::max(hi, local);
            }
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

float OverlayArranger::LiftClear(const Rect& widget, const Rect& creature) {
    const bool overlaps = widget.x < creature.x + creature.width && creature.x < widget.x + widget.width &&
                          widget.y < creature.y + creature.height && creature.y < widget.y + widget.height;
    return overlaps ? creature.y + creature.height + Margin - widget.y : 0.0f;
}

Vector2 OverlayArranger::InsideShift(const Rect& bounds, const Rect& screen) {
    const Vector2 lo = screen.Min() + Vector2(Margin);
    const Vector2 hi = screen.Max() - Vector2(Margin);
    Vector2 shift(0.0f);
    if (bounds.x < lo.x) {
        shift.x = lo.x - bounds.x;
    } else if (bounds.x + bounds.width > hi.x) {
        shift.x = std::max(hi.x - (bounds.x + bounds.width), lo.x - bounds.x);
    }
    if (bounds.y + bounds.height > hi.y) {
        shift.y = hi.y - (bounds.y + bounds.height);
    } else if (bounds.y < lo.y) {
        shift.y = std::min(lo.y - bounds.y, hi.y - (bounds.y + bounds.height));
    }
    return shift;
}

void OverlayArranger::LateUpdate() {
    focused = nullptr;
    // The widgets the overlay has just placed but left hidden for this step to decide on. Those it
    // has not decided on when it ends, early or by an exception, show, as the overlay would have
    // shown them.
    auto* overlayCanvas = GetGameObject().GetComponent<DynamicWorldCanvas>();
    struct ShowUndecided {
        std::vector<Engine::Scene::GameObject*>* entering;
        explicit ShowUndecided(std::vector<Engine::Scene::GameObject*>* list) : entering(list) {}
        ~ShowUndecided() {
            if (entering == nullptr) {
                return;
            }
            for (Engine::Scene::GameObject* widget : *entering) {
                if (widget != nullptr && !widget->IsDestroyed()) {
                    widget->SetActive(true);
                }
            }
            entering->clear();
        }
        ShowUndecided(const ShowUndecided&) = delete;
        ShowUndecided& operator=(const ShowUndecided&) = delete;
    } undecided{overlayCanvas != nullptr ? &overlayCanvas->Entering() : nullptr};
    const auto* canvasRect = GetGameObject().GetComponent<RectTransform>();
    const auto* model = Core::World::Find<Player::PlayerModel>();
    const Player::PlayerUnit* player = model != nullptr ? model->Unit.Get() : nullptr;
    if (canvasRect == nullptr || player == nullptr) {
        return;
    }
    const Engine::Scene::Vector3 here = player->GetTransform().Position();
    Transform& overlay = GetTransform();
    const auto onOverlay = [&overlay](const HealthBar* bar) {
        return bar != nullptr && bar->Unit() != nullptr && bar->GetTransform().Parent() == &overlay;
    };
    // The player's bar goes on top even while hidden, so it is found without the walk.
    HealthBar* own = player->HealthBar.Get();
    if (!onOverlay(own) || own->Unit() != player) {
        own = nullptr;
    }
    bars.clear();
    shown.clear();
    // Room for every child at once: only the shown ones are gathered, and their count varies.
    bars.reserve(overlay.Children().size());
    shown.reserve(overlay.Children().size());
    float nearest = ShowIconsDistance;
    // A widget the overlay shows this frame, entering or shown already, competes; of two bars at
    // the same distance the later sibling takes the rows.
    const auto gather = [&](Engine::Scene::GameObject& child, int enteringIndex) {
        shown.push_back(Shown{&child, enteringIndex});
        auto* bar = child.GetComponent<HealthBar>();
        const Unit::UnitCore* unit = bar != nullptr ? bar->Unit() : nullptr;
        if (unit == nullptr) {
            return;
        }
        if (unit == player) {
            own = bar;
            return;
        }
        bars.push_back(bar);
        const float distance = glm::distance(here, unit->GetTransform().Position());
        // The walk meets the shown ones in sibling order, the entering ones after them.
        const auto later = [&] {
            return enteringIndex < 0 || focused == nullptr ||
                   bar->GetTransform().GetSiblingIndex() > focused->GetTransform().GetSiblingIndex();
        };
        if (distance < nearest || (distance == nearest && later())) {
            nearest = distance;
            focused = bar;
        }
    };
    for (Transform* childTransform : overlay.Children()) {
        Engine::Scene::GameObject& child = childTransform->GetGameObject();
        // Most of a crowd's bars are hidden (far from the camera): they neither compete nor need
        // their rows set while hidden, so they cost no lookup, and the second walk skips them.
        if (child.ActiveSelf()) {
            gather(child, -1);
        }
    }
    if (undecided.entering != nullptr) {
        const auto& entering = *undecided.entering;
        for (std::size_t i = 0; i < entering.size(); ++i) {
            if (entering[i]->GetTransform().Parent() == &overlay && !entering[i]->IsDestroyed()) {
                gather(*entering[i], static_cast<int>(i));
            }
        }
    }
    // Every shown bar gets its rows from this frame's focus (a new one still has its template's
    // rows on); the bar that had them and is hidden now loses them too, so none comes back with
    // rows it should not show.
    if (HealthBar* before = rowsShown.Get(); before != focused && before != own && onOverlay(before)) {
        before->ShowIcons(false);
    }
    for (HealthBar* bar : bars) {
        bar->ShowIcons(bar == focused);
    }
    rowsShown = focused;
    // Last among the overlay's children draws on top.
    if (own != nullptr &&
        own->GetTransform().GetSiblingIndex() + 1 != static_cast<int>(overlay.Children().size())) {
        own->GetTransform().SetAsLastSibling();
    }

    // One walk over the shown widgets, each on its own: an enemy's bar or a spawner's panel that
    // would lie over the creature's body rises above it, so the fight's centre stays in view (the
    // player's own bar sits there by design); then, as the HUD's top band (health, objective,
    // pause button) is no place for a world widget, it is moved back below it and inside the
    // screen, or hidden when its point is off the screen.
    const Engine::Render::Camera* camera = Engine::Render::Camera::Main(GetScene());
    const Rect creature = camera != nullptr ? CreatureOnCanvas(*camera, here) : Rect{};
    // A damage number over the creature's own bar (a hit on an enemy just beyond it) rises above
    // the bar, so the creature's health always reads.
    const bool ownShown =
        own != nullptr &&
        (own->GetGameObject().ActiveSelf() ||
         (undecided.entering != nullptr && std::find(undecided.entering->begin(), undecided.entering->end(),
                                                     &own->GetGameObject()) != undecided.entering->end()));
    const auto* ownRect = ownShown ? own->GetGameObject().GetComponent<RectTransform>() : nullptr;
    const Rect ownBar = ownRect != nullptr ? Bounds(*ownRect) : Rect{};
    const Rect screen = canvasRect->GetRect();
    Rect belowHud = screen;
    belowHud.height = std::max(screen.height - HudTopBand, 0.0f);
    // Off the sides or the top a point stays off whatever rise it is given (a rise only lifts it).
    const auto offBeyondRising = [&screen](Vector2 p) {
        return p.x < screen.x || p.x > screen.x + screen.width || p.y > screen.y + screen.height;
    };
    // The shown children of the first walk (one hidden meanwhile is passed over); each is placed
    // on its own, so the order the last sibling moved in does not matter. An entering one shows
    // once it is placed, unless it is to stay hidden.
    for (const Shown& entry : shown) {
        Engine::Scene::GameObject& child = *entry.widget;
        if (entry.entering < 0 && !child.ActiveSelf()) {
            continue;
        }
        const auto settle = [&](bool show) {
            if (entry.entering >= 0) {
                (*undecided.entering)[static_cast<std::size_t>(entry.entering)] = nullptr;
            }
            child.SetActive(show);
        };
        auto* rect = child.GetComponent<RectTransform>();
        if (rect == nullptr) {
            settle(true);
            continue;
        }
        Transform& t = rect->GetTransform();
        // Such a point is hidden without measuring the widget: a fight's crowd is mostly there.
        if (offBeyondRising(Vector2(t.LocalPosition()))) {
            settle(false);
            continue;
        }
        std::optional<Rect> bounds;
        if (camera != nullptr) {
            const auto* bar = child.GetComponent<HealthBar>();
            if ((bar != nullptr && bar != own) || child.GetComponent<SpawnerView>() != nullptr) {
                bounds = Bounds(*rect);
                if (const float lift = LiftClear(*bounds, creature); lift > 0.0f) {
                    t.SetLocalPosition(t.LocalPosition() + Engine::Scene::Vector3(0.0f, lift, 0.0f));
                    bounds.reset();
                }
            } else if (ownRect != nullptr && child.GetComponent<UnitDamageView>() != nullptr) {
                bounds = Bounds(*rect);
                if (const float lift = LiftClear(*bounds, ownBar); lift > 0.0f) {
                    t.SetLocalPosition(t.LocalPosition() + Engine::Scene::Vector3(0.0f, lift, 0.0f));
                    bounds.reset();
                }
            }
        }
        // A widget whose point is off the screen is hidden rather than piled up at the edge.
        if (const Vector2 point(t.LocalPosition()); offBeyondRising(point) || point.y < screen.y) {
            settle(false);
            continue;
        }
        const Vector2 shift = InsideShift(bounds ? *bounds : Bounds(*rect), belowHud);
        if (shift != Vector2(0.0f)) {
            t.SetLocalPosition(t.LocalPosition() + Engine::Scene::Vector3(shift, 0.0f));
        }
        settle(true);
    }
}

}  // namespace Codebase::UI
