#include "Codebase/UI/StatRewardLayout.h"

#include <vector>

#include "Codebase/UI/ClearOfFight.h"
#include "Codebase/UI/StatRewardContainer.h"
#include "Codebase/UI/StatRewardView.h"

namespace Codebase::UI {

using Engine::Scene::GameObject;
using Engine::Scene::Vector2;

namespace {

constexpr float LineHeight = 40.0f;
// Lines a spot holds: a kill grants two or three rewards, and a quick second kill a few more.
constexpr int StackLines = 4;
// A line rises in from below its place and out above it, and its glide toward its place carries
// it further than the rise alone: the spot holds that much more above and below the stack.
constexpr float RoomAbove = 1.75f * LineHeight;
constexpr float RoomBelow = 1.75f * LineHeight;
constexpr float SpotHeight = RoomAbove + LineHeight * static_cast<float>(StackLines) + RoomBelow;

// A spot `width` wide and as tall as the stack's room, with its own `point` at `position` from the
// screen's same point.
Placement Spot(float width, Vector2 position, Vector2 point) {
    return Placement::Pinned({width, SpotHeight}, position, point);
}

// The band across its parent's width, as tall as one line, whose middle is where the oldest line rests.
Placement Across(float fromTop) {
    Placement p;
    p.anchorMin = {0.0f, 1.0f};
    p.anchorMax = {1.0f, 1.0f};
    p.pivot = Placement::Top;
    p.sizeDelta = {0.0f, LineHeight};
    p.position = {0.0f, -fromTop};
    return p;
}

}  // namespace

LayoutBuilder::TemplatePtr StatRewardLayout::Line() {
    return LayoutBuilder::Make("StatRewardLine", [](GameObject& root) {
        // As wide as the stack's spot, so a line stays inside a narrow one at the side.
        Placement across = Across(0.0f);
        across.anchorMin.y = across.anchorMax.y = 0.5f;
        across.pivot = Vector2(0.5f);
        const LayoutBuilder line(root, across);
        Engine::UI::Text& label = line.AddText("", 28.0f, true);
        line.Add<StatRewardView>().text = label;
    });
}

LayoutBuilder::TemplatePtr StatRewardLayout::Container(LayoutBuilder::TemplatePtr line) {
    return LayoutBuilder::Make("StatRewards", [line](GameObject& root) {
        // Spots that hold the whole stack, kept clear of the fight. First below the creature,
        // clear of the weapon popup in the top band, with the oldest line 620 units below the
        // top and younger ones stacking downward; then narrower ones at the sides. On a
        // landscape window beside the creature, inside the ad offer's edge spots and above the
        // joystick's resting place.
        const std::vector<Placement> spots = {
            Spot(420.0f, {0.0f, -530.0f}, Placement::Top),
            Spot(200.0f, {10.0f, -530.0f}, Placement::TopLeft),
            Spot(200.0f, {-10.0f, -530.0f}, Placement::TopRight),
            Spot(200.0f, {10.0f, -360.0f}, Placement::TopLeft),
            Spot(200.0f, {-10.0f, -360.0f}, Placement::TopRight),
        };
        const std::vector<Placement> landscapeSpots = {
            Spot(210.0f, {-170.0f, -110.0f}, Placement::TopRight),
            Spot(210.0f, {200.0f, -110.0f}, Placement::TopLeft),
            Spot(200.0f, {-10.0f, -140.0f}, Placement::TopRight),
        };
        const LayoutBuilder area(root, spots.front());
        const LayoutBuilder stack = area.Child("Lines", Across(RoomAbove));
        stack.Object().SetActive(false);
        auto& container = area.Add<StatRewardContainer>();
        container.template_ = line;
        container.verticalSpacing = -LineHeight;
        container.stack = stack.Object();
        auto& clear = area.Add<ClearOfFight>();
        clear.root = stack.Object();
        clear.spots = spots;
        clear.landscapeSpots = landscapeSpots;
    });
}

}  // namespace Codebase::UI
