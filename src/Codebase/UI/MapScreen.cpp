/*
 * Fills in and lays out the map each time it is shown. OnShown reads the goal, the objective and
 * the gates once, then clears arrangedFor so that Arrange does its full work. Arrange fits the
 * key, the frame and the drawing to the canvas and sets drawingTurn and drawingScale, which OnMap
 * needs before PlaceMarks can turn world positions into frame positions. LateUpdate calls Arrange
 * again while the map is open, and it returns early until the canvas size changes.
 */
#include "Codebase/UI/MapScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Codebase/Buildings/FirecampSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Gates/Gate.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/UI/DisplayName.h"
#include "Codebase/UI/ObjectiveView.h"
#include "Engine/Render/Camera.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Canvas.h"

namespace Codebase::UI {

using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

namespace {

// Stretches `rect` over its parent less the given insets, canvas units.
void Inset(Engine::UI::RectTransform& rect, float left, float right, float top, float bottom) {
    // With the anchors on the parent's corners, the size delta is added to the parent's size.
    // Insets of 10 left and 540 right give -550 and a shift of -265, so in a parent 1600 wide the
    // rect runs from 10 to 1060.
    rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rect.SetPivot(Vector2(0.5f));
    rect.SetSizeDelta({-(left + right), -(top + bottom)});
    rect.SetAnchoredPosition({(left - right) * 0.5f, (bottom - top) * 0.5f});
}

// Places `rect` with its `point` at `position` from the parent's same point.
void Pin(Engine::UI::RectTransform& rect, Vector2 point, Vector2 position) {
    rect.SetAnchors(point, point);
    rect.SetPivot(point);
    rect.SetAnchoredPosition(position);
}

constexpr float TitleBand = 80.0f;  // canvas units above the frame, for the title and close button
constexpr float Gap = 10.0f;
constexpr float MarkRoom = 36.0f;  // the largest mark's size

}  // namespace

void MapScreen::Awake() {
    Core::World::Set<MapScreen>(this);
}

bool MapScreen::OnKeyDown(Engine::UI::KeyCode pressed) {
    return ToggleKeys(pressed, {Engine::UI::KeyCode::M});
}

void MapScreen::OnShown() {
    // The world stands still while the map shows: what it marks is read once here.
    const auto* view = GetScene().FindObjectOfType<ObjectiveView>();
    // No view means no goal, and PlaceMarks then hides the star together with the name under it,
    // so an old name left in the text does not show.
    shownGoal = view != nullptr ? view->Goal() : nullptr;
    if (auto* line = objective.Get()) {
        line->text = view != nullptr ? view->Objective() : "";
    }
    if (auto* name = goalName.Get(); name != nullptr && shownGoal) {
        name->text = DisplayName::Of(*shownGoal);
    }
    for (const GateMark& mark : gates) {
        if (Engine::UI::Image* image = mark.image.Get()) {
            const Engine::Scene::GameObject* gate = GetScene().Find(mark.name);
            const auto* rule = gate != nullptr ? gate->GetComponent<Gates::Gate>() : nullptr;
            // A gate that is not found in the scene, or has no Gate component, is drawn as closed.
            image->color = rule != nullptr && rule->IsOpened() ? OpenGate : ClosedGate;
        }
    }
    // No real canvas has zero size, so this forces a full layout; with an unchanged size Arrange
    // would return and leave the marks where they last stood.
    arrangedFor = Vector2(0.0f);
    Arrange();
}

void MapScreen::LateUpdate() {
    // A window turned or resized while the map shows lays it out again.
    if (IsOpen()) {
        Arrange();
    }
}

Vector2 MapScreen::OnMap(Vector3 world) const {
    // The same turn and scale that Arrange puts on the drawing, so marks and drawing agree. At a
    // quarter turn and scale 2, a point 3 units along X from the centre lands at (0, 6).
    const Vector2 centre = 0.5f * (worldMin + worldMax);
    const Vector2 d = Vector2(world.x, world.z) - centre;
    const float c = std::cos(drawingTurn);
    const float s = std::sin(drawingTurn);
    return Vector2(c * d.x - s * d.y, s * d.x + c * d.y) * drawingScale;
}

void MapScreen::Arrange() {
    auto* area = frame.Get();
    auto* legend = key.Get();
    auto* map = drawing.Get();
    const Engine::UI::Canvas* canvas = area != nullptr ? area->GetCanvas() : nullptr;
    // Returns before arrangedFor is set, so the next LateUpdate tries again.
    if (area == nullptr || legend == nullptr || map == nullptr || canvas == nullptr) {
        return;
    }
    const Vector2 screen = canvas->GetRectTransform().GetRect().Size();
    if (screen == arrangedFor) {
        return;
    }
    arrangedFor = screen;
    const Vector2 keySize = legend->GetRect().Size();
    // A square canvas takes the portrait branch. On a landscape one the key drops by half the
    // title band, which centres it in the height below the title.
    if (screen.x > screen.y) {
        Pin(*legend, {1.0f, 0.5f}, {-Gap, -TitleBand * 0.5f});
        Inset(*area, Gap, keySize.x + 2.0f * Gap, TitleBand, Gap);
    } else {
        Pin(*legend, {0.5f, 0.0f}, {0.0f, Gap});
        Inset(*area, Gap, Gap, TitleBand, keySize.y + 2.0f * Gap);
    }
    // Turned as the camera looks, so what lies ahead on the screen lies up on the map.
    drawingTurn = 0.0f;
    if (const Engine::Render::Camera* camera = Engine::Render::Camera::Main(GetScene())) {
        const Vector3 ahead = camera->GetTransform().Forward();
        // A camera looking straight down has no direction on the ground, so the turn stays zero.
        if (glm::length(Vector2(ahead.x, ahead.z)) > 1e-4f) {
            // The angle that brings the camera's ground direction to straight up: looking along +Z
            // gives 0, along +X a quarter turn.
            drawingTurn = 0.5f * glm::pi<float>() - std::atan2(ahead.z, ahead.x);
        }
    }
    const Vector2 size = glm::max(worldMax - worldMin, Vector2(1.0f));
    // Absolute values give the upright rectangle around the turned one: 40 by 20 at a quarter turn
    // needs 20 by 40.
    const float c = std::fabs(std::cos(drawingTurn));
    const float s = std::fabs(std::sin(drawingTurn));
    const Vector2 turned(c * size.x + s * size.y, s * size.x + c * size.y);
    // The marks at the drawing's edges stay whole.
    const Vector2 room = area->GetRect().Size() - Vector2(MarkRoom);
    // The tighter axis decides: room of 600 by 400 for 20 by 40 gives min(30, 10) = 10. The floor
    // keeps the scale positive when the frame is smaller than a mark.
    drawingScale = std::max(std::min(room.x / turned.x, room.y / turned.y), 0.01f);
    map->GetTransform().SetLocalScale(Vector3(drawingScale, drawingScale, 1.0f));
    map->GetTransform().SetLocalRotation(Engine::Scene::EulerDegrees(0.0f, 0.0f, glm::degrees(drawingTurn)));
    PlaceMarks();
}

void MapScreen::PlaceMarks() {
    if (auto* fire = firecamp.Get()) {
        const auto* camp = GetScene().FindObjectOfType<Buildings::FirecampSystem>();
        fire->GetGameObject().SetActive(camp != nullptr);
        if (camp != nullptr) {
            fire->SetAnchoredPosition(OnMap(camp->GetTransform().Position()));
        }
    }
    // Placed before the goal, whose name is positioned by where this mark stands.
    if (auto* you = creature.Get()) {
        const auto* model = Core::World::Find<Player::PlayerModel>();
        const Player::PlayerUnit* unit = model != nullptr ? model->Unit.Get() : nullptr;
        you->GetGameObject().SetActive(unit != nullptr);
        if (unit != nullptr) {
            you->SetAnchoredPosition(OnMap(unit->GetTransform().Position()));
        }
    }
    if (auto* star = goal.Get()) {
        const Engine::Scene::GameObject* target = shownGoal.Get();
        star->GetGameObject().SetActive(target != nullptr);
        if (target != nullptr) {
            star->SetAnchoredPosition(OnMap(target->GetTransform().Position()));
        }
        // The goal's name sits under its star, or over it where the creature's mark would cover it.
        const auto* you = creature.Get();
        if (auto* name = goalName.Get(); name != nullptr && you != nullptr) {
            auto& rect = name->GetGameObject().RequireComponent<Engine::UI::RectTransform>();
            const Vector2 under = star->AnchoredPosition() - Vector2(0.0f, GoalNameOffset);
            const Vector2 apart = glm::abs(you->AnchoredPosition() - under);
            // Two rectangles overlap when their centres are closer than half their summed sizes on
            // both axes. A name of 260 by 30 and a mark of 28 by 28 give a reach of 144 by 29.
            const Vector2 reach = 0.5f * (rect.GetRect().Size() + you->GetRect().Size());
            const bool covered = you->GetGameObject().ActiveSelf() && apart.x < reach.x && apart.y < reach.y;
            // Relative to the star, the name's parent, while the test above is in the frame's
            // units.
            rect.SetAnchoredPosition(Vector2(0.0f, covered ? GoalNameOffset : -GoalNameOffset));
        }
    }
}

}  // namespace Codebase::UI
