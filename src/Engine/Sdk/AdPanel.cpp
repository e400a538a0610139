/*
 * Builds the ad screen from UI objects under one canvas and drives the network from the scene's
 * frame callbacks. Update passes the frame's real time to the network's Tick; LateUpdate then
 * reads Showing() and makes the objects match it, so the panel keeps no ad state of its own. The
 * buttons only call ClickAd and CloseAd, and the screen follows at a later LateUpdate. Panel and
 * network point at each other, so the one that goes first has to detach from the other; OnDestroy
 * does this for the panel.
 */
#include "Engine/Sdk/AdPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Engine/Scene/Scene.h"
#include "Engine/Scene/Time.h"
#include "Engine/Sdk/AdNetworkSettings.h"
#include "Engine/Sdk/LocalAdNetwork.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Engine::Sdk {
namespace {

using Scene::GameObject;
using Scene::Vector2;
using Scene::Vector4;

GameObject& Child(GameObject& parent, std::string name) {
    return parent.GetScene().CreateObject(std::move(name), &parent.GetTransform());
}

// Anchored at `anchor` of the parent, at `position` from it.
void Place(GameObject& obj, Vector2 size, Vector2 position, Vector2 anchor = Vector2(0.5f)) {
    auto& rect = obj.AddComponent<UI::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(Vector2(0.5f));
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
}

// The anchors sit at opposite corners of the parent, and the size delta is added to the span
// between them, so zero makes the object exactly as large as its parent.
void Stretch(GameObject& obj) {
    auto& rect = obj.AddComponent<UI::RectTransform>();
    rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
    rect.SetSizeDelta(Vector2(0.0f));
}

UI::Image& Fill(GameObject& obj, Vector4 color) {
    auto& image = obj.AddComponent<UI::Image>();
    image.color = color;
    return image;
}

UI::Text& Label(GameObject& obj, std::string words, float size, bool bold, Vector4 color = Vector4(1.0f)) {
    auto& text = obj.AddComponent<UI::Text>();
    text.text = std::move(words);
    text.fontSize = size;
    text.bold = bold;
    text.color = color;
    return text;
}

// A coloured button with a centred label; returns the label.
UI::Text& AddButton(GameObject& parent, std::string name, Vector2 size, Vector2 position, Vector2 anchor,
                    Vector4 color, std::string words, std::function<void()> onClick) {
    GameObject& obj = Child(parent, std::move(name));
    Place(obj, size, position, anchor);
    Fill(obj, color);
    obj.AddComponent<UI::Button>().AddListener(std::move(onClick));
    GameObject& label = Child(obj, "Label");
    Stretch(label);
    return Label(label, std::move(words), 24.0f, true);
}

}  // namespace

AdPanel& AdPanel::Create(Scene::Scene& scene, LocalAdNetwork& network) {
    GameObject& obj = scene.CreateObject("AdNetwork");
    obj.AddComponent<UI::Canvas>().sortingOrder = SortingOrder;
    auto& panel = obj.AddComponent<AdPanel>();
    panel.network = &network;

    GameObject& visible = Child(obj, "AdPanel");
    Stretch(visible);
    // Opaque and a pointer target: nothing of the game below can be seen or touched.
    Fill(visible, Vector4(0.03f, 0.03f, 0.06f, 1.0f)).raycastTarget = true;

    GameObject& header = Child(visible, "Header");
    // The offset runs down from the top edge: with a height of 40 and a centred pivot, the header
    // covers 40 to 80 below it.
    Place(header, {500.0f, 40.0f}, {0.0f, -60.0f}, {0.5f, 1.0f});
    Label(header, "Ad - " + network.Settings().NetworkName, 24.0f, false, {0.75f, 0.75f, 0.8f, 1.0f});

    GameObject& video = Child(visible, "Video");
    Place(video, {480.0f, 300.0f}, {0.0f, 80.0f});
    Fill(video, Vector4(0.16f, 0.22f, 0.42f, 1.0f));
    GameObject& seconds = Child(video, "Countdown");
    Stretch(seconds);
    panel.countdown = Label(seconds, "", 110.0f, true);

    GameObject& statusObject = Child(visible, "Status");
    Place(statusObject, {500.0f, 44.0f}, {0.0f, -120.0f});
    panel.status = Label(statusObject, "", 28.0f, true, {1.0f, 0.85f, 0.3f, 1.0f});

    // The listeners capture a Ref, not a reference, so a click that comes after the panel is gone
    // does nothing. The network is tested separately, since it can go while the panel lives.
    Scene::Ref<AdPanel> self(panel);
    AddButton(visible, "LearnMore", {260.0f, 64.0f}, {0.0f, -230.0f}, Vector2(0.5f), {0.2f, 0.6f, 0.3f, 1.0f},
              "Learn more", [self] {
                  if (self && self->network != nullptr) {
                      self->network->ClickAd();
                  }
              });
    panel.closeLabel = AddButton(visible, "Close", {200.0f, 56.0f}, {-115.0f, -130.0f}, {1.0f, 1.0f},
                                 {0.35f, 0.35f, 0.4f, 1.0f}, "Close", [self] {
                                     if (self && self->network != nullptr) {
                                         self->network->CloseAd();
                                     }
                                 });
    // Only this child is switched on and off. The AdPanel component sits on the outer object, so
    // hiding the ad does not deactivate the object whose Update ticks the network.
    visible.SetActive(false);
    panel.root = visible;
    return panel;
}

void AdPanel::Update() {
    if (network != nullptr) {
        network->Tick(Scene::Time::unscaledDeltaTime);
    }
}

void AdPanel::LateUpdate() {
    // Points into the network's own optional, so it holds for this call only and must not be kept
    // across a Tick or a CloseAd.
    const auto* shown = network != nullptr && network->Showing() ? &*network->Showing() : nullptr;
    if (GameObject* visible = root.Get()) {
        visible->SetActive(shown != nullptr);
    }
    if (shown == nullptr) {
        return;
    }
    // Bounded before it becomes an int, which cannot hold every float (nor NaN).
    const float left =
        shown->Remaining > 0.0f ? std::min(shown->Remaining, AdNetworkSettings::MaxSeconds) : 0.0f;
    // Rounded up, so 29.2 seconds left reads 30 and the last 0.4 still reads 1; 0 appears only
    // when no time is left.
    const std::string seconds = std::to_string(static_cast<int>(std::ceil(left)));
    if (auto* text = countdown.Get()) {
        text->text = shown->Completed ? "Thanks!" : seconds;
    }
    if (auto* text = status.Get()) {
        text->text = shown->Completed ? "Reward earned" : "Reward in " + seconds + " s";
    }
    if (auto* text = closeLabel.Get()) {
        // One button serves both cases with the same listener; the label tells the player whether
        // pressing it gives up the reward.
        text->text = shown->Completed ? "Close" : "Skip";
    }
}

void AdPanel::OnDestroy() {
    // The pointer is null when the network went first, and then there is nobody to tell.
    if (network != nullptr) {
        network->PanelGone();
        network = nullptr;
    }
}

}  // namespace Engine::Sdk
