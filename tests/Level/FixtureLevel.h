#pragma once
// A small valid level: two rooms joined by a door, a stick and a wand, one armour set, a pack of
// grunts near the spawn point that guards the door, and a static target beyond it.
//
//   z=10 +-----------+         +-----------+
//        | spawn  fire|==door==|  target   |    door at x 12, corridor z 4..6
//   z=0  +-----------+         +-----------+
//        x=0        10   12   14           24
namespace FixtureLevel {

inline constexpr const char* Text = R"json({
  "player": {
    "stats": [
      {"type": "MovementSpeed", "base": 5}, {"type": "Health", "base": 100}, {"type": "HealthRegen", "base": 1},
      {"type": "Damage", "base": 2}, {"type": "AttackRange", "base": 3}, {"type": "AttackCooldown", "base": 1},
      {"type": "StabDamageFlat", "base": 0}, {"type": "StabDamagePercent", "base": 1},
      {"type": "CutDamageFlat", "base": 0}, {"type": "CutDamagePercent", "base": 1},
      {"type": "MagicDamageFlat", "base": 0}, {"type": "MagicDamagePercent", "base": 1},
      {"type": "BuckshotDamageFlat", "base": 0}, {"type": "BuckshotDamagePercent", "base": 1},
      {"type": "StabDefenceFlat", "base": 0}, {"type": "StabDefencePercent", "base": 0},
      {"type": "CutDefenceFlat", "base": 0}, {"type": "CutDefencePercent", "base": 0},
      {"type": "MagicDefenceFlat", "base": 0}, {"type": "MagicDefencePercent", "base": 0},
      {"type": "BuckshotDefenceFlat", "base": 0}, {"type": "BuckshotDefencePercent", "base": 0}
    ],
    "slots": [{"slotType": "Weapon", "unlocked": true}, {"slotType": "Weapon", "unlocked": false}],
    "startingWeapon": "stick",
    "spawnPoint": [3, 0, 5]
  },
  "rarityColors": [[1, 1, 1, 1], [0, 1, 0, 1], [0, 0, 1, 1], [1, 0, 1, 1], [1, 0.5, 0, 1], [1, 0, 0, 1]],
  "items": [
    {"key": "stick", "name": "Stick", "rarity": "Common", "slotType": "Weapon", "damageType": "Stabbing",
     "attackCooldown": 0.5, "icon": "stick", "modifiers": [{"stat": "AttackRange", "type": "Flat", "value": 0.5}]},
    {"key": "wand", "name": "Wand", "rarity": "Uncommon", "slotType": "Weapon", "damageType": "Magic",
     "attackCooldown": 1, "icon": "wand", "look": {"shape": "cylinder", "size": [0.1, 0.8, 0.1], "color": [1, 0.5, 0, 1]}}
  ],
  "armors": {"hide": [{"type": "Stabbing", "resist": 0.2}, {"type": "Magic", "resist": -0.5}]},
  "enemies": {"grunt": {"look": {"shape": "box", "size": [1, 1.5, 1], "color": [0.8, 0.2, 0.2, 1]},
                        "agent": {"speed": 3, "radius": 0.5}}},
  "spawners": [
    {"name": "Grunts", "position": [6, 0, 5], "enemy": "grunt", "spawnArea": [2, 2], "count": 2,
     "stats": [{"type": "Health", "base": 20}, {"type": "Damage", "base": 3},
               {"type": "AttackRange", "base": 1.8}, {"type": "AttackCooldown", "base": 1.5}],
     "weaponType": "Stabbing", "armor": "hide", "cooldown": 5, "aggroRange": 6, "aggroDuration": 3,
     "statRewards": [{"name": "Grit", "stat": "Health", "type": "Flat", "value": 5}],
     "itemReward": "wand", "slotReward": 1, "gates": ["Door"]},
    {"name": "Target", "position": [20, 0, 5], "enemy": "grunt", "count": 1, "stats": [{"type": "Health", "base": 50}],
     "weaponType": "Stabbing", "armor": "hide", "cooldown": 5, "isStatic": true}
  ],
  "gates": [{"name": "Door", "position": [12, 1.5, 5], "size": [0.5, 3, 2.4]}],
  "firecamp": {"position": [2, 0, 2], "radius": 2, "regen": 0.2},
  "camera": {"distance": 10, "angleOfAttack": 30, "inertia": 0, "yaw": 0},
  "iconStyles": {
    "stats": {"MovementSpeed": "s0", "Health": "s1", "HealthRegen": "s2", "Damage": "s3", "AttackRange": "s4",
              "AttackCooldown": "s5", "StabDamageFlat": "s6", "StabDamagePercent": "s7", "CutDamageFlat": "s8",
              "CutDamagePercent": "s9", "MagicDamageFlat": "s10", "MagicDamagePercent": "s11",
              "BuckshotDamageFlat": "s12", "BuckshotDamagePercent": "s13", "StabDefenceFlat": "s14",
              "StabDefencePercent": "s15", "CutDefenceFlat": "s16", "CutDefencePercent": "s17",
              "MagicDefenceFlat": "s18", "MagicDefencePercent": "s19", "BuckshotDefenceFlat": "s20",
              "BuckshotDefencePercent": "s21"},
    "resists": {
      "Stabbing": {"effective": {"low": "a", "medium": "b", "high": "c"}, "ineffective": {"low": "d", "medium": "e", "high": "f"}},
      "Magic": {"effective": {"low": "a", "medium": "b", "high": "c"}, "ineffective": {"low": "d", "medium": "e", "high": "f"}}
    },
    "weaponTypes": {"Stabbing": "stab", "Magic": "magic"},
    "weaponTypesSmall": {"Stabbing": "stab_small", "Magic": "magic_small"},
    "rarities": {"Common": "common", "Uncommon": "uncommon"}
  },
  "rewarded": {"rewardChances": [[{"type": "Health", "weight": 1}]], "rewardGpms": [[{"type": "Health", "weight": 5}]]},
  "ground": {
    "areas": [{"center": [5, 0, 5], "size": [10, 10]}, {"center": [12, 0, 5], "size": [4, 2]},
              {"center": [19, 0, 5], "size": [10, 10]}],
    "walls": [{"center": [5, 1, -0.5], "size": [10, 2, 1]}],
    "obstacles": [{"center": [8, 1, 8.5], "size": [1, 2, 1], "yaw": 30}]
  }
})json";

}  // namespace FixtureLevel
