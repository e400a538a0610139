#pragma once
// Spawns one floating damage number for every hit the damage system applies. Successive numbers
// fan out over a few scatter offsets, cycled separately for hits on the player and on enemies.
#include <cstdint>
#include <memory>
#include <vector>

#include "Codebase/Unit/HitData.h"
#include "Engine/Scene/Component.h"
#include "Engine/Scene/Math.h"
#include "Engine/Scene/Template.h"

namespace Codebase::UI {

class UnitDamageViewSystem : public Engine::Scene::Component {
public:
    std::shared_ptr<const Engine::Scene::Template> template_;  // of a UnitDamageView
    // Scatter offsets in world units, scaled by 6 around the point under the hit unit.
    std::vector<Engine::Scene::Vector3> offsets{
        {-0.2f, 0.0f, 0.0f}, {0.2f, 0.0f, 0.0f}, {-0.2f, 0.0f, -0.2f}, {0.2f, 0.0f, -0.2f}};

    void Awake() override;

    // `resist` is the fraction of the hit the armour ignored (negative for hits on the player).
    void Create(const Unit::HitData& data, double damage, double resist);

    std::int32_t PlayerOffsetIndex() const { return playerOffsetIndex; }
    std::int32_t EnemyOffsetIndex() const { return enemyOffsetIndex; }

private:
    std::int32_t playerOffsetIndex = 0;
    std::int32_t enemyOffsetIndex = 0;
};

}  // namespace Codebase::UI
