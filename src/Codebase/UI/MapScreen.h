#pragma once
// The map: the level's zones, walls and gates (closed ones red, open ones green), the firecamp,
// the creature and the objective's goal, turned as the camera looks (what lies ahead on the screen
// lies up on the map) and fitted to the screen with the key beside it (below on a portrait
// screen, to the right on a landscape one). The key M and the HUD's map button toggle
// it, the close button and Escape close it; the world is paused while it shows.
#include <string>
#include <vector>

#include "Codebase/UI/PausingScreen.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/KeyHandler.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

class MapScreen : public PausingScreen, public Engine::UI::IKeyDownHandler {
public:
    static constexpr bool RunsWhilePaused = true;

    static constexpr Engine::Scene::Vector4 ClosedGate{0.9f, 0.2f, 0.15f, 1.0f};
    static constexpr Engine::Scene::Vector4 OpenGate{0.35f, 0.9f, 0.4f, 1.0f};
    // How far the goal's name stands below (or above) the middle of its star, in canvas units.
    static constexpr float GoalNameOffset = 34.0f;

    struct GateMark {
        std::string name;  // the gate object's name
        Engine::Scene::Ref<Engine::UI::Image> image;
    };

    // What the layout fills: the world rectangle drawn (x along X, y along Z), the drawing in
    // world units under the frame that it is fitted to, and the key.
    Engine::Scene::Vector2 worldMin{0.0f};
    Engine::Scene::Vector2 worldMax{0.0f};
    Engine::Scene::Ref<Engine::UI::RectTransform> frame;
    Engine::Scene::Ref<Engine::UI::RectTransform> drawing;
    Engine::Scene::Ref<Engine::UI::RectTransform> key;
    std::vector<GateMark> gates;
    Engine::Scene::Ref<Engine::UI::RectTransform> creature;
    Engine::Scene::Ref<Engine::UI::RectTransform> goal;
    Engine::Scene::Ref<Engine::UI::Text> goalName;
    Engine::Scene::Ref<Engine::UI::RectTransform> firecamp;
    Engine::Scene::Ref<Engine::UI::Text> objective;

    void Awake() override;
    void LateUpdate() override;
    bool OnKeyDown(Engine::UI::KeyCode key) override;

    void Open() { Show(); }
    void Close() { Hide(); }
    void Toggle() { IsOpen() ? Close() : Open(); }

    // A world point's place on the map, in the frame's units from its centre.
    Engine::Scene::Vector2 OnMap(Engine::Scene::Vector3 world) const;

protected:
    void OnShown() override;

private:
    // Fits the frame, the key and the drawing to the screen's shape, then places the marks;
    // nothing to do while the shape stays.
    void Arrange();
    void PlaceMarks();

    Engine::Scene::Ref<const Engine::Scene::GameObject> shownGoal;
    float drawingScale = 1.0f;  // frame units per world unit
    float drawingTurn = 0.0f;   // radians, counter-clockwise
    Engine::Scene::Vector2 arrangedFor{0.0f};
};

}  // namespace Codebase::UI
