#include "Level/Building/EnemyBuilder.h"

#include <algorithm>

#include "Codebase/Enemy/EnemyUnit.h"
#include "Codebase/UI/Hud.h"
#include "Codebase/Unit/UnitHitView.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Navigation/NavMeshAgent.h"
#include "Engine/Render/Burst.h"
#include "Engine/Render/Outline.h"
#include "Engine/Render/Tint.h"
#include "Level/Building/LookBuilder.h"
#include "Level/Building/UnitBuilder.h"

namespace Level::Building {
namespace {

using Engine::Scene::GameObject;
using Engine::Scene::Template;

// The kind's look with a glowing eye on its front, outlined. Returns the tint that flashes the enemy when
// hit.
Engine::Render::Tint& AddBody(GameObject& root, const EnemyKindDef& kind) {
    LookBuilder::AddLook(root, kind.Look);
    GameObject& eye = LookBuilder::Child(
        root, "Eye", Vector3(0.0f, kind.Look.Offset.y + kind.Look.Size.y * 0.25f, kind.Look.Size.z * 0.45f));
    LookBuilder::Add(eye, Engine::Render::Shape::Sphere, Vector3(kind.Look.Size.x * 0.25f),
                     Vector4(1.0f, 0.9f, 0.2f, 1.0f))
        .emissive = true;
    // A dark rim keeps the enemy apart from any ground, however close their colours.
    root.AddComponent<Engine::Render::Outline>();
    return root.AddComponent<Engine::Render::Tint>();
}

// The burst left where an enemy of this kind dies, in its colour.
std::shared_ptr<const Template> DeathBurst(const EnemyKindDef& kind) {
    return std::make_shared<Template>(kind.Name + " death", [kind](GameObject& root) {
        auto& burst = root.AddComponent<Engine::Render::Burst>();
        burst.color = Vector4(glm::mix(Vector3(kind.Look.Color), Vector3(1.0f), 0.35f), 1.0f);
        burst.radius = std::max(kind.Look.Size.x, kind.Look.Size.y) * 0.9f;
        burst.duration = 0.45f;
        burst.sparks = 14;
    });
}

}  // namespace

std::shared_ptr<const Template> EnemyBuilder::UnitTemplate(const EnemyKindDef& kind) {
    auto burst = DeathBurst(kind);
    return std::make_shared<Template>(kind.Name, [kind, burst](GameObject& root) {
        auto& agent = root.AddComponent<Engine::Navigation::NavMeshAgent>();
        UnitBuilder::ApplyAgent(agent, kind.Agent);
        auto& animator = root.AddComponent<Engine::Animation::Animator>();
        auto& unit = root.AddComponent<Codebase::Enemy::EnemyUnit>();
        unit.Agent = &agent;
        unit.animator = &animator;
        unit.healthBarTemplate = Codebase::UI::Hud::EnemyHealthBar();
        unit.HealthBarPoint = &UnitBuilder::AddHealthBarPoint(root, kind.HealthBarHeight);
        auto& hits = root.AddComponent<Codebase::Unit::UnitHitView>();
        hits.unit = &unit;
        hits.tint = &AddBody(root, kind);
        hits.deathBurst = burst;
        hits.burstHeight = kind.Look.Offset.y;
    });
}

}  // namespace Level::Building
