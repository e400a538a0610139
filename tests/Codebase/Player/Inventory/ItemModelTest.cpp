/*
 * Pins down the item numbers derived from rarity, level and cooldown. Damage per second depends on
 * rarity and level alone, and damage per hit is that value times the cooldown. The edge cases are
 * a zero cooldown, integer wrap-around, a rarity outside the enum and an item without a
 * configuration.
 */
#include "Codebase/Player/Inventory/ItemModel.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <stdexcept>

using namespace Codebase::Player::Inventory;

namespace {

// Builds an item with its own configuration, so the cases share no state.
ItemModel Item(Rarity rarity, int level, float cooldown) {
    auto config = std::make_shared<ItemConfig>();
    config->Key = "blade";
    config->Rarity = rarity;
    config->AttackCooldown = cooldown;
    ItemModel item;
    item.Level = level;
    item.Config = config;
    return item;
}

TEST(ItemModel, DamagePerSecondGrowsByARarityStepPerLevelWhateverTheCooldown) {
    const int levels[] = {1, 2, 3, 5, 10};
    struct Row {
        Rarity rarity;
        double dps[5];
    };
    // With r as the rarity number, level 1 gives 10 + 20r and each further level adds 2^r x r + 2.
    // Epic (3) starts at 70 and adds 26 per level, so level 10 gives 70 + 9 x 26 = 304.
    const Row table[] = {
        {Rarity::Common, {10, 12, 14, 18, 28}},        {Rarity::Uncommon, {30, 34, 38, 46, 66}},
        {Rarity::Rare, {50, 60, 70, 90, 140}},         {Rarity::Epic, {70, 96, 122, 174, 304}},
        {Rarity::Legendary, {90, 156, 222, 354, 684}}, {Rarity::Ondrel, {110, 272, 434, 758, 1568}},
    };
    for (const Row& row : table) {
        for (int i = 0; i < 5; ++i) {
            for (const float cooldown : {0.5f, 2.0f, 1.3f}) {
                const ItemModel item = Item(row.rarity, levels[i], cooldown);
                EXPECT_DOUBLE_EQ(item.DPS(), row.dps[i])
                    << RarityName(row.rarity) << " level " << levels[i] << " cooldown " << cooldown;
                // The float is widened before the multiplication, so 1.3f keeps its float
                // rounding; the double 1.3 would give a different product.
                EXPECT_DOUBLE_EQ(item.Damage(), row.dps[i] * double(cooldown))
                    << RarityName(row.rarity) << " level " << levels[i] << " cooldown " << cooldown;
            }
        }
    }
}

TEST(ItemModel, SlowerWeaponHitsHarderPerHit) {
    EXPECT_EQ(Item(Rarity::Common, 1, 0.5f).Damage(), 5);
    EXPECT_EQ(Item(Rarity::Common, 1, 0.5f).DPS(), 10);
    // Rare at level 3 has 50 + 2 x 10 = 70 per second, and a 2 s cooldown doubles that per hit.
    EXPECT_EQ(Item(Rarity::Rare, 3, 2.0f).Damage(), 140);
    EXPECT_EQ(Item(Rarity::Rare, 3, 2.0f).DPS(), 70);
}

TEST(ItemModel, ZeroCooldownGivesNoDamageAndNoNumberPerSecond) {
    const ItemModel item = Item(Rarity::Epic, 4, 0.0f);
    EXPECT_EQ(item.Damage(), 0);
    // Zero damage over a zero cooldown is 0 / 0, which is NaN, so callers can't compare the result
    // as an ordinary number.
    EXPECT_TRUE(std::isnan(item.DPS()));
}

TEST(ItemModel, ExtremeLevelsAndRaritiesWrapLikeThirtyTwoBitIntegersInsteadOfFailing) {
    // Level − 1 at the lowest level wraps to the highest: (2 × 2147483647 + 10) × 1.
    EXPECT_EQ(Item(Rarity::Common, INT32_MIN, 1.0f).Damage(), 2.0 * 2147483647.0 + 10.0);
    // A rarity past the members still follows the formula: 2^6 × 6 + 2 = 386 per level, 10 + 120 at level 1.
    EXPECT_EQ(Item(static_cast<Rarity>(6), 2, 1.0f).DPS(), 386 + 130);
}

TEST(ItemModel, ItemWithoutConfigurationFailsWhenAskedForItsNumbers) {
    const ItemModel item;
    // A default item has no configuration, and asking for its numbers must throw rather than
    // follow a null pointer.
    EXPECT_THROW(item.Key(), std::logic_error);
    EXPECT_THROW(item.Damage(), std::logic_error);
}

}  // namespace
