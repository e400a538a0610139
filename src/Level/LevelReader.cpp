#include "Level/LevelReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine/Scene/Template.h"
#include "Level/SceneDecor.h"

namespace Level {
namespace {

using Codebase::Enemy::WeaponType;
using Codebase::Player::Inventory::ItemSlotType;
using Codebase::Player::Inventory::Rarity;
using Codebase::Unit::ModifierType;
using Codebase::Unit::StatType;

constexpr int StatTypeCount = 22;
constexpr int WeaponTypeCount = 4;
constexpr int RarityCount = 6;
constexpr int SlotTypeCount = 2;
constexpr int ModifierTypeCount = 3;
// The navigation mesh's grid holds 4096 cells of 0.25 units along each axis.
constexpr float MaxLevelExtent = 1024.0f;

std::optional<StatType> ReadStatType(const JsonCursor& c) {
    return c.Enum<StatType>(StatTypeCount, Codebase::Unit::StatTypeName, "a stat type");
}
std::optional<WeaponType> ReadWeaponType(const JsonCursor& c) {
    return c.Enum<WeaponType>(WeaponTypeCount, Codebase::Enemy::WeaponTypeName, "a damage type");
}
std::optional<Rarity> ReadRarity(const JsonCursor& c) {
    return c.Enum<Rarity>(RarityCount, Codebase::Player::Inventory::RarityName, "a rarity");
}
std::optional<ItemSlotType> ReadSlotType(const JsonCursor& c) {
    return c.Enum<ItemSlotType>(SlotTypeCount, Codebase::Player::Inventory::ItemSlotTypeName, "a slot type");
}
std::optional<ModifierType> ReadModifierType(const JsonCursor& c) {
    return c.Enum<ModifierType>(ModifierTypeCount, Codebase::Unit::ModifierTypeName, "a modifier type");
}

std::string StatName(StatType t) {
    return Codebase::Unit::StatTypeName(t);
}
std::string WeaponName(WeaponType t) {
    return Codebase::Enemy::WeaponTypeName(t);
}

// The damage stats a weapon of this type reads when the file names none.
StatType FlatDamageStat(WeaponType t) {
    return static_cast<StatType>(6 + 2 * static_cast<int>(t));
}
StatType PercentDamageStat(WeaponType t) {
    return static_cast<StatType>(7 + 2 * static_cast<int>(t));
}

// A non-empty string, or nothing (reported).
std::optional<std::string> Name(const JsonCursor& c) {
    auto s = c.String();
    if (s && s->empty()) {
        c.Fail("must not be empty");
        return std::nullopt;
    }
    return s;
}

float NonNegative(const JsonCursor& c, float fallback) {
    const float v = c.FloatOr(fallback);
    return c.Check(v >= 0.0f, "must not be negative") ? v : fallback;
}

std::optional<float> Positive(const JsonCursor& c) {
    const auto v = c.Float();
    if (v && !c.Check(*v > 0.0f, "must be greater than 0")) {
        return std::nullopt;
    }
    return v;
}

bool PositiveComponents(const JsonCursor& c, std::initializer_list<float> values) {
    bool ok = true;
    for (const float v : values) {
        ok = ok && v > 0.0f;
    }
    return c.Check(ok, "every size must be greater than 0");
}

std::optional<LookShape> ParseShape(const JsonCursor& c) {
    static constexpr std::pair<std::string_view, LookShape> shapes[] = {
        {"box", LookShape::Box},           {"sphere", LookShape::Sphere}, {"capsule", LookShape::Capsule},
        {"cylinder", LookShape::Cylinder}, {"cone", LookShape::Cone},     {"plane", LookShape::Plane},
        {"ring", LookShape::Ring}};
    const auto text = c.String();
    if (!text) {
        return std::nullopt;
    }
    for (const auto& [name, shape] : shapes) {
        if (name == *text) {
            return shape;
        }
    }
    c.Fail("'" + *text + "' is not a shape (one of box, sphere, capsule, cylinder, cone, plane, ring)");
    return std::nullopt;
}

}  // namespace

LevelReader::LevelReader(const JsonCursor::Json& root, Problems& problems)
    : problems_(problems), root_(&root, "", problems), data_(std::make_shared<LevelData>()) {}

std::shared_ptr<LevelData> LevelReader::Read() {
    if (!root_.Object({"player", "rarityColors", "items", "armors", "enemies", "spawners", "gates",
                       "firecamp", "camera", "iconStyles", "rewarded", "ground"})) {
        return nullptr;
    }
    data_->Items = std::make_shared<Codebase::Player::Inventory::ItemsProvider>();
    data_->IconStyles = std::make_shared<Codebase::Player::IconStyleConfig>();
    data_->Rewarded = std::make_shared<Codebase::Player::RewardedConfig>();

    // Sections that others refer to come first.
    ReadGround(root_["ground"]);
    ReadRarityColors(root_["rarityColors"]);
    ReadItems(root_["items"]);
    ReadArmors(root_["armors"]);
    ReadEnemies(root_["enemies"]);
    ReadGates(root_["gates"]);
    ReadPlayer(root_["player"]);
    ReadSpawners(root_["spawners"]);
    ReadFirecamp(root_["firecamp"]);
    ReadCamera(root_["camera"]);
    ReadIconStyles(root_["iconStyles"]);
    ReadRewarded(root_["rewarded"]);

    CheckArmourCoverage();
    CheckIcons();
    CheckRewardTiers();
    CheckGatesAreOpened();
    return problems_.Empty() ? data_ : nullptr;
}

void LevelReader::ReadRarityColors(const JsonCursor& c) {
    const auto list = c.Array();
    if (!list) {
        return;
    }
    for (const auto& e : *list) {
        data_->Items->RarityColors.push_back(e.Color().value_or(Vector4(1.0f)));
    }
    c.Check(list->size() >= RarityCount,
            std::to_string(list->size()) +
                " colours, but every rarity needs one: " + std::to_string(RarityCount) + " are needed");
}

LookDef LevelReader::ReadLook(const JsonCursor& c, const LookDef& fallback, bool standing) {
    LookDef look = fallback;
    if (!c.Present() || !c.Object({"shape", "size", "color", "offset", "emissive"})) {
        return look;
    }
    if (c["shape"].Present()) {
        look.Shape = ParseShape(c["shape"]).value_or(fallback.Shape);
    }
    look.Size = c["size"].Vector3Or(fallback.Size);
    PositiveComponents(c["size"], {look.Size.x, look.Size.y, look.Size.z});
    look.Color = c["color"].ColorOr(fallback.Color);
    // A unit's origin is at its feet, so its shape stands on the ground unless told otherwise.
    look.Offset = c["offset"].Vector3Or(standing ? Vector3(0.0f, look.Size.y * 0.5f, 0.0f) : fallback.Offset);
    look.Emissive = c["emissive"].BoolOr(fallback.Emissive);
    return look;
}

AgentDef LevelReader::ReadAgent(const JsonCursor& c) {
    AgentDef agent;
    if (!c.Present() ||
        !c.Object({"speed", "acceleration", "angularSpeed", "stoppingDistance", "radius", "height"})) {
        return agent;
    }
    agent.Speed = NonNegative(c["speed"], agent.Speed);
    agent.Acceleration = NonNegative(c["acceleration"], agent.Acceleration);
    agent.AngularSpeed = NonNegative(c["angularSpeed"], agent.AngularSpeed);
    agent.StoppingDistance = NonNegative(c["stoppingDistance"], agent.StoppingDistance);
    if (c["radius"].Present()) {
        agent.Radius = Positive(c["radius"]).value_or(agent.Radius);
    }
    if (c["height"].Present()) {
        agent.Height = Positive(c["height"]).value_or(agent.Height);
    }
    return agent;
}

std::optional<std::vector<StatDef>> LevelReader::ReadStats(const JsonCursor& c) {
    std::vector<StatDef> stats;
    const auto list = c.Array();
    if (!list) {
        return std::nullopt;
    }
    std::map<StatType, std::string> seen;
    for (const auto& e : *list) {
        if (!e.Object({"type", "base"})) {
            continue;
        }
        const auto type = ReadStatType(e["type"]);
        const auto base = e["base"].Number();
        if (!type || !base) {
            continue;
        }
        if (const auto it = seen.find(*type); it != seen.end()) {
            e["type"].Fail("a second " + StatName(*type) + " stat (the first is at " + it->second +
                           "); each stat type may appear once");
            continue;
        }
        seen.emplace(*type, e.Path());
        stats.push_back(StatDef{*type, *base});
    }
    return stats;
}

void LevelReader::ReadItems(const JsonCursor& c) {
    const auto list = c.Array();
    if (!list) {
        return;
    }
    itemsRead_ = true;
    for (const auto& e : *list) {
        ReadItem(e);
    }
    c.Check(!list->empty(), "the catalogue needs at least one item (the starting weapon)");
}

void LevelReader::ReadItem(const JsonCursor& c) {
    if (!c.Object({"key", "name", "rarity", "slotType", "damageType", "damageStatFlat", "damageStatPercent",
                   "attackCooldown", "icon", "modifiers", "look"})) {
        return;
    }
    auto item = std::make_shared<Codebase::Player::Inventory::ItemConfig>();
    const auto key = Name(c["key"]);
    if (key) {
        item->Key = *key;
    }
    item->Name = Name(c["name"]).value_or("");
    item->Rarity = ReadRarity(c["rarity"]).value_or(Rarity::Common);
    item->SlotType = ReadSlotType(c["slotType"]).value_or(ItemSlotType::Weapon);
    item->DamageType = ReadWeaponType(c["damageType"]).value_or(WeaponType::Stabbing);
    item->DamageStatTypeFlat =
        c["damageStatFlat"].Present()
            ? ReadStatType(c["damageStatFlat"]).value_or(FlatDamageStat(item->DamageType))
            : FlatDamageStat(item->DamageType);
    item->DamageStatTypePercent =
        c["damageStatPercent"].Present()
            ? ReadStatType(c["damageStatPercent"]).value_or(PercentDamageStat(item->DamageType))
            : PercentDamageStat(item->DamageType);
    // Damage and damage per second are taken over the cooldown, so it must be positive.
    item->AttackCooldown = Positive(c["attackCooldown"]).value_or(1.0f);
    item->Icon = Name(c["icon"]).value_or("");
    for (const auto& m : c["modifiers"].ArrayOrEmpty()) {
        if (!m.Object({"stat", "type", "value"})) {
            continue;
        }
        auto modifier = std::make_shared<Codebase::Unit::StatModifier>();
        modifier->StatType = ReadStatType(m["stat"]).value_or(StatType::MovementSpeed);
        modifier->ModifierType = ReadModifierType(m["type"]).value_or(ModifierType::Flat);
        modifier->Value = m["value"].Float().value_or(0.0f);
        modifier->Source = Codebase::Unit::ModifierSource::Item;
        item->StatModifiers.push_back(modifier);
    }
    item->ApplyEditorValidation();
    if (c["look"].Present()) {
        const LookDef look = ReadLook(c["look"], LookDef{}, false);
        item->Template = std::make_shared<Engine::Scene::Template>(
            item->Key + " view",
            [look](Engine::Scene::GameObject& root) { SceneDecor::AddLook(root, look); });
    }

    rarityIconNeeds_.emplace(item->Rarity, "the rarity of the item '" + item->Key + "'");
    weaponIconNeeds_.emplace(item->DamageType, "the damage type of the item '" + item->Key + "'");
    itemNames_.insert(item->Name);
    if (!key) {
        return;
    }
    if (const auto it = items_.find(*key); it != items_.end()) {
        c["key"].Fail("a second item with the key '" + *key + "' (the first is at " + it->second.Path +
                      "); item keys must be unique");
        return;
    }
    items_.emplace(*key, ItemEntry{item, c.Path()});
    data_->Items->Items.push_back(item);
}

std::shared_ptr<const Codebase::Player::Inventory::ItemConfig> LevelReader::ItemRef(const JsonCursor& c) {
    const auto key = c.String();
    if (!key || !itemsRead_) {
        return nullptr;
    }
    const auto it = items_.find(*key);
    if (it == items_.end()) {
        c.Fail("no item with the key '" + *key + "'");
        return nullptr;
    }
    return it->second.Config;
}

void LevelReader::ReadArmors(const JsonCursor& c) {
    const auto sets = c.Members();
    if (!sets) {
        return;
    }
    armorsRead_ = true;
    for (const auto& [name, set] : *sets) {
        auto armor = std::make_shared<Codebase::Enemy::ArmorConfig>();
        armor->Name = name;
        const auto entries = set.Array();
        for (const auto& e : entries.value_or(std::vector<JsonCursor>{})) {
            if (!e.Object({"type", "resist"})) {
                continue;
            }
            const auto type = ReadWeaponType(e["type"]);
            const auto resist = e["resist"].Float();
            if (!type || !resist) {
                continue;
            }
            // Above 1 a hit would heal the enemy. (Kept all the same, so the set is not also
            // reported as lacking the type.)
            e["resist"].Check(*resist <= 1.0f, "a resist above 1 would make hits heal");
            if (!e["type"].Check(armor->Find(*type) == nullptr, "a second entry for " + WeaponName(*type) +
                                                                    "; each damage type may appear once")) {
                continue;
            }
            armor->Armors.push_back(Codebase::Enemy::Armor{*type, *resist});
            resistIconNeeds_.emplace(*type, "armour set '" + name + "' names it");
        }
        data_->Armors.emplace(name, armor);
    }
}

void LevelReader::ReadEnemies(const JsonCursor& c) {
    const auto kinds = c.Members();
    if (!kinds) {
        return;
    }
    enemiesRead_ = true;
    LookDef fallback;
    fallback.Shape = LookShape::Capsule;
    fallback.Size = Vector3(0.8f, 1.6f, 0.8f);
    fallback.Color = Vector4(0.8f, 0.2f, 0.2f, 1.0f);
    for (const auto& [name, kind] : *kinds) {
        EnemyKindDef def;
        def.Name = name;
        if (kind.Object({"look", "agent", "healthBarHeight"})) {
            def.Look = ReadLook(kind["look"], fallback, true);
            if (!kind["look"].Present()) {
                def.Look.Offset = Vector3(0.0f, fallback.Size.y * 0.5f, 0.0f);
            }
            def.Agent = ReadAgent(kind["agent"]);
            def.HealthBarHeight = kind["healthBarHeight"].FloatOr(def.Look.Size.y + 0.4f);
        }
        data_->Enemies.emplace(name, def);
    }
}

void LevelReader::ReadGates(const JsonCursor& c) {
    if (!c.Present()) {
        gatesRead_ = true;
        return;
    }
    const auto list = c.Array();
    if (!list) {
        return;
    }
    gatesRead_ = true;
    for (const auto& e : *list) {
        if (!e.Object({"name", "position", "size", "yaw", "color"})) {
            continue;
        }
        GateDef gate;
        const auto name = Name(e["name"]);
        gate.Position = e["position"].Vector3().value_or(Vector3(0.0f));
        gate.Size = e["size"].Vector3().value_or(Vector3(1.0f));
        PositiveComponents(e["size"], {gate.Size.x, gate.Size.y, gate.Size.z});
        gate.YawDegrees = e["yaw"].FloatOr(0.0f);
        gate.Color = e["color"].ColorOr(Vector4(0.45f, 0.3f, 0.15f, 1.0f));
        if (!name) {
            continue;
        }
        gate.Name = *name;
        if (const auto it = gatePaths_.find(*name); it != gatePaths_.end()) {
            e["name"].Fail("a second gate named '" + *name + "' (the first is at " + it->second +
                           "); gate names must be unique");
            continue;
        }
        gatePaths_.emplace(*name, e.Path());
        data_->Gates.push_back(gate);
    }
}

void LevelReader::ReadPlayer(const JsonCursor& c) {
    if (!c.Object({"stats", "slots", "startingWeapon", "spawnPoint", "look", "agent", "healthBarHeight"})) {
        return;
    }
    PlayerDef& player = data_->Player;

    if (auto stats = ReadStats(c["stats"])) {
        player.Stats = std::move(*stats);
        playerStatsRead_ = true;
        std::string missing;
        for (int t = 0; t < StatTypeCount; ++t) {
            const auto type = static_cast<StatType>(t);
            const bool has = std::any_of(player.Stats.begin(), player.Stats.end(),
                                         [&](const StatDef& s) { return s.Type == type; });
            if (has) {
                playerStats_.insert(type);
                statIconNeeds_.emplace(type, "a stat of the player");
            } else {
                missing += (missing.empty() ? "" : ", ") + StatName(type);
            }
        }
        c["stats"].Check(missing.empty(),
                         "the player needs every stat type the game reads; missing: " + missing);
    }

    const auto slots = c["slots"].Array();
    if (slots) {
        playerSlotsRead_ = true;
        for (const auto& e : *slots) {
            if (!e.Object({"slotType", "unlocked"})) {
                continue;
            }
            SlotDef slot;
            slot.SlotType = ReadSlotType(e["slotType"]).value_or(ItemSlotType::Weapon);
            slot.Unlocked = e["unlocked"].BoolOr(false);
            player.Slots.push_back(slot);
        }
        c["slots"].Check(!slots->empty(), "the player needs at least one equipment slot");
    }

    player.StartingWeapon = ItemRef(c["startingWeapon"]);
    if (player.StartingWeapon) {
        c["startingWeapon"].Check(player.StartingWeapon->SlotType == ItemSlotType::Weapon,
                                  "the starting weapon '" + player.StartingWeapon->Key + "' is not a weapon");
        const bool fits = std::any_of(player.Slots.begin(), player.Slots.end(), [](const SlotDef& s) {
            return s.Unlocked && s.SlotType == ItemSlotType::Weapon;
        });
        c["slots"].Check(!slots || fits,
                         "no unlocked Weapon slot: the starting weapon would stay unequipped");
    }

    player.SpawnPoint = c["spawnPoint"].Vector3().value_or(Vector3(0.0f));
    if (c["spawnPoint"].Present()) {
        CheckOnGround(c["spawnPoint"], player.SpawnPoint, "the spawn point");
    }

    LookDef body;
    body.Shape = LookShape::Capsule;
    body.Size = Vector3(0.9f, 1.4f, 0.9f);
    body.Color = Vector4(0.45f, 0.25f, 0.6f, 1.0f);
    body.Offset = Vector3(0.0f, body.Size.y * 0.5f, 0.0f);
    player.Body = body;
    player.Tentacles.Count = static_cast<int>(player.Slots.size());
    player.Tentacles.Color = Vector4(0.6f, 0.35f, 0.75f, 1.0f);
    const JsonCursor look = c["look"];
    if (look.Present() && look.Object({"body", "tentacles"})) {
        player.Body = ReadLook(look["body"], body, true);
        const JsonCursor t = look["tentacles"];
        if (t.Present() && t.Object({"count", "color", "length", "thickness"})) {
            player.Tentacles.Count = t["count"].IntOr(player.Tentacles.Count);
            t["count"].Check(player.Tentacles.Count >= static_cast<int>(player.Slots.size()),
                             "the creature carries one weapon per slot, so it needs at least " +
                                 std::to_string(player.Slots.size()) + " tentacles");
            player.Tentacles.Color = t["color"].ColorOr(player.Tentacles.Color);
            if (t["length"].Present()) {
                player.Tentacles.Length = Positive(t["length"]).value_or(player.Tentacles.Length);
            }
            if (t["thickness"].Present()) {
                player.Tentacles.Thickness = Positive(t["thickness"]).value_or(player.Tentacles.Thickness);
            }
        }
    }
    player.Agent = ReadAgent(c["agent"]);
    player.HealthBarHeight = c["healthBarHeight"].FloatOr(player.Body.Size.y + 0.5f);
}

void LevelReader::ReadSpawners(const JsonCursor& c) {
    const auto list = c.Array();
    if (!list) {
        return;
    }
    spawnersRead_ = true;
    for (const auto& e : *list) {
        ReadSpawner(e);
    }
    std::map<std::string, std::string> names;
    for (std::size_t i = 0; i < data_->Spawners.size(); ++i) {
        const std::string& name = data_->Spawners[i].Name;
        const JsonCursor at = (*list)[i]["name"];
        if (!name.empty() && !names.emplace(name, at.Path()).second) {
            at.Fail("a second spawner named '" + name + "' (the first is at " + names[name] +
                    "); spawner names must be unique");
        }
    }
}

void LevelReader::ReadSpawner(const JsonCursor& c) {
    // Spawners are kept even when broken, one per element, so later checks can name them by index.
    SpawnerDef& s = data_->Spawners.emplace_back();
    if (!c.Object({"name", "position", "enemy", "spawnArea", "count", "stats", "weaponType", "armor",
                   "cooldown", "showCooldown", "aggroRange", "aggroDuration", "isStatic", "statRewards",
                   "itemReward", "slotReward", "gates", "rewardedGpmIndex", "rewardedPoolIndex"})) {
        return;
    }
    s.Name = Name(c["name"]).value_or("");
    s.Position = c["position"].Vector3().value_or(Vector3(0.0f));
    if (c["position"].Present()) {
        CheckOnGround(c["position"], s.Position, "the spawner");
    }

    if (const auto enemy = c["enemy"].String(); enemy && enemiesRead_) {
        s.Enemy = *enemy;
        c["enemy"].Check(data_->Enemies.count(*enemy) > 0, "no enemy kind named '" + *enemy + "'");
    }
    if (c["spawnArea"].Present()) {
        s.SpawnArea = c["spawnArea"].Vector2().value_or(Vector2(0.0f));
        c["spawnArea"].Check(s.SpawnArea.x >= 0.0f && s.SpawnArea.y >= 0.0f, "sizes must not be negative");
    }
    s.Count = c["count"].Int().value_or(0);
    c["count"].Check(s.Count >= 0, "must not be negative");
    s.IsStatic = c["isStatic"].BoolOr(false);

    if (auto stats = ReadStats(c["stats"])) {
        s.Stats = std::move(*stats);
        auto find = [&](StatType t) {
            const auto it =
                std::find_if(s.Stats.begin(), s.Stats.end(), [&](const StatDef& st) { return st.Type == t; });
            return it == s.Stats.end() ? nullptr : &*it;
        };
        const StatDef* health = find(StatType::Health);
        c["stats"].Check(health == nullptr || health->Base > 0.0,
                         "the Health stat must be greater than 0: enemies start with that much health");
        std::vector<StatType> needed{StatType::Health};
        if (!s.IsStatic) {
            // What a fighting enemy reads; a static one only needs its health.
            needed.insert(needed.end(), {StatType::Damage, StatType::AttackRange, StatType::AttackCooldown});
        }
        std::string missing;
        for (const StatType t : needed) {
            if (find(t) == nullptr) {
                missing += (missing.empty() ? "" : ", ") + StatName(t);
            }
        }
        c["stats"].Check(missing.empty(), std::string(s.IsStatic ? "a static" : "a fighting") +
                                              " enemy needs these stats; missing: " + missing);
        if (const StatDef* cd = find(StatType::AttackCooldown); cd != nullptr && !s.IsStatic) {
            c["stats"].Check(cd->Base > 0.0,
                             "the AttackCooldown stat must be greater than 0, or the enemy "
                             "strikes every frame");
        }
    }

    s.WeaponType = ReadWeaponType(c["weaponType"]).value_or(WeaponType::Stabbing);
    if (c["weaponType"].Present()) {
        weaponIconNeeds_.emplace(s.WeaponType, "the damage type of the spawner '" + s.Name + "'");
    }
    if (const auto armor = c["armor"].String(); armor && armorsRead_) {
        const auto it = data_->Armors.find(*armor);
        if (c["armor"].Check(it != data_->Armors.end(), "no armour set named '" + *armor + "'")) {
            s.Armor = it->second;
        }
    }
    s.Cooldown = c["cooldown"].Float().value_or(0.0f);
    c["cooldown"].Check(s.Cooldown >= 0.0f, "must not be negative");
    s.ShowCooldown = c["showCooldown"].BoolOr(false);
    s.AggroRange = NonNegative(c["aggroRange"], 0.0f);
    s.AggroDuration = NonNegative(c["aggroDuration"], 0.0f);

    for (const auto& r : c["statRewards"].ArrayOrEmpty()) {
        if (!r.Object({"name", "stat", "type", "value"})) {
            continue;
        }
        StatRewardDef reward;
        reward.Name = Name(r["name"]).value_or("");
        reward.Type = ReadModifierType(r["type"]).value_or(ModifierType::Flat);
        reward.Value = r["value"].Float().value_or(0.0f);
        // Rewards merge into the player's modifier of the same name; an item's modifiers carry the
        // item's name, so a reward named like an item would change the item itself.
        r["name"].Check(reward.Name.empty() || itemNames_.count(reward.Name) == 0,
                        "'" + reward.Name +
                            "' is an item's name; a reward of that name would merge into the "
                            "item's own modifier");
        if (const auto stat = ReadStatType(r["stat"])) {
            reward.Stat = *stat;
            statIconNeeds_.emplace(*stat, "the reward at " + r.Path() + " grants it");
            if (playerStatsRead_) {
                r["stat"].Check(playerStats_.count(*stat) > 0,
                                "the player has no " + StatName(*stat) + " stat");
            }
        }
        s.StatRewards.push_back(reward);
    }

    if (c["itemReward"].Present()) {
        s.ItemReward = ItemRef(c["itemReward"]);
    }
    s.SlotReward = c["slotReward"].IntOr(0);
    if (playerSlotsRead_) {
        const int slots = static_cast<int>(data_->Player.Slots.size());
        c["slotReward"].Check(s.SlotReward >= 0 && s.SlotReward < slots,
                              "slot " + std::to_string(s.SlotReward) + " is outside the player's " +
                                  std::to_string(slots) + " slots");
    }
    for (const auto& g : c["gates"].ArrayOrEmpty()) {
        const auto name = g.String();
        if (!name) {
            continue;
        }
        s.Gates.push_back(*name);
        openedGates_.insert(*name);
        if (gatesRead_) {
            g.Check(gatePaths_.count(*name) > 0, "no gate named '" + *name + "'");
        }
    }
    s.RewardedGpmIndex = c["rewardedGpmIndex"].IntOr(0);
    s.RewardedPoolIndex = c["rewardedPoolIndex"].IntOr(0);
    c["rewardedGpmIndex"].Check(s.RewardedGpmIndex >= 0, "must not be negative");
    c["rewardedPoolIndex"].Check(s.RewardedPoolIndex >= 0, "must not be negative");
    tierUses_.push_back(
        TierUse{c["rewardedGpmIndex"], c["rewardedPoolIndex"], s.RewardedGpmIndex, s.RewardedPoolIndex});
}

void LevelReader::ReadFirecamp(const JsonCursor& c) {
    if (!c.Object({"position", "radius", "regen"})) {
        return;
    }
    FirecampDef& f = data_->Firecamp;
    f.Position = c["position"].Vector3().value_or(Vector3(0.0f));
    if (c["position"].Present()) {
        CheckOnGround(c["position"], f.Position, "the firecamp");
    }
    f.Radius = Positive(c["radius"]).value_or(0.0f);
    f.Regen = c["regen"].Float().value_or(0.0f);
    c["regen"].Check(f.Regen >= 0.0f, "must not be negative");
}

void LevelReader::ReadCamera(const JsonCursor& c) {
    if (!c.Object({"distance", "angleOfAttack", "inertia", "yaw", "fieldOfView"})) {
        return;
    }
    CameraDef& cam = data_->Camera;
    cam.Distance = Positive(c["distance"]).value_or(cam.Distance);
    cam.AngleOfAttack = c["angleOfAttack"].Float().value_or(cam.AngleOfAttack);
    c["angleOfAttack"].Check(cam.AngleOfAttack >= -90.0f && cam.AngleOfAttack <= 90.0f,
                             "must be from -90 to 90 degrees");
    cam.Inertia = c["inertia"].Float().value_or(cam.Inertia);
    cam.Yaw = c["yaw"].Float().value_or(cam.Yaw);
    cam.FieldOfView = c["fieldOfView"].FloatOr(cam.FieldOfView);
    c["fieldOfView"].Check(cam.FieldOfView > 0.0f && cam.FieldOfView < 180.0f,
                           "must be more than 0 and less than 180 degrees");
}

void LevelReader::ReadIconStyles(const JsonCursor& c) {
    if (!c.Object({"stats", "resists", "weaponTypes", "weaponTypesSmall", "rarities"})) {
        return;
    }
    Codebase::Player::IconStyleConfig& icons = *data_->IconStyles;
    if (const auto stats = c["stats"].Members()) {
        statIconsRead_ = true;
        for (const auto& [name, sprite] : *stats) {
            // The member name is the key: check it as a value holding that name.
            const nlohmann::ordered_json nameValue = name;
            const auto type = ReadStatType(JsonCursor(&nameValue, sprite.Path(), problems_));
            const auto text = Name(sprite);
            if (type && text) {
                icons.Styles.push_back(Codebase::Player::StatIconStyle{*type, *text});
            }
        }
    }
    auto weaponStyles = [&](const JsonCursor& list, std::vector<Codebase::Player::WeaponTypeStyle>& out) {
        const auto members = list.Members();
        if (!members) {
            return false;
        }
        for (const auto& [name, sprite] : *members) {
            const nlohmann::ordered_json nameValue = name;
            const auto type = ReadWeaponType(JsonCursor(&nameValue, sprite.Path(), problems_));
            const auto text = Name(sprite);
            if (type && text) {
                out.push_back(Codebase::Player::WeaponTypeStyle{*type, *text});
            }
        }
        return true;
    };
    weaponIconsRead_ = weaponStyles(c["weaponTypes"], icons.WeaponTypeStyles);
    smallWeaponIconsRead_ = weaponStyles(c["weaponTypesSmall"], icons.WeaponTypeMinimizedStyles);

    if (const auto resists = c["resists"].Members()) {
        resistIconsRead_ = true;
        for (const auto& [name, style] : *resists) {
            const nlohmann::ordered_json nameValue = name;
            const auto type = ReadWeaponType(JsonCursor(&nameValue, style.Path(), problems_));
            if (!style.Object({"effective", "ineffective"})) {
                continue;
            }
            auto group = [&](const JsonCursor& g) {
                Codebase::Player::ResistEfficiencyStyle::EfficiencyGroup out;
                if (g.Object({"low", "medium", "high"})) {
                    out.Low = Name(g["low"]).value_or("");
                    out.Medium = Name(g["medium"]).value_or("");
                    out.High = Name(g["high"]).value_or("");
                }
                return out;
            };
            Codebase::Player::ResistEfficiencyStyle entry;
            entry.Effective = group(style["effective"]);
            entry.Ineffective = group(style["ineffective"]);
            if (type) {
                entry.WeaponType = *type;
                icons.ResistStyles.push_back(entry);
            }
        }
    }
    if (const auto rarities = c["rarities"].Members()) {
        rarityIconsRead_ = true;
        for (const auto& [name, sprite] : *rarities) {
            const nlohmann::ordered_json nameValue = name;
            const auto rarity = ReadRarity(JsonCursor(&nameValue, sprite.Path(), problems_));
            const auto text = Name(sprite);
            if (rarity && text) {
                icons.ItemRarityStyles.push_back(Codebase::Player::ItemRarityStyle{*rarity, *text});
            }
        }
    }
}

std::optional<std::vector<Codebase::Player::RewardPool>> LevelReader::ReadPools(const JsonCursor& c) {
    const auto list = c.Array();
    if (!list) {
        return std::nullopt;
    }
    std::vector<Codebase::Player::RewardPool> pools;
    for (const auto& p : *list) {
        Codebase::Player::RewardPool& pool = pools.emplace_back();
        const auto entries = p.Array();
        if (!entries) {
            continue;
        }
        p.Check(!entries->empty(), "the pool is empty: an offer drawn from it would fail");
        for (const auto& e : *entries) {
            if (!e.Object({"type", "weight"})) {
                continue;
            }
            const auto type = ReadStatType(e["type"]);
            const auto weight = e["weight"].Float();
            if (weight) {
                e["weight"].Check(*weight >= 0.0f, "must not be negative");
            }
            if (type && weight) {
                pool.Reward.push_back(Codebase::Player::WeightedReward{*type, *weight});
            }
        }
    }
    return pools;
}

void LevelReader::ReadRewarded(const JsonCursor& c) {
    if (!c.Object({"rewardChances", "rewardGpms"})) {
        return;
    }
    auto& rewarded = *data_->Rewarded;
    auto chances = ReadPools(c["rewardChances"]);
    auto gpms = ReadPools(c["rewardGpms"]);
    if (!chances || !gpms) {
        return;
    }
    rewardedRead_ = true;
    rewarded.RewardChances = std::move(*chances);
    rewarded.RewardGpms = std::move(*gpms);
    // Offers start at tier 0 before any kill.
    c["rewardChances"].Check(!rewarded.RewardChances.empty(),
                             "needs at least one pool: offers start from pool 0");
    c["rewardGpms"].Check(!rewarded.RewardGpms.empty(),
                          "needs at least one table: offers start from table 0");
    const std::size_t tiers = std::min(rewarded.RewardChances.size(), rewarded.RewardGpms.size());
    for (std::size_t i = 0; i < tiers; ++i) {
        for (const auto& chance : rewarded.RewardChances[i].Reward) {
            statIconNeeds_.emplace(chance.Type, "chance pool " + std::to_string(i) + " can offer it");
            const auto& amounts = rewarded.RewardGpms[i].Reward;
            const bool has = std::any_of(amounts.begin(), amounts.end(),
                                         [&](const auto& a) { return a.Type == chance.Type; });
            if (!has) {
                problems_.Add(JsonCursor::Append(c["rewardGpms"].Path(), std::to_string(i)),
                              "no amount for " + StatName(chance.Type) + ", which chance pool " +
                                  std::to_string(i) + " can draw");
            }
        }
    }
}

void LevelReader::ReadGround(const JsonCursor& c) {
    if (!c.Object({"areas", "walls", "obstacles", "look"})) {
        return;
    }
    GroundDef& g = data_->Ground;
    const auto areas = c["areas"].Array();
    if (areas) {
        for (const auto& a : *areas) {
            if (!a.Object({"center", "size"})) {
                continue;
            }
            Engine::Navigation::GroundRect rect;
            rect.Center = a["center"].Vector3().value_or(Vector3(0.0f));
            rect.Size = a["size"].Vector2().value_or(Vector2(1.0f));
            PositiveComponents(a["size"], {rect.Size.x, rect.Size.y});
            g.Geometry.Ground.push_back(rect);
        }
        c["areas"].Check(!areas->empty(), "the level needs at least one walkable area");
        groundRead_ = !areas->empty();
        if (groundRead_) {
            // The navigation mesh samples the level on a grid of limited size.
            Vector2 low(std::numeric_limits<float>::max());
            Vector2 high(std::numeric_limits<float>::lowest());
            for (const auto& r : g.Geometry.Ground) {
                low = glm::min(low, Vector2(r.Center.x, r.Center.z) - r.Size * 0.5f);
                high = glm::max(high, Vector2(r.Center.x, r.Center.z) + r.Size * 0.5f);
            }
            const Vector2 span = high - low;
            c["areas"].Check(
                span.x <= MaxLevelExtent && span.y <= MaxLevelExtent,
                "the walkable areas span " + std::to_string(static_cast<int>(std::ceil(span.x))) + " x " +
                    std::to_string(static_cast<int>(std::ceil(span.y))) + " world units; at most " +
                    std::to_string(static_cast<int>(MaxLevelExtent)) + " along each axis");
        }
    }
    auto boxes = [&](const JsonCursor& list) {
        for (const auto& b : list.ArrayOrEmpty()) {
            if (!b.Object({"center", "size", "yaw"})) {
                continue;
            }
            Engine::Navigation::ObstacleBox box;
            box.Center = b["center"].Vector3().value_or(Vector3(0.0f));
            box.Size = b["size"].Vector3().value_or(Vector3(1.0f));
            PositiveComponents(b["size"], {box.Size.x, box.Size.y, box.Size.z});
            box.YawDegrees = b["yaw"].FloatOr(0.0f);
            g.Geometry.Obstacles.push_back(box);
        }
    };
    boxes(c["walls"]);
    g.WallCount = g.Geometry.Obstacles.size();
    boxes(c["obstacles"]);
    const JsonCursor look = c["look"];
    if (look.Present() && look.Object({"ground", "walls", "obstacles"})) {
        g.GroundColor = look["ground"].ColorOr(g.GroundColor);
        g.WallColor = look["walls"].ColorOr(g.WallColor);
        g.ObstacleColor = look["obstacles"].ColorOr(g.ObstacleColor);
    }
}

void LevelReader::CheckOnGround(const JsonCursor& c, Vector3 p, const char* what) {
    if (!groundRead_) {
        return;
    }
    constexpr float slack = 0.01f;
    const auto& areas = data_->Ground.Geometry.Ground;
    const bool on = std::any_of(areas.begin(), areas.end(), [&](const Engine::Navigation::GroundRect& r) {
        return std::abs(p.x - r.Center.x) <= r.Size.x * 0.5f + slack &&
               std::abs(p.z - r.Center.z) <= r.Size.y * 0.5f + slack;
    });
    c.Check(on, std::string(what) + " stands outside every walkable area");
}

void LevelReader::CheckArmourCoverage() {
    if (!itemsRead_ || !armorsRead_) {
        return;
    }
    // Every weapon the player can hold strikes with its type; the damage step needs a resist for it.
    std::map<WeaponType, std::string> weapons;
    for (const auto& item : data_->Items->Items) {
        if (item->SlotType == ItemSlotType::Weapon) {
            weapons.emplace(item->DamageType, item->Key);
        }
    }
    for (const auto& [name, armor] : data_->Armors) {
        for (const auto& [type, key] : weapons) {
            if (armor->Find(type) == nullptr) {
                problems_.Add(JsonCursor::Append("/armors", name),
                              "no resist for " + WeaponName(type) + ", which the weapon '" + key + "' deals");
            }
        }
    }
}

void LevelReader::CheckIcons() {
    const auto& icons = *data_->IconStyles;
    auto report = [&](bool read, const char* path, const std::string& what, const std::string& reason) {
        if (read) {
            problems_.Add(path, "no " + what + " (" + reason + ")");
        }
    };
    for (const auto& [type, reason] : statIconNeeds_) {
        const bool has = std::any_of(icons.Styles.begin(), icons.Styles.end(),
                                     [&](const auto& s) { return s.StatType == type; });
        if (!has) {
            report(statIconsRead_, "/iconStyles/stats", "icon for " + StatName(type), reason);
        }
    }
    for (const auto& [type, reason] : resistIconNeeds_) {
        const bool has = std::any_of(icons.ResistStyles.begin(), icons.ResistStyles.end(),
                                     [&](const auto& s) { return s.WeaponType == type; });
        if (!has) {
            report(resistIconsRead_, "/iconStyles/resists", "resist icons for " + WeaponName(type), reason);
        }
    }
    for (const auto& [type, reason] : weaponIconNeeds_) {
        auto has = [&](const std::vector<Codebase::Player::WeaponTypeStyle>& list) {
            return std::any_of(list.begin(), list.end(), [&](const auto& s) { return s.WeaponType == type; });
        };
        if (!has(icons.WeaponTypeStyles)) {
            report(weaponIconsRead_, "/iconStyles/weaponTypes", "icon for " + WeaponName(type), reason);
        }
        if (!has(icons.WeaponTypeMinimizedStyles)) {
            report(smallWeaponIconsRead_, "/iconStyles/weaponTypesSmall", "icon for " + WeaponName(type),
                   reason);
        }
    }
    for (const auto& [rarity, reason] : rarityIconNeeds_) {
        const bool has = std::any_of(icons.ItemRarityStyles.begin(), icons.ItemRarityStyles.end(),
                                     [&](const auto& s) { return s.Rarity == rarity; });
        if (!has) {
            report(rarityIconsRead_, "/iconStyles/rarities",
                   "background for " + Codebase::Player::Inventory::RarityName(rarity), reason);
        }
    }
}

void LevelReader::CheckRewardTiers() {
    if (!rewardedRead_) {
        return;
    }
    const auto& rewarded = *data_->Rewarded;
    for (const TierUse& use : tierUses_) {
        use.Gpm.Check(use.GpmIndex < static_cast<int>(rewarded.RewardGpms.size()),
                      "no amount table " + std::to_string(use.GpmIndex) + " (rewardGpms has " +
                          std::to_string(rewarded.RewardGpms.size()) + ")");
        use.Pool.Check(use.PoolIndex < static_cast<int>(rewarded.RewardChances.size()),
                       "no chance pool " + std::to_string(use.PoolIndex) + " (rewardChances has " +
                           std::to_string(rewarded.RewardChances.size()) + ")");
    }
}

void LevelReader::CheckGatesAreOpened() {
    if (!spawnersRead_) {
        return;
    }
    for (const auto& gate : data_->Gates) {
        if (openedGates_.count(gate.Name) == 0) {
            problems_.Add(gatePaths_[gate.Name], "no spawner opens the gate '" + gate.Name + "'");
        }
    }
}

}  // namespace Level
