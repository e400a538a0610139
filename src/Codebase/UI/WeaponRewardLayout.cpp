#include "Codebase/UI/WeaponRewardLayout.h"

#include <vector>

#include "Codebase/UI/ClearOfFight.h"
#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/Inventory/InventoryItemView.h"
#include "Codebase/UI/Inventory/ItemCardLayout.h"
#include "Codebase/UI/ShapeArranger.h"
#include "Codebase/UI/WeaponRewardView.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/CanvasGroup.h"

namespace Codebase::UI {

using Engine::UI::Text;

LayoutBuilder::TemplatePtr WeaponRewardLayout::Popup() {
    return LayoutBuilder::Make("WeaponRewardPopup", [](Engine::Scene::GameObject& root) {
        const LayoutBuilder area(root, Placement::Fill());
        // The popup keeps to the band above the creature and its bar (which stand in the middle
        // of the screen) and darkens nothing: the fight stays in view. Pointers pass through it
        // to the joystick; only the button takes clicks.
        // Its band at the top, or, while an enemy within the creature's reach stands under it,
        // the band below the creature instead.
        const Engine::Scene::Vector2 band{540.0f, 340.0f};
        const std::vector<Placement> spots = {Placement::Pinned(band, {0.0f, 0.0f}, Placement::Top),
                                              Placement::Pinned(band, {0.0f, -560.0f}, Placement::Top)};
        // On a landscape window the band is narrower, at the left or the right of the creature,
        // its card about level with it.
        const Engine::Scene::Vector2 sideBand{400.0f, 340.0f};
        const std::vector<Placement> landscapeSpots = {
            Placement::Pinned(sideBand, {10.0f, 0.0f}, Placement::TopLeft),
            Placement::Pinned(sideBand, {-10.0f, 0.0f}, Placement::TopRight)};
        const LayoutBuilder visible = area.Child("Popup", spots.front());
        auto& group = visible.Add<Engine::UI::CanvasGroup>();
        const auto top = Placement::Top;

        const LayoutBuilder rays =
            visible.Child("Rays", Placement::At({176.0f, 176.0f}, {0.0f, -306.0f}, top));
        rays.AddImage(HudSprites::Rays, {1.0f, 0.9f, 0.55f, 0.6f});

        auto& card = root.GetScene().InstantiateAs<Inventory::InventoryItemView>(
            *Inventory::ItemCardLayout::Card(120.0f, true), &visible.Object().GetTransform());
        LayoutBuilder(card.GetGameObject()).Place(Placement::At({120.0f, 120.0f}, {0.0f, -306.0f}, top));

        // The heading rests above the card and rises from there; the damage line follows it. All
        // of it stays below a two-line objective at the largest UI scale.
        // Both as wide as the band, inside it on a landscape window too.
        const auto across = [&visible, top](const char* name, float height, float y) {
            const Placement portrait = Placement::At({500.0f, height}, {0.0f, y}, top);
            const LayoutBuilder field = visible.Child(name, portrait);
            ShapeArranger::Add(field.Object(), portrait, Placement::At({400.0f, height}, {0.0f, y}, top));
            return field;
        };
        Text& heading = across("Heading", 50.0f, -166.0f).AddText("", 34.0f, true, {1.0f, 0.85f, 0.3f, 1.0f});
        Text& line = across("DamageLine", 34.0f, -226.0f).AddText("", 24.0f);
        // The weapon's name beside the card, across from the OK button.
        const Placement namePlace = Placement::At({160.0f, 60.0f}, {-150.0f, -306.0f}, top);
        const LayoutBuilder nameField = visible.Child("Name", namePlace);
        ShapeArranger::Add(nameField.Object(), namePlace,
                           Placement::At({140.0f, 60.0f}, {-135.0f, -306.0f}, top));
        Text& name = nameField.AddText("", 22.0f, true);
        name.wrap = true;

        const Placement okPlace = Placement::At({110.0f, 48.0f}, {150.0f, -306.0f}, top);
        const LayoutBuilder ok = visible.Child("OK", okPlace);
        ShapeArranger::Add(ok.Object(), okPlace, Placement::At({110.0f, 48.0f}, {140.0f, -306.0f}, top));
        auto& button = ok.AddLabelledButton(HudSprites::Button, "OK", 26.0f, LayoutBuilder::DarkLabel);

        auto& popup = area.Add<WeaponRewardView>();
        popup.root = visible.Object();
        popup.view = card;
        popup.rays = rays.Object().GetTransform();
        popup.levelUpText = heading;
        popup.damageText = line;
        popup.canvasGroup = group;
        popup.nameText = name;
        button.AddListener(Calls(popup, &WeaponRewardView::Close));
        auto& clear = visible.Add<ClearOfFight>();
        clear.root = visible.Object();
        clear.spots = spots;
        clear.landscapeSpots = landscapeSpots;
    });
}

}  // namespace Codebase::UI
