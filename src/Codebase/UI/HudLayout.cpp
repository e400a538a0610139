/*
 * Makes templates for the canvases and screen widgets; a template's lambda does the building once
 * it is instantiated, on the root object handed to it. Arguments are captured by value, so a
 * callback or a nested template outlives the call that passed it in. A widget's lambda lays out
 * rectangles with LayoutBuilder, adds images and texts, then adds the view component and hands it
 * the parts it drives, so renaming a child object doesn't break that link. Widgets that move with
 * the window's shape register a portrait and a landscape placement with ShapeArranger.
 */
#include "Codebase/UI/HudLayout.h"

#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/UI/DefeatView.h"
#include "Codebase/UI/DynamicWorldCanvas.h"
#include "Codebase/UI/GateOpenView.h"
#include "Codebase/UI/GoalArrowView.h"
#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/JoystickView.h"
#include "Codebase/UI/ObjectiveView.h"
#include "Codebase/UI/OverlayArranger.h"
#include "Codebase/UI/PlayerHealthView.h"
#include "Codebase/UI/ShapeArranger.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"

namespace Codebase::UI {

using Engine::Scene::GameObject;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;

namespace {

// Shared by the plain canvas, the shaped canvas and the world overlay. It leaves the ShapeArranger
// out, so each caller decides whether its canvas follows the window's shape.
void BuildScreenCanvas(GameObject& root, int sortingOrder) {
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas.sortingOrder = sortingOrder;
}

}  // namespace

HudLayout::TemplatePtr HudLayout::ScreenCanvas(int sortingOrder) {
    return LayoutBuilder::Make("ScreenCanvas",
                               [sortingOrder](GameObject& root) { BuildScreenCanvas(root, sortingOrder); });
}

HudLayout::TemplatePtr HudLayout::ShapedCanvas(int sortingOrder) {
    // Carries the same object name as the plain canvas, so the name can't tell the two apart; the
    // ShapeArranger component does.
    return LayoutBuilder::Make("ScreenCanvas", [sortingOrder](GameObject& root) {
        BuildScreenCanvas(root, sortingOrder);
        root.AddComponent<ShapeArranger>();
    });
}

HudLayout::TemplatePtr HudLayout::WorldOverlay(TemplatePtr rewardText) {
    return LayoutBuilder::Make("WorldOverlay", [rewardText](GameObject& root) {
        // Order 0 keeps the overlay under the screen canvases, which Hud::Build gives orders 1 to
        // 3.
        BuildScreenCanvas(root, 0);
        // Laid out for the window's shape, so the bars' numbers keep their size on a landscape one.
        root.AddComponent<ShapeArranger>();
        auto& overlay = root.AddComponent<DynamicWorldCanvas>();
        overlay.template_ = rewardText;
        overlay.canvasRect = root.GetComponent<RectTransform>();
        // After the overlay: it rearranges what the overlay has just placed, and decides whether
        // the widgets coming into reach show.
        overlay.arranger = root.AddComponent<OverlayArranger>();
    });
}

HudLayout::TemplatePtr HudLayout::Joystick() {
    return LayoutBuilder::Make("Joystick", [](GameObject& root) {
        // The whole screen takes presses, so the pad can jump under any finger.
        const LayoutBuilder area(root, Placement::Fill());
        // At rest low in the middle of a portrait screen, in the lower-left corner of a landscape
        // one (under the left thumb, beside the hotbar).
        const Engine::Scene::Vector2 portraitRest{0.0f, -300.0f};
        // Both rests are offsets from the screen's centre. On the 540x960 canvas the pad's centre
        // lies 480 - 300 = 180 units above the bottom edge, its rim 80. On the 960x540 one it lies
        // 130 from the left and 110 from the bottom, so the 100-unit radius leaves 30 and 10 units
        // free. A larger pad or a further offset would run off the landscape canvas.
        const Engine::Scene::Vector2 landscapeRest{-350.0f, -160.0f};
        const LayoutBuilder pad = area.Child("Pad", Placement::At({200.0f, 200.0f}, portraitRest));
        // The picture is a child, so drawing it small at rest leaves the pad's own rectangle
        // (which the joystick measures drags in) as it is.
        const LayoutBuilder ring = pad.Child("Ring", Placement::Fill());
        ring.AddImage(HudSprites::JoystickPad, {1.0f, 1.0f, 1.0f, 0.55f});
        // A sibling of the ring made after it, so the knob draws on top. Centred, it has (200 -
        // 90) / 2 = 55 units to the pad's edge.
        const LayoutBuilder knob = pad.Child("Knob", Placement::At({90.0f, 90.0f}));
        knob.AddImage(HudSprites::JoystickKnob, {1.0f, 1.0f, 1.0f, 0.9f});
        auto& joystick = area.Add<Player::Input::Joystick>();
        joystick.pad = pad.Rect();
        joystick.stick = knob.Rect();
        // Both placements are the same Fill because the press area never changes; the registration
        // is there for its callback, which moves the resting place when the shape does. The
        // callback outlives this lambda, so it holds a Ref and checks it, doing nothing once the
        // joystick is gone.
        ShapeArranger::Add(area.Object(), Placement::Fill(), Placement::Fill(),
                           [stick = Engine::Scene::Ref<Player::Input::Joystick>(joystick), portraitRest,
                            landscapeRest](bool landscape) {
                               if (auto* shown = stick.Get()) {
                                   shown->SetRestPosition(landscape ? landscapeRest : portraitRest);
                               }
                           });
        auto& look = area.Add<JoystickView>();
        look.joystick = joystick;
        // The group sits on the pad, the parent of ring and knob, so one alpha fades both.
        look.group = pad.Add<Engine::UI::CanvasGroup>();
        look.ring = ring.Object();
        look.knob = knob.Object();
    });
}

HudLayout::TemplatePtr HudLayout::PlayerHealthPanel() {
    return LayoutBuilder::Make("PlayerHealthPanel", [](GameObject& root) {
        const LayoutBuilder panel(root, Placement::FromTop({210.0f, 30.0f}, 10.0f, 10.0f));
        // Children draw in the order they are made: back, then fill, then number. The fill's inset
        // of 3 leaves a dark rim, a 204x24 fill in the 210x30 bar.
        panel.Child("Back", Placement::Fill()).AddImage(HudSprites::BarBack, {0.05f, 0.05f, 0.05f, 0.85f});
        Image& fill = panel.Child("Fill", Placement::Fill(3.0f))
                          .AddImage(HudSprites::BarFill, {0.35f, 0.85f, 0.3f, 1.0f});
        Text& number = panel.Child("Value", Placement::Fill()).AddText("", 19.0f, true);
        auto& view = panel.Add<PlayerHealthView>();
        view.fill = fill;
        view.value = number;
    });
}

HudLayout::TemplatePtr HudLayout::ObjectiveLine() {
    return LayoutBuilder::Make("ObjectiveLine", [](GameObject& root) {
        // From the left edge to the pause button; a long objective on a large UI scale takes two lines.
        const LayoutBuilder line(root, Placement::Pinned({0.0f, 44.0f}, {12.0f, -46.0f}, Placement::TopLeft));
        RectTransform& rect = line.Rect();
        // Stretches the line between the parent's left and right edges. With such anchors the
        // size's x is added to the parent's width, so size and position are set again after the
        // anchors. At 540 units wide the line is 540 - 88 = 452 units, from 12 to 464; the pause
        // button starts at 540 - 66 = 474, which leaves 10 units between them. Change the button's
        // size or offset and the -88 has to follow.
        rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect.SetSizeDelta({-88.0f, 44.0f});
        rect.SetAnchoredPosition({12.0f, -46.0f});
        Text& text = line.AddLeftText("", 18.0f, true, {1.0f, 0.95f, 0.75f, 1.0f});
        text.wrap = true;
        line.Add<ObjectiveView>().line = text;
    });
}

HudLayout::TemplatePtr HudLayout::PauseButton(std::function<void()> pause) {
    return LayoutBuilder::Make("PauseButton", [pause](GameObject& root) {
        LayoutBuilder(root, Placement::Pinned({56.0f, 56.0f}, {-10.0f, -10.0f}, Placement::TopRight))
            .AddLabelledButton(HudSprites::Button, "II", 26.0f, LayoutBuilder::DarkLabel)
            .AddListener(pause);
    });
}

HudLayout::TemplatePtr HudLayout::MapButton(std::function<void()> open) {
    return LayoutBuilder::Make("MapButton", [open](GameObject& root) {
        // The pause button ends 10 + 56 = 66 units below the top, so 76 leaves a gap of 10. Moving
        // or resizing that button means changing this offset too.
        LayoutBuilder(root, Placement::Pinned({56.0f, 56.0f}, {-10.0f, -76.0f}, Placement::TopRight))
            .AddLabelledButton(HudSprites::Button, "MAP", 20.0f, LayoutBuilder::DarkLabel)
            .AddListener(open);
    });
}

HudLayout::TemplatePtr HudLayout::GoalArrow() {
    return LayoutBuilder::Make("GoalArrow", [](GameObject& root) {
        const LayoutBuilder area(root, Placement::Fill());
        auto& view = area.Add<GoalArrowView>();
        // Arrow and label take their sizes from GoalArrowView's constants, so a change there
        // reaches both the view and this layout.
        view.arrow =
            area.Child("Pointer", Placement::At({GoalArrowView::ArrowLength, GoalArrowView::ArrowWidth}))
                .AddImage(HudSprites::GoalArrow);
        const LayoutBuilder label =
            area.Child("Distance", Placement::At({GoalArrowView::LabelWidth, GoalArrowView::LabelHeight}));
        view.labelBack = label.AddImage(HudSprites::BarBack, {0.05f, 0.05f, 0.05f, 0.7f});
        // The text is a child of the label's back, so it moves along with it.
        view.label =
            label.Child("Text", Placement::Fill()).AddText("", 22.0f, true, {1.0f, 0.9f, 0.5f, 1.0f});
    });
}

HudLayout::TemplatePtr HudLayout::DefeatNotice() {
    return LayoutBuilder::Make("DefeatNotice", [](GameObject& root) {
        // Above the creature's bar: nearer the top on a landscape window.
        const LayoutBuilder area(
            ShapeArranger::Add(root, Placement::At({480.0f, 96.0f}, {0.0f, -190.0f}, Placement::Top),
                               Placement::At({480.0f, 96.0f}, {0.0f, -150.0f}, Placement::Top)));
        const LayoutBuilder notice = area.Child("Notice", Placement::Fill());
        notice.AddImage(HudSprites::Panel, {0.35f, 0.05f, 0.05f, 0.85f});
        notice.Child("Title", Placement::Pinned({460.0f, 44.0f}, {0.0f, -8.0f}, Placement::Top))
            .AddText("Defeated", 34.0f, true, {1.0f, 0.8f, 0.7f, 1.0f});
        notice.Child("Line", Placement::Pinned({460.0f, 30.0f}, {0.0f, 10.0f}, Placement::Bottom))
            .AddText("Back at the firecamp: stand by it to heal", 20.0f);
        // The view sits on the outer area and is given the inner notice, so switching the notice
        // off doesn't switch off the view's own object.
        area.Add<DefeatView>().root = notice.Object();
    });
}

HudLayout::TemplatePtr HudLayout::GateOpenLabel() {
    return LayoutBuilder::Make("GateOpenLabel", [](GameObject& root) {
        const LayoutBuilder label(root, Placement::Pinned({500.0f, 60.0f}, {0.0f, -70.0f}, Placement::Top));
        Text& text = label.AddText("A GATE HAS OPENED", 36.0f, true, {1.0f, 0.9f, 0.45f, 1.0f});
        // Starts hidden by disabling the text alone; the object stays active, so the view on it
        // can still run and show the text.
        text.enabled = false;
        label.Add<GateOpenView>().text = text;
    });
}

}  // namespace Codebase::UI
