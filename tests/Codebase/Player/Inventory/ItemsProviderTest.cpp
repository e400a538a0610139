/*
 * Checks the item catalogue's two lookups and the relabelling done by an item configuration. Items
 * are found by exact key and colours by rarity number, and a failed lookup throws with a message
 * that names what was asked for. Validation copies the item's name onto its stat modifiers.
 */
#include "Codebase/Player/Inventory/ItemsProvider.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

using namespace Codebase::Player::Inventory;
using Codebase::Unit::ModifierSource;
using Codebase::Unit::ModifierType;
using Codebase::Unit::StatModifier;
using Codebase::Unit::StatType;

namespace {

std::shared_ptr<const ItemConfig> Config(std::string key, std::string name) {
    auto config = std::make_shared<ItemConfig>();
    config->Key = std::move(key);
    config->Name = std::move(name);
    return config;
}

TEST(ItemsProvider, GetReturnsTheFirstConfigurationWithExactlyThatKey) {
    ItemsProvider provider;
    // The keys differ in case or repeat: case must match, and of the two "sword" entries the
    // earlier one wins.
    provider.Items = {Config("sword", "Iron Sword"), Config("Sword", "Capital Sword"),
                      Config("sword", "Second Sword")};
    EXPECT_EQ(provider.Get("sword")->Name, "Iron Sword");
    EXPECT_EQ(provider.Get("Sword")->Name, "Capital Sword");
}

TEST(ItemsProvider, GetOfAMissingKeyNamesTheKey) {
    ItemsProvider provider;
    // A search for a missing key goes through the whole list, so it also meets the null entry and
    // must pass over it.
    provider.Items = {Config("sword", "Iron Sword"), nullptr};
    try {
        provider.Get("SWORD");
        // Reached only if Get returns; without it, a lookup that threw nothing would pass the
        // test.
        FAIL() << "expected an exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "no item with key 'SWORD' in the catalogue");
    }
}

TEST(ItemsProvider, RarityColourIsIndexedByRarityNumberAndATooShortTableNamesTheRarity) {
    ItemsProvider provider;
    // Three colours cover the numbers 0 to 2, so Rare (2) gets the last one and Epic (3) is the
    // first without a colour.
    provider.RarityColors = {{1, 1, 1, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    EXPECT_EQ(provider.GetRarityColor(Rarity::Rare), Engine::Scene::Vector4(0, 0, 1, 1));
    try {
        provider.GetRarityColor(Rarity::Epic);
        FAIL() << "expected an exception";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "no colour for rarity Epic (3): the catalogue has 3 rarity colours");
    }
    // A negative number must be refused too, not used as an index.
    EXPECT_THROW(provider.GetRarityColor(static_cast<Rarity>(-1)), std::out_of_range);
}

TEST(ItemConfig, EditorValidationLabelsEveryModifierWithTheItemName) {
    ItemConfig config;
    config.Name = "Iron Sword";
    // The test keeps its own pointer to this modifier, to see that validation changes the shared
    // object itself and not a copy.
    auto shared = std::make_shared<StatModifier>(
        StatModifier{"old label", StatType::Health, ModifierType::Flat, ModifierSource::Item, 5});
    config.StatModifiers = {shared, nullptr,
                            std::make_shared<StatModifier>(StatModifier{
                                "", StatType::Damage, ModifierType::Flat, ModifierSource::Item, 1})};
    // An old label is replaced, an empty one filled in, and the null entry skipped.
    config.ApplyEditorValidation();
    EXPECT_EQ(shared->Name, "Iron Sword");
    EXPECT_EQ(config.StatModifiers[2]->Name, "Iron Sword");
}

}  // namespace
