#include "Codebase/UI/DynamicWorldCanvas.h"

#include "Codebase/Core/World.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Codebase/Unit/UnitCore.h"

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
}

void DynamicWorldCanvas::RemoveTarget(const Ref<Transform>& targetTransform) {
    std::erase_if(targets, [&](const CanvasTarget& entry) { return entry.target == targetTransform; });
}

void DynamicWorldCanvas::ClearAll() {
    targets.clear();
}

void DynamicWorldCanvas::SetPosition(RectTransform& uiElement, Vector3 worldPosition) const {
    uiElement.GetTransform().SetPosition(RequireCamera().WorldToScreenPoint(worldPosition));
}

void DynamicWorldCanvas::LateUpdate() {
    // Entries whose widget or point is gone are dropped here, so the list never holds more than
    // what is on screen (damage numbers come and go with every hit).
    std::erase_if(targets, Gone);
    if (targets.empty()) {
        return;
    }
    const Engine::Render::Camera& cam = RequireCamera();
    const Vector3 camPosition = cam.GetTransform().Position();
    // Taken once: the camera and the canvas stand still during the late step, and widgets made by
    // CreateNew are the canvas's own children.
    const Engine::Render::Camera::ScreenProjection projection = cam.GetScreenProjection();
    const Transform& canvas = GetTransform();
    const glm::mat4 screenToCanvas = glm::inverse(canvas.LocalToWorldMatrix());
    // By index: activating a widget runs its OnEnable, which may add targets of its own.
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (Gone(targets[i])) {
            continue;
        }
        const Vector3 point = targets[i].target->Position();
        Engine::Scene::GameObject& element = targets[i].uiElement->GetGameObject();
        if (glm::distance(point, camPosition) > MaxDistance) {
            element.SetActive(false);
            continue;
        }
        // The overlay lies in screen pixels: no conversion, no clamping, no behind-camera test.
        const Vector3 screen = projection.WorldToScreenPoint(point);
        element.SetActive(true);
        Transform& placed = element.GetTransform();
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
