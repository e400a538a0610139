/*
 * Reads the enemy kinds by name, giving each a look, an agent and a health bar height, and records
 * the names in LevelChecks.
 */
#include "Level/Reading/EnemiesReader.h"

#include "Level/Reading/ValueReader.h"

namespace Level::Reading {

std::optional<std::map<std::string, EnemyKindDef>> EnemiesReader::Read(const JsonCursor& c,
                                                                       LevelChecks& checks) {
    const auto kinds = c.Members();
    if (!kinds) {
        return std::nullopt;
    }
    LookDef fallback;
    fallback.Shape = LookShape::Capsule;
    fallback.Size = Vector3(0.8f, 1.6f, 0.8f);
    fallback.Color = Vector4(0.8f, 0.2f, 0.2f, 1.0f);
    std::map<std::string, EnemyKindDef> enemies;
    // Marks the section as read, even when it holds no kinds.
    checks.EnemyKinds.emplace();
    for (const auto& [name, kind] : *kinds) {
        EnemyKindDef def;
        def.Name = name;
        if (kind.Object({"look", "agent", "healthBarHeight"})) {
            def.Look = ValueReader::Look(kind["look"], fallback, true);
            if (!kind["look"].Present()) {
                // Lifts the default capsule by half its height, 0.8, so that it stands on the
                // ground.
                def.Look.Offset = Vector3(0.0f, fallback.Size.y * 0.5f, 0.0f);
            }
            def.Agent = ValueReader::Agent(kind["agent"]);
            // By default 0.4 above the look's height, so 2.0 for the 1.6 capsule.
            def.HealthBarHeight = kind["healthBarHeight"].FloatOr(def.Look.Size.y + 0.4f);
        }
        // A kind that failed to read is stored too, so its name still counts as defined.
        enemies.emplace(name, def);
        checks.EnemyKinds->insert(name);
    }
    return enemies;
}

}  // namespace Level::Reading
