#pragma once
// The arrow that leads to the objective's goal while it is off screen: it sits at the edge of
// the HUD's free middle band, on the line from the creature to the goal, points that way and
// shows how far the goal is; it slides along that edge off the creature, the enemies in its
// reach and the popups that keep clear of them. Hidden while the goal is on screen or there is
// none.
#include <vector>

#include "Engine/Scene/Component.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Rect.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

class ObjectiveView;

class GoalArrowView : public Engine::Scene::Component {
public:
    // How far the arrow keeps from the screen's edges, canvas units: clear of the health bar,
    // the objective line and the buttons above, and of the hotbar below.
    static constexpr float TopInset = 150.0f;
    // The same on a landscape window, whose top bar is a single short line: nearer the top, so
    // an arrow straight ahead keeps well above the creature's bar.
    static constexpr float LandscapeTopInset = 126.0f;
    static constexpr float BottomInset = 130.0f;
    static constexpr float SideInset = 44.0f;
    // How far inside the screen a goal must stand to count as shown, canvas units.
    static constexpr float ShownMargin = 20.0f;
    // From the arrow's point inwards to the distance label's centre, canvas units.
    static constexpr float LabelGap = 52.0f;
    // The arrow's and the label's sizes (canvas units; the turned arrow is taken as a square of
    // its length), for keeping them off the fight.
    static constexpr float ArrowLength = 52.0f;
    static constexpr float ArrowWidth = 44.0f;
    static constexpr float LabelWidth = 86.0f;
    static constexpr float LabelHeight = 32.0f;
    // How far the arrow may slide along the band's edge to keep off the fight: in steps of this
    // many degrees of the way from the creature, this many each way.
    static constexpr float SlideDegrees = 6.0f;
    static constexpr int SlideSteps = 12;

    Engine::Scene::Ref<Engine::UI::Image> arrow;      // drawn pointing right, turned to face the goal
    Engine::Scene::Ref<Engine::UI::Image> labelBack;  // placed inwards of the arrow, the label with it
    Engine::Scene::Ref<Engine::UI::Text> label;       // "42 m"

    void Start() override;
    void LateUpdate() override;

    bool Shown() const;

private:
    void Show(bool shown);

    Engine::Scene::Ref<ObjectiveView> objective;
    Engine::Scene::Ref<const Engine::Scene::GameObject> goal;
    float untilRefresh = 0.0f;  // real seconds until the goal is looked up again
    int shownMeters = -1;       // the distance the label shows, so an unchanged one is not written again
    std::vector<Engine::UI::Rect> bodies;  // the fight's screen boxes, kept between frames
};

}  // namespace Codebase::UI
