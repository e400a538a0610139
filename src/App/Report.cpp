/*
 * Gathers the figures of a run into one JSON object and writes it to a file. BuildReport creates
 * the object and passes it to AddPlayer, AddFight and AddAds, which add their own top-level keys
 * from the scene and from models looked up in World, so it has to run while these still exist. A
 * model that is not registered leaves its keys out. ordered_json keeps insertion order, so the
 * order of the calls is the order in the file.
 */
#include "App/Report.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "Codebase/Core/SaveSystem.h"
#include "Codebase/Core/World.h"
#include "Codebase/Enemy/EnemiesModel.h"
#include "Codebase/Enemy/EnemySpawner.h"
#include "Codebase/Integrations/Ads/AdsInitialize.h"
#include "Codebase/Player/PlayerModel.h"
#include "Engine/Scene/Log.h"
#include "Engine/Scene/Scene.h"
#include "Engine/Sdk/AnalyticsSdk.h"
#include "Engine/Sdk/AttributionSdk.h"

namespace App {
namespace {

using Codebase::Core::World;
using nlohmann::ordered_json;

ordered_json Vec(Engine::Scene::Vector3 v) {
    return ordered_json::array({v.x, v.y, v.z});
}

// Without a PlayerModel neither "player" nor "gates" is written. With a model but no unit, health,
// position and stats are missing while items, slots, revives and gates still appear, so a reader
// must not expect the first group.
void AddPlayer(ordered_json& report) {
    const auto* model = World::Find<Codebase::Player::PlayerModel>();
    if (model == nullptr) {
        return;
    }
    ordered_json player;
    if (const auto* unit = model->Unit.Get()) {
        player["health"] = unit->CurrentHealth;
        player["max_health"] = unit->GetStatValue(Codebase::Unit::StatType::Health);
        player["position"] = Vec(unit->GetTransform().Position());
        ordered_json stats = ordered_json::array();
        for (const auto& s : unit->Stats) {
            // A braced list of pairs that each start with a string becomes a JSON object, so this
            // appends {"type": ..., "value": ...} and not nested arrays.
            stats.push_back({{"type", Codebase::Unit::StatTypeName(s->Type)}, {"value", s->Get()}});
        }
        player["stats"] = stats;
    }
    ordered_json items = ordered_json::array();
    for (const auto& item : model->Items) {
        bool equipped = false;
        for (const auto& slot : model->ItemSlots) {
            // Compares the slot's ItemModel with the item itself and not their keys, as two items
            // may share a key.
            equipped = equipped || slot->ItemModel == item;
        }
        items.push_back({{"key", item->Key()}, {"level", item->Level}, {"equipped", equipped}});
    }
    player["items"] = items;
    ordered_json slots = ordered_json::array();
    for (const auto& slot : model->ItemSlots) {
        // Both branches of the conditional are wrapped in ordered_json because a key and nullptr
        // have no common type. An empty slot thus keeps its "item" entry, as null.
        slots.push_back(
            {{"type", Codebase::Player::Inventory::ItemSlotTypeName(slot->SlotType)},
             {"unlocked", slot->IsUnlocked},
             {"item", slot->ItemModel ? ordered_json(slot->ItemModel->Key()) : ordered_json(nullptr)}});
    }
    player["slots"] = slots;
    player["revives"] = model->ReviveCount();
    report["player"] = player;

    ordered_json gates = ordered_json::array();
    for (const auto& g : model->Gates) {
        gates.push_back({{"key", g.Key}, {"unlocked", g.Unlocked}});
    }
    // Read from the player's model but stored at the top level, beside "player".
    report["gates"] = gates;
}

// Kills are summed over the spawners found among the scene's objects. The breakdown is keyed by
// object name, so it adds up to the total only while those names differ.
void AddFight(ordered_json& report, const Engine::Scene::Scene& scene) {
    int kills = 0;
    // Made an object at once so that a scene without spawners gives {}; a default ordered_json
    // would print null.
    ordered_json bySpawner = ordered_json::object();
    for (const auto& obj : scene.Objects()) {
        if (const auto* spawner = obj->GetComponent<Codebase::Enemy::EnemySpawner>()) {
            kills += spawner->KillCount();
            bySpawner[obj->Name()] = spawner->KillCount();
        }
    }
    report["kills"] = kills;
    report["kills_by_spawner"] = bySpawner;
    // With no model the key is left out, which keeps "not known" apart from 0 alive.
    if (const auto* enemies = World::Find<Codebase::Enemy::EnemiesModel>()) {
        report["enemies_alive"] = enemies->Enemies.size();
    }
}

void AddAds(ordered_json& report) {
    const auto* ads = World::Find<Codebase::Integrations::Ads::AdsInitialize>();
    if (ads == nullptr) {
        return;
    }
    const auto& counts = ads->Counts();
    report["ads"] = {{"offers", counts.Offers},
                     {"shown", counts.Shown},
                     {"watched", counts.Watched},
                     {"hidden_without_reward", counts.HiddenWithoutReward},
                     {"load_failures", counts.LoadFailures},
                     {"impressions", counts.Impressions},
                     {"revenue", counts.Revenue}};
}

}  // namespace

std::string BuildReport(const Engine::Scene::Scene& scene, const RunFacts& facts) {
    ordered_json report;
    report["game_time"] = scene.ElapsedTime();
    report["frames"] = facts.Frames;
    report["errors"] = scene.ErrorCount();
    AddPlayer(report);
    AddFight(report, scene);
    if (const auto* saves = World::Find<Codebase::Core::SaveSystem>()) {
        report["saves"] = saves->SaveCount();
    }
    ordered_json analytics = ordered_json::object();
    for (const auto& [name, count] : Engine::Sdk::AnalyticsSdk::Instance().CountsByName()) {
        analytics[name] = count;
    }
    report["analytics"] = analytics;
    // This SDK is looked up in the scene and may be absent, unlike the analytics one; a 0 below
    // therefore means either no unwritten lines or no attribution SDK.
    const auto* attribution = scene.FindResource<Engine::Sdk::AttributionSdk>();
    report["unwritten_lines"] = {{"analytics", Engine::Sdk::AnalyticsSdk::Instance().UnwrittenLines()},
                                 {"attribution", attribution != nullptr ? attribution->UnwrittenLines() : 0}};
    AddAds(report);
    // Indents by two spaces. dump throws if a string, such as an object's name, is not valid
    // UTF-8.
    return report.dump(2);
}

// Replaces a file already at the path. Failure is logged and not returned, so the caller cannot
// tell from this call.
void WriteReport(const std::string& path, const Engine::Scene::Scene& scene, const RunFacts& facts) {
    std::ofstream out(path);
    out << BuildReport(scene, facts) << '\n';
    // A failed open leaves the stream in a failed state in which << does nothing, so this test
    // after the write covers the open too.
    if (!out) {
        Engine::Scene::Log::Error("cannot write the report to " + path);
    }
}

}  // namespace App
