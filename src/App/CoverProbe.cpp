/*
 * Measures how often the interface hides the player's creature. A render hook picks the moments;
 * each sample projects the creature's body to a screen rectangle, then tests every active
 * interface object that is visibly drawn on an overlay canvas against it. A sample with any hit
 * adds one to the covered count and one line to the findings, so those two always agree.
 */
#include "App/CoverProbe.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/UI/HealthBar.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Engine/Render/Camera.h"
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

// Starts inside out, so the first added point sets both corners and a box without points overlaps
// nothing.
struct Box {
    Vector2 lo{1e9f};
    Vector2 hi{-1e9f};
    void Add(Vector2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The comparisons are strict: boxes that only share an edge, such as 0 to 10 and 10 to 20, do
    // not overlap.
    bool Overlaps(const Box& other) const {
        return lo.x < other.hi.x && other.lo.x < hi.x && lo.y < other.hi.y && other.lo.y < hi.y;
    }
};

// A turned widget is one of the round ones (the popup's rays): it covers its inscribed circle.
bool Covers(const Vector3 corners[4], const Box& body) {
    // The corners run round the rectangle from the bottom left: top left, top right, bottom right.
    const Vector2 bottomLeft(corners[0]);
    const Vector2 topLeft(corners[1]);
    const Vector2 bottomRight(corners[3]);
    // A left edge that is vertical to within half a unit means the widget is not turned, and its
    // plain bounding box is exact enough.
    if (std::abs(bottomLeft.x - topLeft.x) < 0.5f) {
        Box widget;
        for (int i = 0; i < 4; ++i) {
            widget.Add(Vector2(corners[i]));
        }
        return widget.Overlaps(body);
    }
    // The middle of the diagonal is the centre at any angle, and half the shorter side is the
    // largest radius that stays inside the widget.
    const Vector2 centre = 0.5f * (bottomLeft + Vector2(corners[2]));
    const float radius =
        0.5f * std::min(glm::distance(bottomLeft, topLeft), glm::distance(bottomLeft, bottomRight));
    // Clamping gives the point of the body box nearest to the centre, or the centre itself when it
    // lies inside. For a box ending at x 140 and a centre at 150 on the same height, the distance
    // is 10, so a radius of 12 covers it.
    const Vector2 nearest = glm::clamp(centre, body.lo, body.hi);
    return glm::distance(nearest, centre) < radius;
}

// Whether `obj` is drawn, and not one of the widgets that belong over the creature.
bool Counts(const GameObject& obj, const Codebase::Player::PlayerUnit& player) {
    const auto* image = obj.GetComponent<Engine::UI::Image>();
    const auto* text = obj.GetComponent<Engine::UI::Text>();
    // Stays 0 for an object with no enabled image or text to draw, which then fails the test
    // below. An object with both counts by the stronger one.
    float alpha = 0.0f;
    if (image != nullptr && image->enabled && image->fillAmount > 0.0f) {
        alpha = image->color.a;
    }
    if (text != nullptr && text->enabled && !text->text.empty()) {
        alpha = std::max(alpha, text->color.a);
    }
    // Group fading multiplies in: an image at 0.5 inside a group at 0.15 shows at 0.075 and is
    // ignored.
    if (alpha * Engine::UI::CanvasGroup::EffectiveAlpha(obj) < VisibleAlpha) {
        return false;
    }
    bool onScreenCanvas = false;
    // Starts at the object itself and goes on to the root even after a canvas is found, because a
    // damage view or the player's bar further up still rules the object out. Health bars of other
    // units do count.
    for (const Engine::Scene::Transform* t = &obj.GetTransform(); t != nullptr; t = t->Parent()) {
        const GameObject& up = t->GetGameObject();
        if (up.GetComponent<Codebase::UI::UnitDamageView>() != nullptr) {
            return false;
        }
        if (const auto* bar = up.GetComponent<Codebase::UI::HealthBar>();
            bar != nullptr && bar->Unit() == &player) {
            return false;
        }
        if (const auto* canvas = up.GetComponent<Engine::UI::Canvas>()) {
            onScreenCanvas =
                onScreenCanvas || canvas->renderMode == Engine::UI::Canvas::RenderMode::ScreenSpaceOverlay;
        }
    }
    return onScreenCanvas;
}

}  // namespace

// The hook holds both addresses, so the probe must stay in place while the scene can still render.
void CoverProbe::Attach(Engine::Scene::Scene& scene) {
    scene.AddHook(Engine::Scene::Scene::Hook::Render, [this, &scene] {
        if (scene.WorldPaused() || Engine::Scene::Time::unscaledTime < nextSample) {
            return;
        }
        // Advances by a fixed step, not from the current time, so late frames do not shift the
        // schedule: a sample due at 3 s but taken at 3.02 s is followed by one due at 4 s.
        nextSample += SampleSeconds;
        Sample(scene);
    });
}

void CoverProbe::Sample(const Engine::Scene::Scene& scene) {
    const auto* model = Codebase::Core::World::Find<Codebase::Player::PlayerModel>();
    const Codebase::Player::PlayerUnit* player = model != nullptr ? model->Unit.Get() : nullptr;
    const Engine::Render::Camera* camera = Engine::Render::Camera::Main(scene);
    // Without a creature or a camera nothing is measured, and the moment is not counted as a
    // sample.
    if (player == nullptr || camera == nullptr) {
        return;
    }
    // All eight corners of the body's bounding block are projected, since which of them end up
    // outermost on the screen depends on the camera.
    Box body;
    const Vector3 at = player->GetTransform().Position();
    for (const float dx : {-BodyHalfWidth, BodyHalfWidth}) {
        for (const float dz : {-BodyHalfWidth, BodyHalfWidth}) {
            for (const float dy : {0.0f, BodyHeight}) {
                body.Add(Vector2(camera->WorldToScreenPoint(at + Vector3(dx, dy, dz))));
            }
        }
    }
    ++samples;
    std::string over;
    for (const auto& owned : scene.Objects()) {
        const GameObject& obj = *owned;
        const auto* rect = obj.GetComponent<Engine::UI::RectTransform>();
        // Counts climbs the whole parent chain, so it comes last, after the cheap tests have
        // dropped most objects that cannot matter.
        if (obj.IsDestroyed() || !obj.ActiveInHierarchy() || rect == nullptr || !Counts(obj, *player)) {
            continue;
        }
        Vector3 corners[4];
        rect->GetWorldCorners(corners);
        if (Covers(corners, body)) {
            const Engine::Scene::Transform* parent = obj.GetTransform().Parent();
            over +=
                " " + (parent != nullptr ? parent->GetGameObject().Name() + "/" : std::string()) + obj.Name();
        }
    }
    // However many widgets lie over the creature, the sample counts once. Each name was added with
    // a leading space, so a line reads like "12 s: Panel/Icon".
    if (!over.empty()) {
        ++covered;
        char when[32];
        std::snprintf(when, sizeof when, "%.0f s:", static_cast<double>(Engine::Scene::Time::unscaledTime));
        findings.push_back(when + over);
    }
}

std::string CoverProbe::Summary() const {
    return "cover probe: " + std::to_string(samples) + " samples, " + std::to_string(covered) +
           " with the creature covered";
}

}  // namespace App
