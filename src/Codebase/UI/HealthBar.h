#pragma once
// A unit's bar on the world overlay: a fill for the remaining health and the health as a number,
// and for an enemy two icon lines, what it drops and how its armour takes each weapon type.
// It redraws only when the unit's health changed and the unit is within 50 units of the player.
#include <string>

#include "Codebase/Player/IconStyleConfig.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Ref.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Codebase::Unit {
class UnitCore;
}
namespace Codebase::Player {
class PlayerUnit;
}
namespace Codebase::Enemy {
class EnemyUnit;
}

namespace Codebase::UI {

class HealthBar final : public Engine::Scene::Component {
public:
    // Farther than this from the player (world units) a bar keeps its last drawing.
    static constexpr float RedrawDistance = 50.0f;
    // Characters each icon line holds without growing (a sprite tag is about 40).
    static constexpr std::size_t IconLineCapacity = 256;

    Engine::Scene::Ref<Engine::UI::Image> progress;
    Engine::Scene::Ref<Engine::UI::Text> text;
    Engine::Scene::Ref<Engine::UI::Text> drops;    // rich text
    Engine::Scene::Ref<Engine::UI::Text> resists;  // rich text

    // Binds the bar to its unit; the unit calls this right after creating the bar.
    void Initialize(Unit::UnitCore& unit);

    void Start() override;
    void LateUpdate() override;

    // The resist icon for an armour resist, or nullptr inside the neutral band (-0.1..0.1).
    // Positive resists pick from `Ineffective`, negative ones from `Effective`. Throws when the
    // chosen sprite has no name.
    static const std::string* ResistSprite(const Player::ResistEfficiencyStyle& style, float resist);

    Unit::UnitCore* Unit() const { return unit.Get(); }

    // Shows or hides the two icon lines; the lines are written only when that changes.
    void ShowIcons(bool shown);

private:
    void DrawDrops(const Enemy::EnemyUnit& enemy, const Player::IconStyleConfig& icons);
    void DrawResists(const Enemy::EnemyUnit& enemy, const Player::IconStyleConfig& icons);

    Engine::Scene::Ref<Unit::UnitCore> unit;
    Engine::Scene::Ref<Player::PlayerUnit> playerUnit;
    double previousHealth = 0.0;  // the health last drawn
    // What ShowIcons last made of the lines: -1 before it first ran (the lines as authored).
    signed char iconsShown = -1;
};

}  // namespace Codebase::UI
