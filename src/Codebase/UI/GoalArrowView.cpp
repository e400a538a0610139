#include "Codebase/UI/GoalArrowView.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/UI/ClearOfFight.h"
#include "Codebase/UI/ObjectiveView.h"
#include "Codebase/UI/ShapeArranger.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

namespace Codebase::UI {

using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

namespace {

// How far along `direction` from `from` (inside `low`..`high`) the rectangle's edge lies.
float ToEdge(Vector2 from, Vector2 direction, Vector2 low, Vector2 high) {
    float t = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
        if (direction[axis] > 0.0f) {
            t = std::min(t, (high[axis] - from[axis]) / direction[axis]);
        } else if (direction[axis] < 0.0f) {
            t = std::min(t, (low[axis] - from[axis]) / direction[axis]);
        }
    }
    return t;
}

Engine::UI::Rect Box(Vector2 centre, Vector2 size) {
    return {centre.x - 0.5f * size.x, centre.y - 0.5f * size.y, size.x, size.y};
}

}  // namespace

void GoalArrowView::Start() {
    objective = GetScene().FindObjectOfType<ObjectiveView>();
    Show(false);
}

bool GoalArrowView::Shown() const {
    const Engine::UI::Image* shown = arrow.Get();
    return shown != nullptr && shown->enabled;
}

void GoalArrowView::Show(bool shown) {
    if (auto* image = arrow.Get()) {
        image->enabled = shown;
    }
    if (auto* image = labelBack.Get()) {
        image->enabled = shown;
    }
    if (auto* text = label.Get()) {
        text->enabled = shown;
    }
}

void GoalArrowView::LateUpdate() {
    // The goal changes only as gates open: looked up at the objective line's own pace.
    untilRefresh -= Engine::Scene::Time::unscaledDeltaTime;
    if (untilRefresh <= 0.0f) {
        untilRefresh = ObjectiveView::RefreshSeconds;
        const ObjectiveView* line = objective.Get();
        goal = line != nullptr ? line->Goal() : nullptr;
    }
    const auto* model = Core::World::Find<Player::PlayerModel>();
    const Player::PlayerUnit* creature = model != nullptr ? model->Unit.Get() : nullptr;
    const Engine::Scene::GameObject* target = goal.Get();
    const Engine::Render::Camera* camera = Engine::Render::Camera::Main(GetScene());
    auto* rect = GetGameObject().GetComponent<Engine::UI::RectTransform>();
    const Engine::UI::Canvas* canvas = rect != nullptr ? rect->GetCanvas() : nullptr;
    auto* image = arrow.Get();
    if (creature == nullptr || target == nullptr || camera == nullptr || canvas == nullptr ||
        image == nullptr) {
        Show(false);
        return;
    }

    const float scale = canvas->ScaleFactor();
    const Vector2 screen(static_cast<float>(Engine::Render::Screen::width),
                         static_cast<float>(Engine::Render::Screen::height));
    const Vector3 here = creature->GetTransform().Position();
    const Vector3 there = target->GetTransform().Position();
    const Engine::Render::Camera::ScreenProjection projection = camera->GetScreenProjection();
    const Vector3 goalPoint = projection.WorldToScreenPoint(there);
    const float margin = ShownMargin * scale;
    if (goalPoint.z > 0.0f && goalPoint.x >= margin && goalPoint.x <= screen.x - margin &&
        goalPoint.y >= margin && goalPoint.y <= screen.y - margin) {
        Show(false);
        return;
    }

    // The band the arrow keeps to; on a screen too small for the insets, its middle line.
    const Vector2 low(SideInset * scale, BottomInset * scale);
    const float top = ShapeArranger::LandscapeScreen() ? LandscapeTopInset : TopInset;
    const Vector2 high = glm::max(screen - Vector2(SideInset, top) * scale, low);
    const Vector3 creaturePoint = projection.WorldToScreenPoint(here);
    const Vector2 from =
        creaturePoint.z > 0.0f ? glm::clamp(Vector2(creaturePoint), low, high) : 0.5f * (low + high);
    Vector2 direction;
    if (goalPoint.z > 0.0f) {
        direction = Vector2(goalPoint) - from;
    } else {
        // Behind the camera the projection turns round: the ground's own directions as the
        // camera sees them instead.
        const Engine::Scene::Transform& eye = camera->GetTransform();
        Vector3 ahead = eye.Forward();
        ahead.y = 0.0f;
        const Vector3 delta = there - here;
        direction = Vector2(glm::dot(delta, eye.Right()), glm::dot(delta, ahead));
    }
    if (glm::length(direction) < 1e-4f) {
        direction = Vector2(0.0f, 1.0f);
    }
    direction = glm::normalize(direction);
    // On the band's edge where the way to the goal meets it, or, while the arrow or its label
    // would lie over the creature or an enemy in its reach, the nearest point along the edge
    // that covers none of them (pointing the same way): the fight stays in view.
    ClearOfFight::FightBodies(GetScene(), ClearOfFight::Clearance, bodies);
    // Nor over a popup or card that keeps clear of the fight itself.
    ClearOfFight::ShownRects(GetScene(), bodies);
    const Vector2 arrowSize = Vector2(ArrowLength) * scale;
    const Vector2 labelSize = Vector2(LabelWidth, LabelHeight) * scale;
    Vector2 at(0.0f);
    Vector2 inward = direction;
    for (int step = 0; step <= 2 * SlideSteps; ++step) {
        const float turn =
            glm::radians(SlideDegrees) * static_cast<float>((step + 1) / 2) * (step % 2 == 0 ? -1.0f : 1.0f);
        const Vector2 way(direction.x * std::cos(turn) - direction.y * std::sin(turn),
                          direction.x * std::sin(turn) + direction.y * std::cos(turn));
        const Vector2 point = from + way * ToEdge(from, way, low, high);
        if (step == 0) {
            at = point;
        }
        if (ClearOfFight::Covered(Box(point, arrowSize), bodies) == 0 &&
            ClearOfFight::Covered(Box(point - way * (LabelGap * scale), labelSize), bodies) == 0) {
            at = point;
            inward = way;
            break;
        }
    }

    Show(true);
    Engine::Scene::Transform& pointer = image->GetTransform();
    pointer.SetPosition(Vector3(at, 0.0f));
    pointer.SetLocalRotation(
        Engine::Scene::EulerDegrees(0.0f, 0.0f, glm::degrees(std::atan2(direction.y, direction.x))));
    const Vector3 labelAt(at - inward * (LabelGap * scale), 0.0f);
    if (auto* back = labelBack.Get()) {
        back->GetTransform().SetPosition(labelAt);
    }
    if (auto* text = label.Get()) {
        const int meters =
            static_cast<int>(std::lround(glm::distance(Vector2(here.x, here.z), Vector2(there.x, there.z))));
        if (meters != shownMeters) {
            shownMeters = meters;
            text->text = std::to_string(meters) + " m";
        }
    }
}

}  // namespace Codebase::UI
