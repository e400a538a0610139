/*
 * Announces a gained or levelled item in a popup driven by a single countdown. Setup, reached
 * through the item event, fills the texts and the card and sets the timer; LateUpdate counts it
 * down and derives the heading's height and the fade from what is left. A timer below zero means
 * hidden, which is how both running out and Close end the popup. A new item during a running popup
 * replaces the old one and restarts the time.
 */
#include "Codebase/UI/WeaponRewardView.h"

#include <algorithm>
#include <stdexcept>

#include "Codebase/Audio/GameSounds.h"
#include "Codebase/Camera/CameraFollowSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Player/PlayerEvents.h"
#include "Codebase/UI/HudSprites.h"
#include "Codebase/UI/Inventory/InventoryItemView.h"
#include "Codebase/Utilities/DoubleExtensions.h"
#include "Engine/Scene/Time.h"
#include "Engine/UI/RectTransform.h"

namespace Codebase::UI {

using Engine::Scene::Vector2;
using Engine::UI::RectTransform;

namespace {

// Null when the label is unset or gone, or has no RectTransform; callers then skip the move.
RectTransform* RectOf(const Engine::Scene::Ref<Engine::UI::Text>& label) {
    return label ? label->GetGameObject().GetComponent<RectTransform>() : nullptr;
}

}  // namespace

void WeaponRewardView::Awake() {
    Core::World::Set<WeaponRewardView>(this);
    Core::Events::Listen<Player::ItemAnnounced>(*this, &WeaponRewardView::Setup);
    // Taken once, before LateUpdate starts moving the heading, so every popup rises from the same
    // resting place.
    if (const RectTransform* heading = RectOf(levelUpText)) {
        const Vector2 p = heading->AnchoredPosition();
        textStartPos = {p.x, p.y, 0.0f};
    }
}

void WeaponRewardView::Setup(std::shared_ptr<Player::Inventory::ItemModel> item) {
    if (!item || !item->Config) {
        throw std::invalid_argument("the weapon reward popup needs an item with a configuration");
    }
    model = std::move(item);
    if (auto* card = view.Get()) {
        card->Initialize(model);
    }
    timer = Duration;
    if (auto* name = nameText.Get()) {
        name->text = model->Config->Name;
    }
    Audio::GameSounds::Play(Audio::SoundCue::ItemPopup);
    const std::int32_t level = model->Level;
    if (auto* heading = levelUpText.Get()) {
        const std::string badge = std::string("<sprite name=") + HudSprites::LevelUpBadge + ">";
        heading->text = level > 1 ? badge + "LEVEL UP" + badge : "NEW WEAPON";
    }
    auto* line = damageText.Get();
    if (line == nullptr) {
        return;
    }
    // A first-level item has no earlier damage to compare; clearing the line also removes the text
    // of a previous level-up.
    if (level < 2) {
        line->text.clear();
        return;
    }
    // The damage one level down, from a copy: the item keeps its level.
    Player::Inventory::ItemModel before = *model;
    // For an item now at level 3, the copy gives the damage at level 2 and the model itself the
    // damage at level 3.
    before.Level = level - 1;
    line->text = "Damage <color=orange>" + Utilities::DoubleExtensions::Format(before.Damage()) +
                 " </color>> <color=green>" + Utilities::DoubleExtensions::Format(model->Damage());
}

void WeaponRewardView::LateUpdate() {
    Engine::Scene::GameObject* visible = root.Get();
    // The frame in which the timer crosses zero is still drawn below; the visible part is switched
    // off in the next one.
    if (timer < 0.0f) {
        if (visible != nullptr) {
            visible->SetActive(false);
        }
        return;
    }
    if (visible != nullptr) {
        visible->SetActive(true);
    }
    const float dt = Engine::Scene::Time::deltaTime;
    timer -= dt;
    if (auto* r = rays.Get()) {
        r->SetLocalRotation(r->LocalRotation() * glm::angleAxis(glm::radians(dt * RaysDegreesPerSecond),
                                                                Engine::Scene::Vector3(0.0f, 0.0f, 1.0f)));
    }
    // Computed from the resting place and the time left, not added up per frame, so a restart puts
    // the heading back at the bottom. With the default 60 units it has risen 30 at 1.5 seconds
    // left.
    const Vector2 heading{textStartPos.x, textStartPos.y + textFloatDistance * (1.0f - timer / Duration)};
    if (RectTransform* rect = RectOf(levelUpText)) {
        rect->SetAnchoredPosition(heading);
    }
    if (RectTransform* rect = RectOf(damageText)) {
        rect->SetAnchoredPosition(heading + Vector2(0.0f, DamageLineOffset));
    }
    if (auto* group = canvasGroup.Get()) {
        // With a fade start of 0.7, 0.35 seconds left gives an alpha of 0.5. The clamp holds it at
        // 0 when the last step takes the timer below zero.
        group->alpha = timer >= textFadeStart
                           ? 1.0f
                           : std::clamp(1.0f - (textFadeStart - timer) / textFadeStart, 0.0f, 1.0f);
        // While the camera shows an opening gate, the gate and its label have the screen.
        const auto* follow = Core::World::Find<Camera::CameraFollowSystem>();
        // This comes after the fade so that it overrides it. The countdown goes on meanwhile, so
        // time spent behind a gate counts toward the popup's three seconds.
        if (follow != nullptr && follow->IsShowingGate()) {
            group->alpha = 0.0f;
        }
    }
}

}  // namespace Codebase::UI
