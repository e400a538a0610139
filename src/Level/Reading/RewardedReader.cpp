/*
 * Reads two parallel lists of weighted stat pools, where index i of one belongs with index i of
 * the other. Both go through ReadPools, which drops entries it cannot read but keeps a place for
 * each pool, so the indexes still match. Read then tests the two lists against each other and
 * leaves a copy of the result in the shared checks.
 */
#include "Level/Reading/RewardedReader.h"

#include <algorithm>

#include "Level/Reading/ValueReader.h"

namespace Level::Reading {
namespace {

std::optional<std::vector<Codebase::Player::RewardPool>> ReadPools(const JsonCursor& c) {
    const auto list = c.Array();
    if (!list) {
        return std::nullopt;
    }
    std::vector<Codebase::Player::RewardPool> pools;
    for (const auto& p : *list) {
        // The pool is added before its entries are read, so an unreadable one stays as an empty
        // pool and later tiers keep their index.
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
            const auto type = ValueReader::StatType(e["type"]);
            const auto weight = e["weight"].Float();
            if (weight) {
                e["weight"].Check(*weight >= 0.0f, "must not be negative");
            }
            // A negative weight is reported above and the entry still kept; here only an
            // unreadable type or weight drops it.
            if (type && weight) {
                pool.Reward.push_back(Codebase::Player::WeightedReward{*type, *weight});
            }
        }
    }
    return pools;
}

}  // namespace

std::optional<Codebase::Player::RewardedConfig> RewardedReader::Read(const JsonCursor& c,
                                                                     LevelChecks& checks) {
    if (!c.Object({"rewardChances", "rewardGpms"})) {
        return std::nullopt;
    }
    auto chances = ReadPools(c["rewardChances"]);
    auto gpms = ReadPools(c["rewardGpms"]);
    // Tested after both lists are read, so one pass reports the problems of both.
    if (!chances || !gpms) {
        return std::nullopt;
    }
    Codebase::Player::RewardedConfig rewarded;
    rewarded.RewardChances = std::move(*chances);
    rewarded.RewardGpms = std::move(*gpms);
    // Offers start at tier 0 before any kill.
    c["rewardChances"].Check(!rewarded.RewardChances.empty(),
                             "needs at least one pool: offers start from pool 0");
    c["rewardGpms"].Check(!rewarded.RewardGpms.empty(),
                          "needs at least one table: offers start from table 0");
    // Only tiers found in both lists can be compared: with 3 chance pools and 2 amount tables,
    // tiers 0 and 1 are checked.
    const std::size_t tiers = std::min(rewarded.RewardChances.size(), rewarded.RewardGpms.size());
    for (std::size_t i = 0; i < tiers; ++i) {
        for (const auto& chance : rewarded.RewardChances[i].Reward) {
            checks.NeedStatIcon(chance.Type, "chance pool " + std::to_string(i) + " can offer it");
            const auto& amounts = rewarded.RewardGpms[i].Reward;
            const bool has = std::any_of(amounts.begin(), amounts.end(),
                                         [&](const auto& a) { return a.Type == chance.Type; });
            if (!has) {
                c["rewardGpms"]
                    .Named(JsonCursor::Append(c["rewardGpms"].Path(), std::to_string(i)))
                    .Fail("no amount for " + Codebase::Unit::StatTypeName(chance.Type) +
                          ", which chance pool " + std::to_string(i) + " can draw");
            }
        }
    }
    checks.Rewarded = rewarded;
    return rewarded;
}

}  // namespace Level::Reading
