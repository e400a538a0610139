#include "Codebase/UI/HealthBar.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <stdexcept>

#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/Player/PlayerModel.h"
#include "Codebase/Player/PlayerUnit.h"
#include "Codebase/Unit/UnitCore.h"
#include "Codebase/Utilities/DoubleExtensions.h"
#include "Engine/Scene/GameObject.h"

namespace Codebase::UI {

namespace {

// Appended in place, so a line rewritten with the same tags allocates nothing.
void AppendSpriteTag(std::string& text, const std::string& name) {
    text += "<sprite name=";
    text += name;
    text += '>';
}

// NaN (a unit whose maximum health is 0 at 0 health) draws as empty.
float Fill(double fraction) {
    const auto f = static_cast<float>(fraction);
    return std::isnan(f) ? 0.0f : std::clamp(f, 0.0f, 1.0f);
}

// The icon lines hang on the enemy's drops and armour, not on its health: composed into a buffer
// kept for all bars and written only when they differ, a redraw for a health change leaves them
// (and their layout) alone and allocates nothing. What was composed before a throw is written too.
template <typename Compose>
void Rewrite(Engine::UI::Text& line, Compose&& compose) {
    static std::string composed;
    composed.clear();
    const auto write = [&line] {
        if (line.text != composed) {
            line.text = composed;
        }
    };
    try {
        compose(composed);
    } catch (...) {
        write();
        throw;
    }
    write();
}

}  // namespace

void HealthBar::Initialize(Unit::UnitCore& owner) {
    unit = owner;
    // Room for a few icon tags, taken while the unit is being made: a bar that first draws its icon
    // lines later, when its enemy first comes near or is first hurt, then allocates nothing.
    for (auto* line : {drops.Get(), resists.Get()}) {
        if (line != nullptr) {
            line->text.reserve(IconLineCapacity);
        }
    }
}

void HealthBar::ShowIcons(bool shown) {
    const signed char wanted = shown ? 1 : 0;
    if (iconsShown == wanted) {
        return;
    }
    iconsShown = wanted;
    for (auto* line : {drops.Get(), resists.Get()}) {
        if (line != nullptr) {
            line->enabled = shown;
        }
    }
}

void HealthBar::Start() {
    playerUnit = Core::World::Require<Player::PlayerModel>().Unit;
}

const std::string* HealthBar::ResistSprite(const Player::ResistEfficiencyStyle& style, float resist) {
    // Widened before comparing: an authored 0.1f lies just above 0.1 and falls into the stronger band.
    const auto r = static_cast<double>(resist);
    if (r >= -0.1 && r <= 0.1) {
        return nullptr;
    }
    // The bands are symmetric: a positive resist weakens the weapon type, a negative one favours it.
    const bool resisted = r > 0.0;
    const auto& group = resisted ? style.Ineffective : style.Effective;
    const double strength = std::fabs(r);
    const std::string& sprite = strength > 0.6 ? group.High : strength > 0.3 ? group.Medium : group.Low;
    if (sprite.empty()) {
        throw std::logic_error(std::string("the resist icons for ") +
                               Enemy::WeaponTypeName(style.WeaponType) + " have no " +
                               (resisted ? "Ineffective." : "Effective.") +
                               (strength > 0.6   ? "High"
                                : strength > 0.3 ? "Medium"
                                                 : "Low") +
                               " sprite");
    }
    return &sprite;
}

void HealthBar::LateUpdate() {
    const Unit::UnitCore* owner = unit.Get();
    if (owner == nullptr) {
        throw std::logic_error("the health bar '" + GetGameObject().Name() + "' belongs to no unit");
    }
    if (!playerUnit) {
        playerUnit = Core::World::Require<Player::PlayerModel>().Unit;
    }
    const Player::PlayerUnit* player = playerUnit.Get();
    if (player == nullptr) {
        throw std::logic_error("the health bar of '" + owner->GetGameObject().Name() +
                               "' found no player unit to measure its distance from");
    }
    // Health first: most bars in most frames have nothing to redraw, and the distance reads two
    // world placements.
    if (owner->CurrentHealth == previousHealth) {
        return;
    }
    if (glm::distance(owner->GetTransform().Position(), player->GetTransform().Position()) > RedrawDistance) {
        return;
    }
    previousHealth = owner->CurrentHealth;

    if (auto* fill = progress.Get()) {
        fill->fillAmount = Fill(owner->CurrentHealth / owner->GetStatValue(Unit::StatType::Health));
    }
    if (auto* number = text.Get()) {
        number->text = Utilities::DoubleExtensions::Format(owner->CurrentHealth);
    }
    // The player's bar keeps whatever its template shows on the two icon lines.
    if (dynamic_cast<const Player::PlayerUnit*>(owner) != nullptr) {
        return;
    }
    const auto* enemy = dynamic_cast<const Enemy::EnemyUnit*>(owner);
    const auto& icons = Core::World::Require<Player::IconStyleConfig>();
    if (enemy == nullptr) {
        if (auto* line = drops.Get()) {
            line->text.clear();
        }
        if (auto* line = resists.Get()) {
            line->text.clear();
        }
        return;
    }
    DrawDrops(*enemy, icons);
    DrawResists(*enemy, icons);
}

void HealthBar::DrawDrops(const Enemy::EnemyUnit& enemy, const Player::IconStyleConfig& icons) {
    Engine::UI::Text* line = drops.Get();
    if (line == nullptr) {
        return;
    }
    // Written piece by piece: a missing stat icon leaves the line written up to it.
    Rewrite(*line, [&](std::string& text) {
        if (const auto& item = enemy.ItemReward()) {
            AppendSpriteTag(text, item->Icon);
        }
        for (const auto& reward : enemy.StatRewards()) {
            fmt::format_to(std::back_inserter(text), "{0}<sprite name={1}>", reward->ToString(),
                           icons.StyleFor(reward->StatType).Sprite);
        }
    });
}

void HealthBar::DrawResists(const Enemy::EnemyUnit& enemy, const Player::IconStyleConfig& icons) {
    Engine::UI::Text* line = resists.Get();
    if (line == nullptr) {
        return;
    }
    Rewrite(*line, [&](std::string& text) {
        const auto& armor = enemy.ArmorConfig();
        if (!armor) {
            return;
        }
        for (const Enemy::Armor& entry : armor->Armors) {
            if (const std::string* sprite = ResistSprite(icons.ResistStyleFor(entry.Type), entry.Resist)) {
                AppendSpriteTag(text, *sprite);
            }
        }
    });
}

}  // namespace Codebase::UI
