#pragma once
// How a stand-up fight against one enemy of a spawner would go for the player's creature as it is
// now: how long it lasts under the enemy's hits, and how long its equipped weapons need to bring
// the enemy down. Walking, aiming and respawns are left out; the HUD reads it to say when the
// creature is strong enough for a champion.
#include <vector>

#include "Codebase/Enemy/EnemySpawnerConfig.h"
#include "Codebase/Player/PlayerModel.h"

namespace Codebase::Enemy {

struct FightOdds {
    double Survives = 0.0;  // seconds; infinite when regeneration outpaces the hits
    double Clears = 0.0;    // seconds; infinite without a weapon that hurts the enemy

    // Clears over Survives, at most 1: how near the creature is to lasting the whole fight.
    double Readiness() const;
    bool Winnable() const { return Survives >= Clears; }

    // `equipped` is scratch space for the player's equipped items, reused between calls.
    static FightOdds Of(const Player::PlayerModel& player, const EnemySpawnerConfig& enemy,
                        std::vector<Player::PlayerModel::ItemPtr>& equipped);
};

}  // namespace Codebase::Enemy
