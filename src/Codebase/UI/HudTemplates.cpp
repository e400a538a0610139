#include "Codebase/UI/HudTemplates.h"

#include <string>

#include "Codebase/Integrations/Ads/AdView.h"
#include "Codebase/Player/Input/Joystick.h"
#include "Codebase/UI/DynamicWorldCanvas.h"
#include "Codebase/UI/GateOpenView.h"
#include "Codebase/UI/HealthBar.h"
#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/SpawnerView.h"
#include "Codebase/UI/StatRewardContainer.h"
#include "Codebase/UI/StatRewardView.h"
#include "Codebase/UI/UnitDamageView.h"
#include "Codebase/UI/UnitDamageViewSystem.h"
#include "Codebase/UI/WeaponRewardCard.h"
#include "Codebase/UI/WeaponRewardView.h"
#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Codebase::UI {

using Engine::Scene::GameObject;
using Engine::Scene::Template;
using Engine::Scene::Vector2;
using Engine::Scene::Vector4;
using Engine::UI::Image;
using Engine::UI::RectTransform;
using Engine::UI::Text;

namespace {

const Vector4 White{1.0f, 1.0f, 1.0f, 1.0f};
const Vector4 Shade{0.0f, 0.0f, 0.0f, 0.6f};

HudTemplates::TemplatePtr Make(std::string name, Template::Builder build) {
    return std::make_shared<const Template>(std::move(name), std::move(build));
}

// Anchors first, then size, then position: changing anchors keeps the anchored position.
RectTransform& Place(GameObject& obj, Vector2 size, Vector2 position = Vector2(0.0f),
                     Vector2 anchor = Vector2(0.5f), Vector2 pivot = Vector2(0.5f)) {
    auto* rect = obj.GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &obj.AddComponent<RectTransform>();
    }
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return *rect;
}

// Fills the parent's rectangle, inset by `inset` on every side.
RectTransform& Stretch(GameObject& obj, float inset = 0.0f) {
    auto* rect = obj.GetComponent<RectTransform>();
    if (rect == nullptr) {
        rect = &obj.AddComponent<RectTransform>();
    }
    rect->SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rect->SetPivot(Vector2(0.5f));
    rect->SetSizeDelta(Vector2(-2.0f * inset));
    rect->SetAnchoredPosition(Vector2(0.0f));
    return *rect;
}

GameObject& Child(GameObject& parent, std::string name) {
    return parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
}

Image& AddImage(GameObject& obj, std::string sprite, Vector4 color = White) {
    auto& image = obj.AddComponent<Image>();
    image.sprite = std::move(sprite);
    image.color = color;
    return image;
}

Text& AddText(GameObject& obj, std::string words, float fontSize, bool bold = false, Vector4 color = White) {
    auto& label = obj.AddComponent<Text>();
    label.text = std::move(words);
    label.fontSize = fontSize;
    label.bold = bold;
    label.color = color;
    label.alignment = Text::Alignment::Center;
    return label;
}

void BuildScreenCanvas(GameObject& root, int sortingOrder) {
    auto& canvas = root.AddComponent<Engine::UI::Canvas>();
    canvas.sortingOrder = sortingOrder;
}

}  // namespace

HudTemplates::TemplatePtr HudTemplates::ScreenCanvas(int sortingOrder) {
    return Make("ScreenCanvas", [sortingOrder](GameObject& root) { BuildScreenCanvas(root, sortingOrder); });
}

HudTemplates::TemplatePtr HudTemplates::WorldOverlay(TemplatePtr rewardText) {
    return Make("WorldOverlay", [rewardText](GameObject& root) {
        BuildScreenCanvas(root, 0);
        auto& overlay = root.AddComponent<DynamicWorldCanvas>();
        overlay.template_ = rewardText;
        overlay.canvasRect = root.GetComponent<RectTransform>();
    });
}

HudTemplates::TemplatePtr HudTemplates::DamageNumbers(TemplatePtr number) {
    return Make("DamageNumbers",
                [number](GameObject& root) { root.AddComponent<UnitDamageViewSystem>().template_ = number; });
}

HudTemplates::TemplatePtr HudTemplates::HealthBar(bool forPlayer) {
    const Vector4 fillColour =
        forPlayer ? Vector4(0.35f, 0.85f, 0.3f, 1.0f) : Vector4(0.9f, 0.25f, 0.2f, 1.0f);
    return Make(forPlayer ? "PlayerHealthBar" : "EnemyHealthBar", [fillColour](GameObject& root) {
        Place(root, {120.0f, 16.0f});
        GameObject& back = Child(root, "Back");
        Stretch(back);
        AddImage(back, HudSprites::BarBack, {0.1f, 0.1f, 0.1f, 0.85f});
        GameObject& fill = Child(root, "Fill");
        Stretch(fill, 2.0f);
        Image& fillImage = AddImage(fill, HudSprites::BarFill, fillColour);
        GameObject& value = Child(root, "Value");
        Stretch(value);
        Text& number = AddText(value, "", 13.0f, true);
        // Lines of inline icons: resists just above the bar, drops above them.
        GameObject& resistLine = Child(root, "Resists");
        Place(resistLine, {160.0f, 20.0f}, {0.0f, 2.0f}, {0.5f, 1.0f}, {0.5f, 0.0f});
        Text& resistText = AddText(resistLine, "", 16.0f);
        GameObject& dropLine = Child(root, "Drops");
        Place(dropLine, {160.0f, 20.0f}, {0.0f, 24.0f}, {0.5f, 1.0f}, {0.5f, 0.0f});
        Text& dropText = AddText(dropLine, "", 16.0f);

        auto& bar = root.AddComponent<UI::HealthBar>();
        bar.progress = fillImage;
        bar.text = number;
        bar.drops = dropText;
        bar.resists = resistText;
    });
}

HudTemplates::TemplatePtr HudTemplates::DamageNumber() {
    return Make("DamageNumber", [](GameObject& root) {
        Place(root, {220.0f, 36.0f});
        auto& group = root.AddComponent<Engine::UI::CanvasGroup>();
        Text& label = AddText(root, "", 28.0f, true);
        auto& view = root.AddComponent<UnitDamageView>();
        view.canvasGroup = group;
        view.field = label;
        view.playerColor = {1.0f, 0.35f, 0.3f, 1.0f};
        view.inefficientColor = {0.62f, 0.62f, 0.62f, 1.0f};
    });
}

HudTemplates::TemplatePtr HudTemplates::StatRewardLine() {
    return Make("StatRewardLine", [](GameObject& root) {
        Place(root, {420.0f, 48.0f});
        Text& label = AddText(root, "", 32.0f, true);
        root.AddComponent<StatRewardView>().text = label;
    });
}

HudTemplates::TemplatePtr HudTemplates::StatRewardContainer(TemplatePtr line) {
    return Make("StatRewards", [line](GameObject& root) {
        // The oldest line sits 260 units below the top; younger ones stack upward from there.
        Place(root, {420.0f, 48.0f}, {0.0f, -260.0f}, {0.5f, 1.0f});
        root.AddComponent<UI::StatRewardContainer>().template_ = line;
    });
}

HudTemplates::TemplatePtr HudTemplates::WeaponRewardPopup() {
    return Make("WeaponRewardPopup", [](GameObject& root) {
        Stretch(root);
        GameObject& visible = Child(root, "Popup");
        Stretch(visible);
        auto& group = visible.AddComponent<Engine::UI::CanvasGroup>();
        // A shade only: pointers pass through to the joystick; only the button takes clicks.
        GameObject& shade = Child(visible, "Shade");
        Stretch(shade);
        AddImage(shade, "", {0.0f, 0.0f, 0.0f, 0.45f});

        GameObject& rays = Child(visible, "Rays");
        Place(rays, {440.0f, 440.0f}, {0.0f, 20.0f});
        AddImage(rays, HudSprites::Rays, {1.0f, 0.9f, 0.55f, 0.7f});

        GameObject& cardObject = Child(visible, "Card");
        Place(cardObject, {300.0f, 380.0f}, {0.0f, 20.0f});
        Image& frame = AddImage(cardObject, HudSprites::Panel);
        GameObject& inner = Child(cardObject, "Inner");
        Stretch(inner, 6.0f);
        AddImage(inner, HudSprites::Panel, {0.12f, 0.12f, 0.16f, 0.95f});
        GameObject& iconObject = Child(cardObject, "Icon");
        Place(iconObject, {160.0f, 160.0f}, {0.0f, 70.0f});
        Image& icon = AddImage(iconObject, "");
        GameObject& nameObject = Child(cardObject, "Name");
        Place(nameObject, {280.0f, 40.0f}, {0.0f, -40.0f});
        Text& name = AddText(nameObject, "", 30.0f, true);
        GameObject& rarityObject = Child(cardObject, "Rarity");
        Place(rarityObject, {280.0f, 30.0f}, {0.0f, -80.0f});
        Text& rarity = AddText(rarityObject, "", 22.0f);
        GameObject& damageObject = Child(cardObject, "Damage");
        Place(damageObject, {280.0f, 34.0f}, {0.0f, -130.0f});
        Text& damage = AddText(damageObject, "", 26.0f, true);
        auto& card = cardObject.AddComponent<WeaponRewardCard>();
        card.icon = icon;
        card.rarityFrame = frame;
        card.nameField = name;
        card.rarityField = rarity;
        card.damageField = damage;

        // The heading rests above the card and rises from there; the damage line follows it.
        GameObject& headingObject = Child(visible, "Heading");
        Place(headingObject, {500.0f, 56.0f}, {0.0f, 270.0f});
        Text& heading = AddText(headingObject, "", 40.0f, true, {1.0f, 0.85f, 0.3f, 1.0f});
        GameObject& lineObject = Child(visible, "DamageLine");
        Place(lineObject, {500.0f, 40.0f}, {0.0f, 210.0f});
        Text& line = AddText(lineObject, "", 28.0f);

        GameObject& buttonObject = Child(visible, "OK");
        Place(buttonObject, {180.0f, 60.0f}, {0.0f, -250.0f});
        AddImage(buttonObject, HudSprites::Button);
        auto& button = buttonObject.AddComponent<Engine::UI::Button>();
        GameObject& buttonLabel = Child(buttonObject, "Label");
        Stretch(buttonLabel);
        AddText(buttonLabel, "OK", 30.0f, true);

        auto& popup = root.AddComponent<WeaponRewardView>();
        popup.root = visible;
        popup.view = card;
        popup.rays = rays.GetTransform();
        popup.levelUpText = heading;
        popup.damageText = line;
        popup.canvasGroup = group;
        Engine::Scene::Ref<WeaponRewardView> handle(popup);
        button.AddListener([handle] {
            if (WeaponRewardView* shown = handle.Get()) {
                shown->Close();
            }
        });
    });
}

HudTemplates::TemplatePtr HudTemplates::SpawnerView() {
    return Make("SpawnerView", [](GameObject& root) {
        Place(root, {150.0f, 62.0f});
        GameObject& panel = Child(root, "Panel");
        Stretch(panel);
        AddImage(panel, HudSprites::Panel, Shade);
        GameObject& titleObject = Child(panel, "Title");
        Place(titleObject, {140.0f, 20.0f}, {0.0f, -4.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
        Text& title = AddText(titleObject, "", 15.0f);
        GameObject& secondsObject = Child(panel, "Cooldown");
        Place(secondsObject, {140.0f, 24.0f}, {0.0f, 0.0f});
        Text& seconds = AddText(secondsObject, "", 22.0f, true);
        GameObject& back = Child(panel, "Back");
        Place(back, {130.0f, 8.0f}, {0.0f, 7.0f}, {0.5f, 0.0f}, {0.5f, 0.0f});
        AddImage(back, HudSprites::BarBack, {0.1f, 0.1f, 0.1f, 0.85f});
        GameObject& fill = Child(back, "Fill");
        Stretch(fill, 1.0f);
        Image& progress = AddImage(fill, HudSprites::BarFill, {1.0f, 0.75f, 0.2f, 1.0f});
        // Hidden until the spawner's group is dead and the countdown runs.
        panel.SetActive(false);

        auto& view = root.AddComponent<UI::SpawnerView>();
        view.root = panel;
        view.titleField = title;
        view.cooldownField = seconds;
        view.progress = progress;
    });
}

HudTemplates::TemplatePtr HudTemplates::GateOpenLabel() {
    return Make("GateOpenLabel", [](GameObject& root) {
        Place(root, {500.0f, 60.0f}, {0.0f, -70.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
        Text& label = AddText(root, "A GATE HAS OPENED", 36.0f, true, {1.0f, 0.9f, 0.45f, 1.0f});
        label.enabled = false;
        root.AddComponent<GateOpenView>().text = label;
    });
}

HudTemplates::TemplatePtr HudTemplates::AdOffer() {
    return Make("AdOffer", [](GameObject& root) {
        Place(root, {150.0f, 170.0f}, {-90.0f, 140.0f}, {1.0f, 0.5f});
        GameObject& offer = Child(root, "Button");
        Stretch(offer);
        AddImage(offer, HudSprites::Button, {1.0f, 0.8f, 0.35f, 1.0f});
        auto& button = offer.AddComponent<Engine::UI::Button>();
        GameObject& heading = Child(offer, "Heading");
        Place(heading, {140.0f, 26.0f}, {0.0f, -8.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
        AddText(heading, "Watch ad", 20.0f, true, {0.2f, 0.1f, 0.0f, 1.0f});
        GameObject& iconObject = Child(offer, "Icon");
        Place(iconObject, {56.0f, 56.0f}, {-30.0f, 12.0f});
        Image& icon = AddImage(iconObject, "");
        GameObject& valueObject = Child(offer, "Value");
        Place(valueObject, {80.0f, 40.0f}, {32.0f, 12.0f});
        Text& value = AddText(valueObject, "", 32.0f, true);
        value.alignment = Text::Alignment::Left;
        GameObject& back = Child(offer, "TimerBack");
        Place(back, {130.0f, 30.0f}, {0.0f, 10.0f}, {0.5f, 0.0f}, {0.5f, 0.0f});
        AddImage(back, HudSprites::BarBack, {0.1f, 0.1f, 0.1f, 0.85f});
        GameObject& fill = Child(back, "Fill");
        Stretch(fill, 2.0f);
        Image& timer = AddImage(fill, HudSprites::BarFill, {0.35f, 0.8f, 1.0f, 1.0f});
        GameObject& secondsObject = Child(back, "Seconds");
        Stretch(secondsObject);
        Text& seconds = AddText(secondsObject, "", 20.0f, true);
        offer.SetActive(false);

        auto& view = root.AddComponent<Integrations::Ads::AdView>();
        view.root = offer;
        view.value = value;
        view.timer = timer;
        view.timerText = seconds;
        view.icon = icon;
        view.button = button;
    });
}

HudTemplates::TemplatePtr HudTemplates::Joystick() {
    return Make("Joystick", [](GameObject& root) {
        // The whole screen takes presses, so the pad can jump under any finger.
        Stretch(root);
        GameObject& pad = Child(root, "Pad");
        RectTransform& padRect = Place(pad, {200.0f, 200.0f}, {0.0f, -300.0f});
        AddImage(pad, HudSprites::JoystickPad, {1.0f, 1.0f, 1.0f, 0.55f});
        GameObject& knob = Child(pad, "Knob");
        RectTransform& knobRect = Place(knob, {90.0f, 90.0f});
        AddImage(knob, HudSprites::JoystickKnob, {1.0f, 1.0f, 1.0f, 0.9f});
        auto& joystick = root.AddComponent<Player::Input::Joystick>();
        joystick.pad = padRect;
        joystick.stick = knobRect;
    });
}

}  // namespace Codebase::UI
