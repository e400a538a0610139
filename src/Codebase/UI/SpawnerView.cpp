/*
 * Redraws a countdown panel from its spawner in each late update, or hides it when there is
 * nothing to count. Initialize has to come first, as LateUpdate throws without a spawner. Show and
 * Hide switch root, which should be a separate object so that this update keeps running while the
 * panel is hidden.
 */
#include "Codebase/UI/SpawnerView.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Codebase/Enemy/EnemySpawner.h"
#include "Engine/Text/NumberFormat.h"

namespace Codebase::UI {

void SpawnerView::Initialize(Enemy::EnemySpawner& shown) {
    spawner = shown;
}

void SpawnerView::Show() {
    if (auto* visible = root.Get()) {
        visible->SetActive(true);
    }
}

void SpawnerView::Hide() {
    if (auto* visible = root.Get()) {
        visible->SetActive(false);
    }
}

void SpawnerView::LateUpdate() {
    const Enemy::EnemySpawner* shown = spawner.Get();
    if (shown == nullptr) {
        throw std::logic_error("the spawner panel '" + GetGameObject().Name() + "' has no spawner");
    }
    const float cooldown = shown->Cooldown();
    if (cooldown <= 0.0f || shown->AnyoneAlive()) {
        Hide();
        return;
    }
    Show();
    if (auto* title = titleField.Get()) {
        title->text = shown->GetGameObject().Name();
    }
    if (auto* seconds = cooldownField.Get()) {
        seconds->text = Engine::Text::NumberFormat::Fixed(cooldown, 0) + "s";
    }
    if (auto* fill = progress.Get()) {
        const float fraction = cooldown / shown->BaseCooldown();
        // With 3 seconds left of a base of 12 the fill is 0.25. NaN is tested first because clamp
        // would pass it through.
        fill->fillAmount = std::isnan(fraction) ? 0.0f : std::clamp(fraction, 0.0f, 1.0f);
    }
}

}  // namespace Codebase::UI
