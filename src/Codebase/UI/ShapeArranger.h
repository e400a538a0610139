#pragma once
// Lays a canvas's widgets out for the window's shape: as authored on a portrait window, and on a
// landscape one on a canvas laid out for a landscape reference, so texts keep their authored size
// and each part listed takes its landscape place (the inventory's two columns, the HUD's edges).
// Arranged on the first frame, when its object is enabled again, and whenever the window turns.
#include <functional>
#include <vector>

#include "Codebase/UI/LayoutBuilder.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GridLayout.h"

namespace Codebase::UI {

class ShapeArranger : public Engine::Scene::Component {
public:
    static constexpr bool RunsWhilePaused = true;

    static inline const Engine::Scene::Vector2 PortraitReference{540.0f, 960.0f};
    static inline const Engine::Scene::Vector2 LandscapeReference{960.0f, 540.0f};

    struct Part {
        Engine::Scene::Ref<Engine::Scene::GameObject> object;
        Placement portrait;
        Placement landscape;
        // After each placing, told the shape: for a widget that keeps places of its own.
        std::function<void(bool landscape)> placed;
    };
    struct Columns {
        Engine::Scene::Ref<Engine::UI::GridLayout> grid;
        int portrait = 1;
        int landscape = 1;
    };

    std::vector<Part> parts;
    std::vector<Columns> grids;

    void Start() override;
    void OnEnable() override;
    void LateUpdate() override { Arrange(); }
    // Places every part for the window's present shape; nothing changes while the shape stays.
    void Arrange();
    bool Landscape() const { return arranged == Shape::Landscape; }
    static bool LandscapeScreen();

    // Lists `widget` with its two places on the arranger of the canvas it is built under, and
    // returns it placed as authored (portrait); under a canvas with no arranger it stays portrait.
    static Engine::Scene::GameObject& Add(Engine::Scene::GameObject& widget, const Placement& portrait,
                                          const Placement& landscape,
                                          std::function<void(bool landscape)> placed = {});

private:
    enum class Shape { None, Portrait, Landscape };
    Shape arranged = Shape::None;
    bool started = false;
};

}  // namespace Codebase::UI
