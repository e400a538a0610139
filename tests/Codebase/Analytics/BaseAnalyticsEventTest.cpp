/*
 * Pins the name and the exact JSON text of the analytics events, one table row per case. Each row
 * builds an event, holds it through a pointer to the base class, and compares Name() and ToJson()
 * with literal strings, so key order, spacing and escaping all count as part of the result.
 */
#include "Codebase/Analytics/BaseAnalyticsEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Codebase/Analytics/Events/BootEvent.h"
#include "Codebase/Analytics/Events/BuyItemEvent.h"
#include "Codebase/Analytics/Events/CollectBoosterChestEvent.h"
#include "Codebase/Analytics/Events/GateOpenEvent.h"
#include "Codebase/Analytics/Events/LevelEndEvent.h"
#include "Codebase/Analytics/Events/LevelExitEvent.h"
#include "Codebase/Analytics/Events/LevelStartEvent.h"
#include "Codebase/Analytics/Events/PlaytimeEvent.h"
#include "Codebase/Analytics/Events/RewardedEvent.h"

using namespace Game::Core::Analytics;
using Codebase::Analytics::Events::GateOpenEvent;

namespace {

TEST(BaseAnalyticsEvent, EveryEventHasItsNameAndItsExactPayload) {
    struct Row {
        std::shared_ptr<const BaseAnalyticsEvent> event;
        const char* name;
        const char* json;
    };
    // The rows beyond the plain ones cover edge values. Quotes and a backslash in a gate name must
    // come out escaped. RewardedEvent turns its first argument into the outer key and its second
    // into the value under "key", where an empty string stays "" and nullopt becomes null. A time
    // of -1 passes through unclamped.
    const std::vector<Row> rows = {
        {std::make_shared<BootEvent>(0), "boot", R"({"time":0})"},
        {std::make_shared<GateOpenEvent>("Gate_3"), "gate_open", R"({"gate_number":"Gate_3"})"},
        {std::make_shared<GateOpenEvent>("the \"north\" gate\\"), "gate_open",
         R"({"gate_number":"the \"north\" gate\\"})"},
        {std::make_shared<PlaytimeEvent>(2), "playtime_event", R"({"playTime":2})"},
        {std::make_shared<RewardedEvent>("watched", "Damage"), "rewarded", R"({"watched":{"key":"Damage"}})"},
        {std::make_shared<RewardedEvent>("total", "3"), "rewarded", R"({"total":{"key":"3"}})"},
        {std::make_shared<RewardedEvent>("loaded", ""), "rewarded", R"({"loaded":{"key":""}})"},
        {std::make_shared<RewardedEvent>("displayed", std::nullopt), "rewarded",
         R"({"displayed":{"key":null}})"},
        {std::make_shared<BuyItemEvent>("shop", "Sword"), "buy_item",
         R"({"placement":"shop","itemName":"Sword"})"},
        {std::make_shared<CollectBoosterChestEvent>("magnet"), "collect_booster_chest",
         R"({"booster":"magnet"})"},
        {std::make_shared<LevelStartEvent>(4), "level_start", R"({"levelNumber":4})"},
        {std::make_shared<LevelEndEvent>(4, false, 93, 2), "level_end",
         R"({"levelNumber":4,"completed":false,"time":93,"temporaryBoosters":2})"},
        {std::make_shared<LevelEndEvent>(5, true, -1, 0), "level_end",
         R"({"levelNumber":5,"completed":true,"time":-1,"temporaryBoosters":0})"},
        {std::make_shared<LevelExitEvent>(4, 12), "level_exit", R"({"levelNumber":4,"time":12})"},
    };
    for (const Row& row : rows) {
        // Each check prints the other column: "rewarded" names four rows, so only the JSON tells
        // which of them failed.
        EXPECT_EQ(row.event->Name(), row.name) << row.json;
        EXPECT_EQ(row.event->ToJson(), row.json) << row.name;
    }
}

}  // namespace
