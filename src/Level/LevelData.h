#pragma once
// The level as authored in content/level.json, checked and ready to build a scene from. Read-only
// once loaded: every build makes its own mutable game objects (player configuration, spawner
// settings) from it, so one loaded level can build any number of scenes.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Codebase/Camera/CameraSettings.h"
#include "Codebase/Enemy/ArmorConfig.h"
#include "Codebase/Enemy/EnemySpawnerConfig.h"
#include "Codebase/Enemy/WeaponType.h"
#include "Codebase/Player/IconStyleConfig.h"
#include "Codebase/Player/Inventory/ItemConfig.h"
#include "Codebase/Player/Inventory/ItemSlotType.h"
#include "Codebase/Player/Inventory/ItemsProvider.h"
#include "Codebase/Player/PlayerConfig.h"
#include "Codebase/Player/RewardedConfig.h"
#include "Codebase/Unit/StatType.h"
#include "Engine/Navigation/LevelGeometry.h"
#include "Engine/Scene/Math.h"

namespace Engine::Navigation {
class NavMesh;
}

namespace Level {

using Engine::Scene::Vector2;
using Engine::Scene::Vector3;
using Engine::Scene::Vector4;

// The renderer's unit shapes, by the names the file uses.
enum class LookShape { Box, Sphere, Capsule, Cylinder, Cone, Plane, Ring };

// How an object is drawn: one primitive and any further parts composed around it. Sizes are
// world units, colours RGBA 0..1.
struct LookDef {
    LookShape Shape = LookShape::Box;
    Vector3 Size{1.0f};
    Vector4 Color{1.0f};
    // Centre of the shape relative to the object's origin (a unit's origin is at its feet).
    Vector3 Offset{0.0f};
    // Turn of the shape about its centre, Euler degrees (x, y, z).
    Vector3 Rotation{0.0f};
    bool Emissive = false;
    // An item's part painted in its rarity's colour instead of Color.
    bool RarityTint = false;
    // Placed relative to the same origin as this shape; parts of parts are not read.
    std::vector<LookDef> Parts;
};

// Navigation agent settings of a unit template.
struct AgentDef {
    float Speed = 3.5f;         // world units per second along a path
    float Acceleration = 8.0f;  // world units per second squared
    float AngularSpeed = 360.0f;
    float StoppingDistance = 0.0f;
    float Radius = 0.5f;
    float Height = 2.0f;
};

struct TentacleDef {
    // The equipment slot each tentacle shows, by index into the player's slots; by default every
    // Weapon slot (armour is worn on the body, not carried).
    std::vector<int> Slots;
    Vector4 Color{1.0f};
    float Length = 1.0f;     // world units
    float Thickness = 0.2f;  // world units, at the root; the tip is thinner
    int Bones = 5;           // segments of the chain that bends it
};

// The player as authored: the game's start configuration and how its unit looks and moves.
struct LevelPlayer {
    // Stats, slots and starting weapon. Every built scene takes fresh copies of the stats and
    // slots: the player model shares its stats' modifier lists with the unit.
    Codebase::Player::PlayerConfig Config;
    Vector3 SpawnPoint{0.0f};
    LookDef Body;
    TentacleDef Tentacles;
    AgentDef Agent;
    float HealthBarHeight = 2.0f;  // height of the health-bar point above the unit's origin
};

// One kind of enemy: what its template is made of.
struct EnemyKindDef {
    std::string Name;
    LookDef Look;
    AgentDef Agent;
    float HealthBarHeight = 2.0f;
};

// A spawner as authored: where it stands, what it names, and the game's own settings record.
struct LevelSpawner {
    std::string Name;
    std::string DisplayName;  // what the player reads; empty: the name split into words
    Vector3 Position{0.0f};
    std::string Enemy;               // an EnemyKindDef's name
    std::vector<std::string> Gates;  // the names of the gates it opens
    // Every other authored setting. The builder adds the enemy template and the gate objects, and
    // gives each scene fresh stats and rewards.
    Codebase::Enemy::EnemySpawnerConfig Settings;
};

struct GateDef {
    std::string Name;         // the gate object's name: its identity in the saved game
    std::string DisplayName;  // what the player reads; empty: the name split into words
    Vector3 Position{0.0f};
    Vector3 Size{1.0f};
    float YawDegrees = 0.0f;
    Vector4 Color{1.0f};
};

struct FirecampDef {
    Vector3 Position{0.0f};
    float Radius = 0.0f;  // world units
    float Regen = 0.0f;   // fraction of the maximum health per second
};

struct LevelCamera {
    Codebase::Camera::CameraSettings Follow;  // the rig's geometry
    float FieldOfView = 60.0f;                // the lens: vertical, degrees
};

struct GroundDef {
    // Walkable rectangles, walls and obstacles; the gates' boxes are added when the mesh is built.
    Engine::Navigation::LevelGeometry Geometry;
    // How many of Geometry.Obstacles are walls (they come first); the rest are obstacles.
    std::size_t WallCount = 0;
    // One per walkable area: its own colour, or none to take a shade of GroundColor.
    std::vector<std::optional<Vector4>> AreaColors;
    Vector4 GroundColor{0.35f, 0.55f, 0.3f, 1.0f};
    Vector4 WallColor{0.5f, 0.48f, 0.45f, 1.0f};
    Vector4 ObstacleColor{0.45f, 0.4f, 0.35f, 1.0f};
};

struct LevelData {
    LevelPlayer Player;
    // The catalogues the boot sequence registers; shared, never changed at run time.
    std::shared_ptr<Codebase::Player::Inventory::ItemsProvider> Items;
    std::shared_ptr<Codebase::Player::IconStyleConfig> IconStyles;
    std::shared_ptr<Codebase::Player::RewardedConfig> Rewarded;
    // The model of each item that has one, by item key, rarity tints applied (icons are drawn
    // from it).
    std::map<std::string, LookDef> ItemLooks;
    std::map<std::string, std::shared_ptr<const Codebase::Enemy::ArmorConfig>> Armors;
    std::map<std::string, EnemyKindDef> Enemies;
    std::vector<LevelSpawner> Spawners;
    std::vector<GateDef> Gates;
    FirecampDef Firecamp;
    LevelCamera Camera;
    GroundDef Ground;

    // The navigation mesh the loader checked the spawn areas on (default mesh settings), or null.
    // The first scene built from this level with those settings takes its polygons over instead of
    // building them again; it holds none from then on, and later scenes build their own.
    std::shared_ptr<Engine::Navigation::NavMesh> CheckedMesh;

    // What the navigation mesh is built from: the ground with the gates' boxes.
    Engine::Navigation::LevelGeometry NavigationGeometry() const {
        Engine::Navigation::LevelGeometry geometry = Ground.Geometry;
        for (const GateDef& g : Gates) {
            geometry.Gates.push_back(Engine::Navigation::GateBox{g.Name, g.Position, g.Size, g.YawDegrees});
        }
        return geometry;
    }
};

}  // namespace Level
