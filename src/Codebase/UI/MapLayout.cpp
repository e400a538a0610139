#include "Codebase/UI/MapLayout.h"

#include <algorithm>
#include <utility>

#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/MapScreen.h"

namespace Codebase::UI {

using Engine::Scene::Vector2;
using Engine::Scene::Vector4;

namespace {

constexpr Vector4 Gold{1.0f, 0.85f, 0.3f, 1.0f};
// Thin shapes get at least this much width on the map, world units, so a gate or a rock reads.
constexpr float ThinnestMark = 1.6f;

// A box of the level under `drawing`, whose centre is the world rectangle's centre: world X
// along the drawing's x, world Z along its y (the screen turns the drawing as the camera looks).
Engine::UI::Image& AddBox(const LayoutBuilder& drawing, const char* name, const LevelMap::Box& box,
                          Vector2 centre, Vector4 color, float thinnest = 0.0f) {
    const LayoutBuilder mark =
        drawing.Child(name, Placement::At(glm::max(box.Size, Vector2(thinnest)), box.Center - centre));
    // A turn of +Z toward +X is clockwise in the drawing.
    mark.Object().GetTransform().SetLocalRotation(Engine::Scene::EulerDegrees(0.0f, 0.0f, -box.YawDegrees));
    return mark.AddImage("", color);
}

// One line of the key: a mark and what it means.
void AddKeyLine(const LayoutBuilder& key, const char* sprite, Vector4 color, Vector2 markSize,
                const char* words, Vector2 at) {
    const LayoutBuilder line = key.Child(words, Placement::FromTop({240.0f, 34.0f}, at.x, at.y));
    line.Child("Mark", Placement::At(markSize, {17.0f, 0.0f}, Placement::Left)).AddImage(sprite, color);
    line.Child("Words", Placement::Pinned({196.0f, 34.0f}, {0.0f, 0.0f}, Placement::Right))
        .AddLeftText(words, 24.0f);
}

}  // namespace

LayoutBuilder::TemplatePtr MapLayout::Screen(LevelMap map) {
    return LayoutBuilder::Make("MapScreen", [map = std::move(map)](Engine::Scene::GameObject& root) {
        const LayoutBuilder area(root, Placement::Fill());
        auto& screen = area.Add<MapScreen>();
        const LayoutBuilder shown = area.Child("Map", Placement::Fill());
        // The backdrop hides the frozen world and stops every pointer.
        shown.Child("Backdrop", Placement::Fill()).AddImage("", {0.04f, 0.05f, 0.06f, 0.97f}).raycastTarget =
            true;
        shown.Child("Title", Placement::Pinned({300.0f, 56.0f}, {0.0f, -12.0f}, Placement::Top))
            .AddText("MAP", 38.0f, true, Gold);
        shown.Child("Close", Placement::Pinned({56.0f, 56.0f}, {-10.0f, -10.0f}, Placement::TopRight))
            .AddLabelledButton(HudSprites::Button, "X", 26.0f, LayoutBuilder::DarkLabel)
            .AddListener(Calls(screen, &MapScreen::Close));

        // The drawing in world units, scaled to the frame by the screen.
        const LayoutBuilder frame = shown.Child("Frame", Placement::Fill());
        screen.worldMin = map.Min();
        screen.worldMax = map.Max();
        const Vector2 centre = 0.5f * (screen.worldMin + screen.worldMax);
        const LayoutBuilder drawing =
            frame.Child("Drawing", Placement::At(glm::max(screen.worldMax - screen.worldMin, Vector2(1.0f))));
        for (const LevelMap::Box& box : map.Areas) {
            AddBox(drawing, "Area", box, centre, box.Color);
        }
        for (const LevelMap::Box& box : map.Obstacles) {
            AddBox(drawing, "Obstacle", box, centre, Vector4(Engine::Scene::Vector3(box.Color) * 0.6f, 1.0f),
                   ThinnestMark * 0.5f);
        }
        for (const LevelMap::Box& box : map.Walls) {
            AddBox(drawing, "Wall", box, centre, {0.88f, 0.85f, 0.78f, 1.0f});
        }
        for (const LevelMap::Gate& gate : map.Gates) {
            screen.gates.push_back({gate.Name, AddBox(drawing, "Gate", gate.Shape, centre,
                                                      MapScreen::ClosedGate, ThinnestMark)});
        }
        // The marks keep their size whatever the drawing's scale.
        screen.firecamp = frame.Child("Firecamp", Placement::At({30.0f, 30.0f})).Rect();
        screen.firecamp->GetGameObject().AddComponent<Engine::UI::Image>().sprite = HudSprites::MapFirecamp;
        const LayoutBuilder goal = frame.Child("Goal", Placement::At({36.0f, 36.0f}));
        goal.AddImage(HudSprites::MapGoal);
        screen.goal = goal.Rect();
        screen.goalName =
            goal.Child("Name", Placement::At({260.0f, 30.0f}, {0.0f, -MapScreen::GoalNameOffset}))
                .AddText("", 24.0f, true, Gold);
        const LayoutBuilder creature = frame.Child("Creature", Placement::At({28.0f, 28.0f}));
        creature.AddImage(HudSprites::MapCreature);
        screen.creature = creature.Rect();
        screen.frame = frame.Rect();
        screen.drawing = drawing.Rect();

        const LayoutBuilder key = shown.Child("Key", Placement::At(KeySize));
        key.AddImage(HudSprites::Panel, {0.12f, 0.12f, 0.15f, 0.95f});
        Engine::UI::Text& objective =
            key.Child("Objective", Placement::FromTop({KeySize.x - 24.0f, 60.0f}, 12.0f, 8.0f))
                .AddLeftText("", 24.0f, true, {1.0f, 0.95f, 0.75f, 1.0f});
        objective.wrap = true;
        screen.objective = objective;
        AddKeyLine(key, HudSprites::MapCreature, LayoutBuilder::White, {24.0f, 24.0f}, "You", {16.0f, 74.0f});
        AddKeyLine(key, HudSprites::MapGoal, LayoutBuilder::White, {30.0f, 30.0f}, "Goal", {16.0f, 110.0f});
        AddKeyLine(key, HudSprites::MapFirecamp, LayoutBuilder::White, {26.0f, 26.0f}, "Firecamp",
                   {16.0f, 146.0f});
        AddKeyLine(key, "", MapScreen::ClosedGate, {30.0f, 10.0f}, "Gate closed", {270.0f, 74.0f});
        AddKeyLine(key, "", MapScreen::OpenGate, {30.0f, 10.0f}, "Gate open", {270.0f, 110.0f});
        AddKeyLine(key, "", {0.88f, 0.85f, 0.78f, 1.0f}, {30.0f, 10.0f}, "Wall", {270.0f, 146.0f});
        screen.key = key.Rect();
        screen.root = shown.Object();
    });
}

}  // namespace Codebase::UI
