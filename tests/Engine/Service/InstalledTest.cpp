/*
 * Pins down how a type's current instance is installed, found and restored. A scope puts its
 * object in place and brings back the previous state when it ends, and the type's policy decides
 * whether asking with none installed throws or yields a built-in object.
 */
#include "Engine/Service/Installed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using Engine::Service::Installed;
using Engine::Service::WhenNoneInstalled;
using ::testing::HasSubstr;

// Uses the default policy, under which asking for an instance with none installed throws.
struct Store : Installed<Store> {
    int id = 0;
};
struct Sdk : Installed<Sdk, WhenNoneInstalled::UseBuiltIn> {
    int id = 0;
};
// The const argument lets a const object be installed.
struct Settings : Installed<const Settings> {
    int id = 0;
};

TEST(Installed, ScopesNestAndEachRestoresTheOneInstalledBeforeIt) {
    Store outer;
    Store inner;
    outer.id = 1;
    inner.id = 2;
    ASSERT_FALSE(Store::HasInstance());
    {
        Store::ScopedInstance a(outer);
        {
            Store::ScopedInstance b(inner);
            EXPECT_EQ(Store::Instance().id, 2);
        }
        EXPECT_EQ(&Store::Instance(), &outer);
        // Replaces the scope's object by hand. When the scope ends it still goes back to none, the
        // state it found at its start.
        Store::SetInstance(&inner);
    }
    EXPECT_FALSE(Store::HasInstance()) << "a scope restores what it found, whatever was set meanwhile";
}

TEST(Installed, WithNoneInstalledAServiceFallsBackToItsBuiltInOrNamesTheFix) {
    // Fetching the built-in object first shows that even using it does not make it count as
    // installed.
    Sdk& builtIn = Sdk::Instance();
    EXPECT_FALSE(Sdk::HasInstance()) << "the built-in one does not count as installed";
    Sdk mine;
    {
        Sdk::ScopedInstance installed(mine);
        EXPECT_EQ(&Sdk::Instance(), &mine);
    }
    EXPECT_EQ(&Sdk::Instance(), &builtIn);

    EXPECT_THAT([] { Store::Instance(); },
                ::testing::ThrowsMessage<std::logic_error>(
                    HasSubstr("no Store is installed: call Store::SetInstance with the one of this run")));
    const Settings settings;
    Settings::ScopedInstance installed(settings);
    EXPECT_EQ(&Settings::Instance(), &settings) << "read-only settings install as const";
}

}  // namespace
