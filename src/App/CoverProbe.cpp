/*
 * Samples from a render hook and runs three independent checks on each sample: widgets over the
 * creature, widgets over enemies in reach, and solid scenery across the camera's lines to the
 * creature. The first two project a body to a screen box and test it against each drawn widget;
 * the third works in world space. Each check raises its own counter at most once per sample and
 * adds one finding that names what it met, so the counters are numbers of samples, not of widgets
 * or objects.
 */
#include "App/CoverProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/UI/HealthBar.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Look.h"
#include "Engine/Render/SightLines.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace App {

using Engine::Scene::GameObject;
using Engine::Scene::Vector2;
using Engine::Scene::Vector3;

namespace {

constexpr float VisibleAlpha = 0.1f;    // fainter than this covers nothing
constexpr float BodyHalfWidth = 0.45f;  // world units: the creature's body capsule
constexpr float BodyHeight = 1.4f;

// Starts inside out, so the first point added sets both corners, and a box without points overlaps
// nothing. Boxes that merely touch do not overlap.
struct Box {
    Vector2 lo{1e9f};
    Vector2 hi{-1e9f};
    void Add(Vector2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    bool Overlaps(const Box& other) const {
        return lo.x < other.hi.x && other.lo.x < hi.x && lo.y < other.hi.y && other.lo.y < hi.y;
    }
};

// A turned widget is one of the round ones (the popup's rays): it covers its inscribed circle.
bool Covers(const Vector3 corners[4], const Box& body) {
    // The corners run round the rectangle from the bottom left: top left, top right, bottom right.
    // Corners 0 and 2 are therefore a diagonal.
    const Vector2 bottomLeft(corners[0]);
    const Vector2 topLeft(corners[1]);
    const Vector2 bottomRight(corners[3]);
    // The left edge of an upright widget has nearly the same x at both ends; a shift of 0.5 or
    // more marks the widget as turned.
    if (std::abs(bottomLeft.x - topLeft.x) < 0.5f) {
        Box widget;
        for (int i = 0; i < 4; ++i) {
            widget.Add(Vector2(corners[i]));
        }
        return widget.Overlaps(body);
    }
    const Vector2 centre = 0.5f * (bottomLeft + Vector2(corners[2]));
    // Half the shorter side: a turned widget of 200 by 100 counts as a circle of radius 50.
    const float radius =
        0.5f * std::min(glm::distance(bottomLeft, topLeft), glm::distance(bottomLeft, bottomRight));
    // The point of the body's box nearest to the centre, or the centre itself when it lies inside.
    // With radius 50 around the origin, a box whose nearest corner is (30, 30) is about 42 away
    // and covered, while one at (40, 40) is about 57 away and is not.
    const Vector2 nearest = glm::clamp(centre, body.lo, body.hi);
    return glm::distance(nearest, centre) < radius;
}

// Whether `obj` is drawn, and not one of the widgets that belong over a unit: the damage numbers,
// and the bar of `barOwner` (of every unit when it is null).
bool Counts(const GameObject& obj, const Codebase::Unit::UnitCore* barOwner) {
    const auto* image = obj.GetComponent<Engine::UI::Image>();
    const auto* text = obj.GetComponent<Engine::UI::Text>();
    float alpha = 0.0f;
    if (image != nullptr && image->enabled && image->fillAmount > 0.0f) {
        alpha = image->color.a;
    }
    if (text != nullptr && text->enabled && !text->text.empty()) {
        alpha = std::max(alpha, text->color.a);
    }
    // The widget's own alpha times that of the canvas groups: 0.5 under a group of 0.15 gives
    // 0.075 and is left out. An object with neither a drawn image nor a drawn text has alpha 0 and
    // ends here too.
    if (alpha * Engine::UI::CanvasGroup::EffectiveAlpha(obj) < VisibleAlpha) {
        return false;
    }
    // The walk begins at the object itself and goes on to the root even after a canvas is found,
    // because a damage view or an exempt bar further up still rules the widget out. Without an
    // overlay canvas on the way, the widget does not count.
    bool onScreenCanvas = false;
    for (const Engine::Scene::Transform* t = &obj.GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject& up = t->GetGameObject();
        if (up.GetComponent<Codebase::UI::UnitDamageView>() != nullptr) {
            return false;
        }
        if (const auto* bar = up.GetComponent<Codebase::UI::HealthBar>();
            bar != nullptr && (barOwner == nullptr || bar->Unit() == barOwner)) {
            return false;
        }
        if (const auto* canvas = up.GetComponent<Engine::UI::Canvas>()) {
            onScreenCanvas =
                onScreenCanvas || canvas->renderMode == Engine::UI::Canvas::RenderMode::ScreenSpaceOverlay;
        }
    }
    return onScreenCanvas;
}

// The names of the drawn widgets over `box`, each with a space before it.
std::string WidgetsOver(const Engine::Scene::Scene& scene, const Box& box,
                        const Codebase::Unit::UnitCore* barOwner) {
    std::string over;
    for (const auto& owned : scene.Objects()) {
        const GameObject& obj = *owned;
        const auto* rect = obj.GetComponent<Engine::UI::RectTransform>();
        if (obj.IsDestroyed() || !obj.ActiveInHierarchy() || rect == nullptr || !Counts(obj, barOwner)) {
            continue;
        }
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        if (Covers(corners, box)) {
            const Engine::Scene::Transform* parent = obj.GetTransform().Parent();
            over +=
                " " + (parent != nullptr ? parent->GetGameObject().Name() + "/" : std::string()) + obj.Name();
        }
    }
    return over;
}

// The screen box of every look on `unit` and below.
Box ScreenBox(const Engine::Render::Camera& camera, const Codebase::Unit::UnitCore& unit) {
    // A unit without looks leaves the box inside out, and upright widgets then never overlap it.
    std::vector<Engine::Render::Look*> looks;
    unit.GetGameObject().GetComponentsInChildren<Engine::Render::Look>(looks);
    Box box;
    for (const Engine::Render::Look* look : looks) {
        // The matrix carries a cube of side 1 around the origin onto the look's box, so the eight
        // corners at plus and minus 0.5 are the ones to project.
        const glm::mat4 cube = Engine::Render::SightLines::BoxOf(*look);
        for (const float x : {-0.5f, 0.5f}) {
            for (const float y : {-0.5f, 0.5f}) {
                for (const float z : {-0.5f, 0.5f}) {
                    box.Add(Vector2(camera.WorldToScreenPoint(Vector3(cube * glm::vec4(x, y, z, 1.0f)))));
                }
            }
        }
    }
    return box;
}

// The nearest component of type T, looking at the object itself first and then at its parents;
// null when there is none.
template <class T>
const T* FindUp(const GameObject& obj) {
    for (const Engine::Scene::Transform* t = &obj.GetTransform(); t != nullptr; t = t->Parent()) {
        if (const auto* found = t->GetGameObject().GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

// The hook keeps `this` and the scene by reference, so the probe must outlive the hook's last run.
void CoverProbe::Attach(Engine::Scene::Scene& scene) {
    scene.AddHook(Engine::Scene::Scene::Hook::Render, [this, &scene] {
        if (scene.WorldPaused() || Engine::Scene::Time::unscaledTime < nextSample) {
            return;
        }
        // Counted on from the time the sample was due, not from the clock: a sample due at 1 s but
        // taken at 1.02 s is followed by one due at 2 s, so late frames do not add up.
        nextSample += SampleSeconds;
        Sample(scene);
    });
}

void CoverProbe::Sample(const Engine::Scene::Scene& scene) {
    const auto* model = Codebase::Core::World::Find<Codebase::Player::PlayerModel>();
    const Codebase::Player::PlayerUnit* player = model != nullptr ? model->Unit.Get() : nullptr;
    const Engine::Render::Camera* camera = Engine::Render::Camera::Main(scene);
    if (player == nullptr || camera == nullptr) {
        return;
    }
    // The eight corners of an upright box, 0.9 wide and 1.4 high, standing on the unit's position.
    // The projected box encloses the capsule and is a little larger than it.
    Box body;
    const Vector3 at = player->GetTransform().Position();
    for (const float dx : {-BodyHalfWidth, BodyHalfWidth}) {
        for (const float dz : {-BodyHalfWidth, BodyHalfWidth}) {
            for (const float dy : {0.0f, BodyHeight}) {
                body.Add(Vector2(camera->WorldToScreenPoint(at + Vector3(dx, dy, dz))));
            }
        }
    }
    // Counted only once both player and camera exist, so frames without them do not water down the
    // tally.
    ++samples;
    // Passing the player leaves out only its own bar; the bar of another unit over the creature
    // counts as cover.
    const std::string over = WidgetsOver(scene, body, player);
    if (!over.empty()) {
        ++covered;
        Note(over);
    }
    SampleEnemies(scene, *camera, *player);
    SampleGeometry(scene, *camera, *player);
}

// Expects `what` to begin with a space, as the lists built here do, since none is put after the
// time.
void CoverProbe::Note(const std::string& what) {
    char when[32];
    std::snprintf(when, sizeof when, "%.0f s:", static_cast<double>(Engine::Scene::Time::unscaledTime));
    findings.push_back(when + what);
}

void CoverProbe::SampleEnemies(const Engine::Scene::Scene& scene, const Engine::Render::Camera& camera,
                               const Codebase::Player::PlayerUnit& player) {
    const auto* enemies = Codebase::Core::World::Find<Codebase::Enemy::EnemiesModel>();
    if (enemies == nullptr) {
        return;
    }
    const Vector3 at = player.GetTransform().Position();
    const auto reach = static_cast<float>(player.GetStatValue(Codebase::Unit::StatType::AttackRange));
    // Gathers all covered enemies of this sample, so that two of them make one finding and raise
    // the counter by one.
    std::string found;
    for (const auto& ref : enemies->Enemies) {
        const Codebase::Enemy::EnemyUnit* enemy = ref.Get();
        if (enemy == nullptr || enemy->IsDead() || !enemy->GetGameObject().ActiveInHierarchy() ||
            glm::distance(enemy->GetTransform().Position(), at) > reach) {
            continue;
        }
        // The null owner exempts the bars of all units, not just this enemy's.
        const std::string over = WidgetsOver(scene, ScreenBox(camera, *enemy), nullptr);
        if (!over.empty()) {
            found += " over " + enemy->GetGameObject().Name() + " in reach:" + over;
        }
    }
    if (!found.empty()) {
        ++enemiesCovered;
        Note(found);
    }
}

void CoverProbe::SampleGeometry(const Engine::Scene::Scene& scene, const Engine::Render::Camera& camera,
                                const Codebase::Player::PlayerUnit& player) {
    using Engine::Render::SightLines;
    // Uses the same body measures as the screen check, so both judge the same creature.
    const auto lines = SightLines::ToBody(camera.GetTransform().Position(), player.GetTransform().Position(),
                                          BodyHalfWidth, BodyHeight);
    std::string found;
    for (const Engine::Render::Look* look : scene.All<Engine::Render::Look>()) {
        // The renderer fades scenery that would hide the creature; units are no level geometry.
        if (!look->IsActiveAndEnabled() || look->fadesWhenCovering ||
            FindUp<Codebase::Unit::UnitCore>(look->GetGameObject()) != nullptr ||
            !SightLines::Crosses(*look, lines)) {
            continue;
        }
        found += " " + look->GetGameObject().Name();
    }
    if (!found.empty()) {
        ++hidden;
        Note(" hiding the creature:" + found);
    }
}

std::string CoverProbe::Summary() const {
    return "cover probe: " + std::to_string(samples) + " samples, " + std::to_string(covered) +
           " with the creature covered";
}

// Gives no sample total of its own; the number is to be read against the one in Summary().
std::string CoverProbe::EnemySummary() const {
    return "cover probe: " + std::to_string(enemiesCovered) + " with an enemy in reach covered";
}

std::string CoverProbe::GeometrySummary() const {
    return "cover probe: " + std::to_string(hidden) + " with the creature hidden by level geometry";
}

}  // namespace App
