#pragma once
// The overlay canvas that keeps in-world widgets (health bars, spawner panels, damage numbers)
// glued to points in the 3D world: late in every frame each tracked element is moved to the
// screen projection of its point, or hidden while the point is more than 60 units from the
// camera. The list only refers to the objects; it never creates or destroys what it tracks.
// A hidden far element sleeps: its objects are not touched again until its point could have
// come within reach, so a crowd's far widgets cost a walk over the list and nothing more.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Template.h"
#include "Engine/Scene/Transform.h"
#include "Engine/Scene/TypeName.h"
#include "Engine/UI/RectTransform.h"

namespace Codebase::Unit {
class UnitCore;
}
namespace Codebase::Enemy {
class EnemySpawner;
}

namespace Codebase::UI {

class OverlayArranger;

class DynamicWorldCanvas : public Engine::Scene::Component {
public:
    // Beyond this distance (world units) from the camera an element is hidden; at it, still shown.
    static constexpr float MaxDistance = 60.0f;
    // World units per second (of game or real time, whichever ran longer) by which a tracked
    // point is assumed at most to close in on the camera while its element sleeps. Units walk
    // at 2 to 5 and never jump towards the camera without a fresh entry (a respawn adds one), so
    // this leaves a wide margin; a point faster still would show late, and only off the screen,
    // as MaxDistance lies far beyond the camera's view.
    static constexpr float MaxTargetSpeed = 100.0f;
    // World units past MaxDistance within which a hidden element stays awake, checked every frame:
    // points cross in and out there (an enemy at the edge of the view), a point warped in from
    // there still shows at once, and sleeping so near would save little.
    static constexpr float SleepMargin = 30.0f;

    struct CanvasTarget {
        Engine::Scene::Ref<Engine::Scene::Transform> target;
        Engine::Scene::Ref<Engine::UI::RectTransform> uiElement;
        // World units the point is known to lie beyond MaxDistance + SleepMargin; checked again
        // once it is used up (at 0 or less). Its objects may be gone meanwhile: the entry leaves then.
        float slack = 0.0f;
    };

    // Template of the floating text that CreateReward makes (a UnitDamageView).
    std::shared_ptr<const Engine::Scene::Template> template_;
    // The camera the overlay follows; the main camera when not set.
    Engine::Scene::Ref<Engine::Render::Camera> mainCamera;
    Engine::Scene::Ref<Engine::UI::RectTransform> canvasRect;
    // Decides, right after this late step, which of the widgets coming into reach show: while it is
    // set and active, a hidden widget of this canvas whose point comes within reach is placed but
    // left hidden (see Entering), so none shows only to be hidden again in the same frame.
    Engine::Scene::Ref<OverlayArranger> arranger;

    void Awake() override;
    void LateUpdate() override;

    // A fresh instance of the widget template under the overlay canvas, and its T component.
    template <class T>
    T& CreateNew(const Engine::Scene::Template& uiElement) {
        Engine::Scene::GameObject& obj = GetScene().Instantiate(uiElement, &GetTransform());
        if (T* widget = obj.GetComponent<T>()) {
            return *widget;
        }
        GetScene().Destroy(obj);
        throw std::logic_error("the widget template '" + uiElement.Name() + "' has no " +
                               Engine::Scene::ShortTypeName<T>() + " component");
    }
    template <class T>
    T& CreateNew(const std::shared_ptr<const Engine::Scene::Template>& uiElement) {
        if (!uiElement) {
            throw std::logic_error("no template given for a new " + Engine::Scene::ShortTypeName<T>() +
                                   " on the overlay");
        }
        return CreateNew<T>(*uiElement);
    }

    // Tracks the element over the point from the next late step on; no duplicate check.
    void AddTarget(Engine::Scene::Ref<Engine::Scene::Transform> targetTransform,
                   Engine::Scene::Ref<Engine::UI::RectTransform> uiElement);
    // Drops every entry following this transform. An absent (or destroyed) transform matches
    // every entry whose target is gone. Destroys nothing.
    void RemoveTarget(const Engine::Scene::Ref<Engine::Scene::Transform>& targetTransform);
    void ClearAll();
    // Places the element at the point's screen projection, with no distance test and no change
    // to whether it is active.
    void SetPosition(Engine::UI::RectTransform& uiElement, Engine::Scene::Vector3 worldPosition) const;
    // A floating text over the unit for two seconds.
    void CreateReward(const Unit::UnitCore& unit, const std::string& reward);

    const std::vector<CanvasTarget>& Targets() const { return targets; }
    // The hidden widgets this frame's late step placed for the arranger to show or leave hidden, in
    // the order of the list; the arranger takes them. Valid in this frame's late phase only.
    std::vector<Engine::Scene::GameObject*>& Entering() { return entering; }

private:
    // The answers to a unit's call for its health bar, its letting go of it, and a spawner's call
    // for its status panel.
    void AttachHealthBar(Unit::UnitCore& unit, const Engine::Scene::Template& barTemplate);
    void DisposeHealthBar(Unit::UnitCore& unit);
    void AttachSpawnerView(Enemy::EnemySpawner& spawner, const Engine::Scene::Template& viewTemplate);

    Engine::Render::Camera& RequireCamera() const;
    // How far every sleeping entry's point may have closed in on the camera at `camPosition`
    // since the last late step (infinite at the first); remembers this step for the next.
    float ClosingSinceLastStep(Engine::Scene::Vector3 camPosition);

    std::vector<CanvasTarget> targets;
    std::vector<Engine::Scene::GameObject*> entering;
    bool walking = false;  // the late step is walking and compacting `targets`
    bool stepped = false;  // the fields below hold the last late step
    Engine::Scene::Vector3 lastCamera{0.0f};
    double lastGameClock = 0.0;  // game and real clocks at the end of that step's frame
    double lastRealClock = 0.0;
};

}  // namespace Codebase::UI
