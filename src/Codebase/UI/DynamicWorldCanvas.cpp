#include "Codebase/UI/DynamicWorldCanvas.h"

#include <algorithm>
#include <limits>

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemySpawner.h"
#include "Codebase/Enemy/SpawnerEvents.h"
#include "Codebase/UI/HealthBar.h"
#include "Codebase/UI/OverlayArranger.h"
#include "Codebase/UI/SpawnerView.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Codebase/Unit/HealthBarEvents.h"
#include "Codebase/Unit/UnitCore.h"
#include "Engine/Scene/Time.h"

namespace Codebase::UI {

using Engine::Scene::Ref;
using Engine::Scene::Transform;
using Engine::Scene::Vector3;
using Engine::UI::RectTransform;

namespace {

// Seconds of game time a reward text shows, and how long its anchor outlives it.
constexpr float RewardLifetime = 2.0f;
constexpr float AnchorLifetime = 3.0f;
const Vector3 RewardOffset{0.0f, 0.0f, 5.0f};

bool Gone(const DynamicWorldCanvas::CanvasTarget& entry) {
    const RectTransform* element = entry.uiElement.Get();
    return entry.target.Get() == nullptr || element == nullptr || element->GetGameObject().IsDestroyed();
}

}  // namespace

void DynamicWorldCanvas::Awake() {
    Core::World::Set<DynamicWorldCanvas>(this);
    Core::Events::Listen<Unit::HealthBarWanted>(*this, &DynamicWorldCanvas::AttachHealthBar);
    Core::Events::Listen<Unit::HealthBarDisposed>(*this, &DynamicWorldCanvas::DisposeHealthBar);
    Core::Events::Listen<Enemy::SpawnerViewWanted>(*this, &DynamicWorldCanvas::AttachSpawnerView);
}

void DynamicWorldCanvas::AttachHealthBar(Unit::UnitCore& unit, const Engine::Scene::Template& barTemplate) {
    auto& bar = CreateNew<HealthBar>(barTemplate);
    unit.HealthBar = &bar;
    bar.Initialize(unit);
    AddTarget(unit.HealthBarPoint,
              Ref<RectTransform>(&bar.GetGameObject().RequireComponent<RectTransform>()));
}

void DynamicWorldCanvas::DisposeHealthBar(Unit::UnitCore& unit) {
    RemoveTarget(unit.HealthBarPoint);
    if (auto* bar = unit.HealthBar.Get()) {
        GetScene().Destroy(bar->GetGameObject());
    }
}

void DynamicWorldCanvas::AttachSpawnerView(Enemy::EnemySpawner& spawner,
                                           const Engine::Scene::Template& viewTemplate) {
    auto& panel = CreateNew<SpawnerView>(viewTemplate);
    AddTarget(Ref<Transform>(&spawner.GetTransform()),
              Ref<RectTransform>(&panel.GetGameObject().RequireComponent<RectTransform>()));
    panel.Initialize(spawner);
}

Engine::Render::Camera& DynamicWorldCanvas::RequireCamera() const {
    if (auto* cam = mainCamera.Get()) {
        return *cam;
    }
    if (auto* cam = Engine::Render::Camera::Main(GetScene())) {
        return *cam;
    }
    throw std::logic_error("the world overlay '" + GetGameObject().Name() + "' has no camera to follow");
}

void DynamicWorldCanvas::AddTarget(Ref<Transform> targetTransform, Ref<RectTransform> uiElement) {
    targets.push_back(CanvasTarget{std::move(targetTransform), std::move(uiElement)});
    // Room for every entry to enter at once, taken as the list grows, so a late step allocates nothing.
    entering.reserve(targets.capacity());
}

void DynamicWorldCanvas::RemoveTarget(const Ref<Transform>& targetTransform) {
    if (walking) {
        // The late step is compacting the list in place: the entry is cut loose and dropped there.
        for (CanvasTarget& entry : targets) {
            if (entry.target == targetTransform) {
                entry.target.Reset();
                entry.uiElement.Reset();
            }
        }
        return;
    }
    std::erase_if(targets, [&](const CanvasTarget& entry) { return entry.target == targetTransform; });
}

void DynamicWorldCanvas::ClearAll() {
    targets.clear();
}

void DynamicWorldCanvas::SetPosition(RectTransform& uiElement, Vector3 worldPosition) const {
    uiElement.GetTransform().SetPosition(RequireCamera().WorldToScreenPoint(worldPosition));
}

float DynamicWorldCanvas::ClosingSinceLastStep(Vector3 camPosition) {
    using Engine::Scene::Time;
    // Clocks at the end of this frame: what its steps moved things by counts in.
    const double gameClock = Time::time + Time::deltaTime;
    const double realClock = Time::unscaledTime + Time::unscaledDeltaTime;
    // A clock that ran backwards (a reloaded scene) says nothing about the time gone by.
    float closing = std::numeric_limits<float>::infinity();
    if (stepped && gameClock >= lastGameClock && realClock >= lastRealClock) {
        // By the triangle inequality the distance shrank by at most the camera's travel plus the point's.
        const double elapsed = std::max(gameClock - lastGameClock, realClock - lastRealClock);
        closing = glm::distance(camPosition, lastCamera) + MaxTargetSpeed * static_cast<float>(elapsed);
    }
    stepped = true;
    lastCamera = camPosition;
    lastGameClock = gameClock;
    lastRealClock = realClock;
    return closing;
}

void DynamicWorldCanvas::LateUpdate() {
    // Last frame's, if its arranger never came to them: they are looked at afresh below.
    entering.clear();
    if (targets.empty()) {
        return;
    }
    const Engine::Render::Camera* found = mainCamera.Get();
    if (found == nullptr) {
        found = Engine::Render::Camera::Main(GetScene());
    }
    if (found == nullptr) {
        // With nothing left to place there is nothing to follow a camera for.
        std::erase_if(targets, Gone);
        if (targets.empty()) {
            return;
        }
    }
    const Engine::Render::Camera& cam = found != nullptr ? *found : RequireCamera();
    const Vector3 camPosition = cam.GetTransform().Position();
    const float closing = ClosingSinceLastStep(camPosition);
    // Taken once: the camera and the canvas stand still during the late step, and widgets made by
    // CreateNew are the canvas's own children.
    const Engine::Render::Camera::ScreenProjection projection = cam.GetScreenProjection();
    const Transform& canvas = GetTransform();
    const glm::mat4 screenToCanvas = glm::inverse(canvas.LocalToWorldMatrix());
    const OverlayArranger* decider = arranger.Get();
    const bool deferShowing = decider != nullptr && decider->IsActiveAndEnabled();
    // One pass that places the live entries and closes up over those whose widget or point is
    // gone, so the list never holds more than what is on screen (damage numbers come and go with
    // every hit); a sleeping entry is looked at when it wakes, which the closing in brings about
    // within seconds. By index: activating a widget runs its OnEnable, which may add targets.
    std::size_t kept = 0;
    std::size_t i = 0;
    // Closes up over the moved-from entries even when a widget's OnEnable throws.
    struct Walk {
        DynamicWorldCanvas& canvas;
        std::size_t& kept;
        std::size_t& i;
        explicit Walk(DynamicWorldCanvas& c, std::size_t& k, std::size_t& at) : canvas(c), kept(k), i(at) {
            canvas.walking = true;
        }
        ~Walk() {
            canvas.walking = false;
            auto& list = canvas.targets;
            // Cut short: the entries not reached missed this step's closing in, so they wake.
            for (std::size_t j = i + 1; j < list.size(); ++j) {
                list[j].slack = 0.0f;
            }
            const auto from = list.begin() + static_cast<std::ptrdiff_t>(kept);
            list.erase(from, list.begin() + static_cast<std::ptrdiff_t>(std::min(i, list.size())));
        }
        Walk(const Walk&) = delete;
        Walk& operator=(const Walk&) = delete;
    } walk(*this, kept, i);
    const auto keep = [&] {
        if (kept != i) {
            targets[kept] = std::move(targets[i]);
        }
        return &targets[kept++];
    };
    for (; i < targets.size(); ++i) {
        // A sleeping entry is only counted down: its objects lie scattered, the list does not.
        if (targets[i].slack > 0.0f) {
            targets[i].slack -= closing;
            if (targets[i].slack > 0.0f) {
                keep();
                continue;
            }
        }
        Transform* target = targets[i].target.Get();
        RectTransform* widget = targets[i].uiElement.Get();
        if (target == nullptr || widget == nullptr || widget->GetGameObject().IsDestroyed()) {
            continue;
        }
        CanvasTarget* entry = keep();
        const Vector3 point = target->Position();
        Engine::Scene::GameObject& element = widget->GetGameObject();
        if (const float distance = glm::distance(point, camPosition); distance > MaxDistance) {
            entry->slack = distance - (MaxDistance + SleepMargin);
            element.SetActive(false);
            continue;
        }
        entry->slack = 0.0f;
        // The overlay lies in screen pixels: no conversion, no clamping, no behind-camera test.
        const Vector3 screen = projection.WorldToScreenPoint(point);
        Transform& placed = element.GetTransform();
        if (deferShowing && !element.ActiveSelf() && placed.Parent() == &canvas) {
            entering.push_back(&element);
        } else {
            element.SetActive(true);
        }
        if (placed.Parent() == &canvas) {
            placed.SetLocalPosition(Vector3(screenToCanvas * glm::vec4(screen, 1.0f)));
        } else {
            placed.SetPosition(screen);
        }
    }
}

void DynamicWorldCanvas::CreateReward(const Unit::UnitCore& unit, const std::string& reward) {
    DynamicWorldCanvas& overlay = Core::World::Require<DynamicWorldCanvas>();
    UnitDamageView& view = overlay.CreateNew<UnitDamageView>(template_);
    Engine::Scene::GameObject& anchor = GetScene().CreateObject("RewardViewAnchor");
    anchor.GetTransform().SetPosition(unit.GetTransform().Position() + RewardOffset);
    overlay.AddTarget(anchor.GetTransform(), view.GetGameObject().RequireComponent<RectTransform>());
    view.Setup(reward, RewardLifetime);
    GetScene().Destroy(anchor, AnchorLifetime);
}

}  // namespace Codebase::UI
