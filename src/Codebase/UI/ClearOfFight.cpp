/*
 * Projects the creature and the enemies in its range to padded screen boxes, measures each
 * authored spot of the current window shape, and moves the widget to the spot that Choose picks. A
 * spot is measured by placing the object there, so the chosen one has to be placed again last. The
 * chosen index carries over between frames and holds only for the list it was chosen from.
 * CoveredBodies counts with the same boxes and overlap test, but without the padding.
 */
#include "Codebase/UI/ClearOfFight.h"

#include <limits>

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/UI/ShapeArranger.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Look.h"
#include "Engine/Render/SightLines.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/RectTransform.h"

namespace Codebase::UI {

using Engine::Scene::Vector2;
using Engine::Scene::Vector3;
using Engine::UI::Rect;

namespace {

constexpr float BodyHalfWidth = 0.55f;  // world units: a unit's body, with a little to spare
constexpr float BodyHeight = 1.6f;

// Strict comparisons, so rectangles that only share an edge do not overlap: one spanning x 0 to 10
// is clear of one starting at x 10.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The camera's projection is taken once for all the boxes of a frame: building it for every point
// (an inverse and a tangent each) cost more than the rest of the fight's UI together.
using Projection = Engine::Render::Camera::ScreenProjection;

// The body stands on `at`: 1.1 units wide and deep, 1.6 tall. All eight corners are projected,
// since which of them end up outermost on screen depends on the camera. The bounds start inverted
// so the first point sets both.
Rect ScreenBox(const Projection& camera, Vector3 at) {
    Vector2 lo(std::numeric_limits<float>::max());
    Vector2 hi(std::numeric_limits<float>::lowest());
    for (const float dx : {-BodyHalfWidth, BodyHalfWidth}) {
        for (const float dz : {-BodyHalfWidth, BodyHalfWidth}) {
            for (const float dy : {0.0f, BodyHeight}) {
                const Vector2 p(camera.WorldToScreenPoint(at + Vector3(dx, dy, dz)));
                lo = glm::min(lo, p);
                hi = glm::max(hi, p);
            }
        }
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Grows `lo`..`hi` by the screen box of every active look at and under `t`.
void GrowByLooks(const Projection& camera, const Engine::Scene::Transform& t, Vector2& lo, Vector2& hi) {
    // Ends the whole branch: nothing under an inactive object is active in the hierarchy either.
    if (!t.GetGameObject().ActiveInHierarchy()) {
        return;
    }
    if (const auto* look = t.GetGameObject().GetComponent<Engine::Render::Look>()) {
        // The matrix is applied to the corners of a unit cube centred on the origin, hence the
        // halves below; w = 1 lets its translation count.
        const glm::mat4 cube = Engine::Render::SightLines::BoxOf(*look);
        for (const float x : {-0.5f, 0.5f}) {
            for (const float y : {-0.5f, 0.5f}) {
                for (const float z : {-0.5f, 0.5f}) {
                    const Vector2 p(camera.WorldToScreenPoint(Vector3(cube * glm::vec4(x, y, z, 1.0f))));
                    lo = glm::min(lo, p);
                    hi = glm::max(hi, p);
                }
            }
        }
    }
    for (const Engine::Scene::Transform* child : t.Children()) {
        GrowByLooks(camera, *child, lo, hi);
    }
}

// An enemy's box holds a unit's body and every look it is drawn with (a beetle's legs, a boar's
// tusks).
Rect EnemyBox(const Projection& camera, const Enemy::EnemyUnit& enemy) {
    // The bounds start from the body, so an enemy without an active look still gets a box.
    const Rect body = ScreenBox(camera, enemy.GetTransform().Position());
    Vector2 lo(body.x, body.y);
    Vector2 hi(body.x + body.width, body.y + body.height);
    GrowByLooks(camera, enemy.GetTransform(), lo, hi);
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

int ClearOfFight::Covered(const Rect& widget, const std::vector<Rect>& bodies) {
    int n = 0;
    for (const Rect& body : bodies) {
        n += Overlap(widget, body) ? 1 : 0;
    }
    return n;
}

int ClearOfFight::Choose(const std::vector<Rect>& spotRects, const std::vector<Rect>& bodies, int current) {
    auto covered = [&](std::size_t spot) { return Covered(spotRects[spot], bodies); };
    // A free current spot wins even over an earlier free one. An index outside the list falls
    // through to the search.
    if (current >= 0 && static_cast<std::size_t>(current) < spotRects.size() &&
        covered(static_cast<std::size_t>(current)) == 0) {
        return current;
    }
    int best = 0;
    int bestCovered = std::numeric_limits<int>::max();
    for (std::size_t i = 0; i < spotRects.size(); ++i) {
        // Strictly fewer, so the earlier spot keeps a tie: counts 2, 1, 1 give spot 1. With no
        // spots the result is 0, which the caller must not use as an index.
        if (const int n = covered(i); n < bestCovered) {
            best = static_cast<int>(i);
            bestCovered = n;
        }
    }
    return best;
}

std::vector<Rect> ClearOfFight::FightBodies(const Engine::Scene::Scene& scene, float clearance) {
    std::vector<Rect> bodies;
    FightBodies(scene, clearance, bodies);
    return bodies;
}

void ClearOfFight::FightBodies(const Engine::Scene::Scene& scene, float clearance,
                               std::vector<Rect>& bodies) {
    // Cleared before the early return, so without a player or a camera the list is empty and every
    // spot counts as free.
    bodies.clear();
    const auto* model = Core::World::Find<Player::PlayerModel>();
    const Player::PlayerUnit* player = model != nullptr ? model->Unit.Get() : nullptr;
    const Engine::Render::Camera* found = Engine::Render::Camera::Main(scene);
    if (player == nullptr || found == nullptr) {
        return;
    }
    const Projection camera = found->GetScreenProjection();
    bodies.push_back(ScreenBox(camera, player->GetTransform().Position()));
    if (const auto* enemies = Core::World::Find<Enemy::EnemiesModel>()) {
        const double range = player->GetStatValue(Unit::StatType::AttackRange);
        for (const auto& enemy : enemies->Enemies) {
            if (const Enemy::EnemyUnit* e = enemy.Get();
                e != nullptr && !e->IsDead() && Unit::UnitCore::Distance(*player, *e) <= range) {
                bodies.push_back(EnemyBox(camera, *e));
            }
        }
    }
    // The bodies grow rather than the widget: with a clearance of 12, x 100 and width 50 become x
    // 88 and width 74.
    for (Rect& body : bodies) {
        body = {body.x - clearance, body.y - clearance, body.width + 2.0f * clearance,
                body.height + 2.0f * clearance};
    }
}

void ClearOfFight::ShownRects(const Engine::Scene::Scene& scene, std::vector<Rect>& out) {
    for (const ClearOfFight* widget : scene.All<ClearOfFight>()) {
        const Engine::Scene::GameObject* shown = widget->root.Get();
        const auto* rect = widget->GetGameObject().GetComponent<Engine::UI::RectTransform>();
        if (shown == nullptr || !shown->ActiveInHierarchy() || rect == nullptr) {
            continue;
        }
        // Corners 0 and 2 are diagonal opposites, enough for an upright rectangle.
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        out.push_back({corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y});
    }
}

int ClearOfFight::CoveredBodies(const Engine::Scene::Scene& scene) {
    // No clearance here, so only real overlap counts. A body under two widgets is counted twice.
    const std::vector<Rect> bodies = FightBodies(scene, 0.0f);
    std::vector<Rect> shown;
    ShownRects(scene, shown);
    int covered = 0;
    for (const Rect& own : shown) {
        covered += Covered(own, bodies);
    }
    return covered;
}

void ClearOfFight::LateUpdate() {
    // Reset before the early return, so a hidden widget does not keep reporting the last frame's
    // answer.
    coversFight = false;
    const Engine::Scene::GameObject* shown = root.Get();
    const std::vector<Placement>& shape =
        !landscapeSpots.empty() && ShapeArranger::LandscapeScreen() ? landscapeSpots : spots;
    if (shown == nullptr || !shown->ActiveInHierarchy() || shape.empty()) {
        return;
    }
    // A turned window starts over at the first spot of its shape.
    if (&shape != placedFrom) {
        // Also taken on the first placement, when no list has been used yet.
        placedFrom = &shape;
        current = 0;
    }
    const LayoutBuilder self(GetGameObject());
    spotRects.clear();
    for (const Placement& spot : shape) {
        Vector3 corners[4];
        // This moves the widget itself, leaving it at the last spot when the loop ends.
        self.Place(spot).GetWorldCorners(corners);
        spotRects.push_back(
            {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y});
    }
    FightBodies(GetScene(), Clearance, bodies);
    current = Choose(spotRects, bodies, current);
    // Choose returns the least covered spot, so a count above zero here means that no spot is
    // free, clearance included.
    coversFight = Covered(spotRects[static_cast<std::size_t>(current)], bodies) > 0;
    self.Place(shape[static_cast<std::size_t>(current)]);
}

}  // namespace Codebase::UI
