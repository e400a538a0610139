#pragma once
// Paints the level's icons into the scene's sprite atlas: one recipe for every sprite name the authored
// data uses (stat, weapon-type, resist and rarity icons, item icons), after the HUD's frames.
#include "Engine/Scene/Scene.h"
#include "Level/LevelData.h"

namespace Level {

class LevelSprites {
public:
    LevelSprites() = delete;
    static void Register(Engine::Scene::Scene& scene, const LevelData& level);
};

}  // namespace Level
