/*
 * Checks how World stores and looks up one service per type. Entries live in state shared by all
 * callers, so the fixture empties it around every test. The cases separate three lookups: Get
 * throws for a type that was not registered, Find gives null instead, and Has reports the
 * registration even when the entry is null or its component has been destroyed.
 */
#include "Codebase/Core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Engine/Scene/Scene.h"

using Codebase::Core::World;

namespace WorldTestServices {

class SaveSystem {};

class IAnalyticsWrapper {
public:
    virtual ~IAnalyticsWrapper() = default;
};
class SdkAnalyticsWrapper : public IAnalyticsWrapper {};

struct PlayerModel {
    int id = 0;
};

// Owned by its scene, so it can be destroyed while World still has an entry for it.
class Joystick : public Engine::Scene::Component {};

}  // namespace WorldTestServices

namespace {

using namespace WorldTestServices;

class WorldTest : public ::testing::Test {
protected:
    void SetUp() override { World::Clear(); }
    void TearDown() override { World::Clear(); }
};

// Takes a plain function pointer, so only lambdas without captures fit. When nothing is thrown,
// the returned "no exception" makes the caller's comparison fail with a readable text.
std::string MissingServiceMessage(void (*fetch)()) {
    try {
        fetch();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no exception";
}

TEST_F(WorldTest, MissingServiceNamesTheShortTypeNameWithoutNamespace) {
    EXPECT_EQ(MissingServiceMessage([] { World::Get<SaveSystem>(); }),
              "[GameContext] No service found for type SaveSystem");
}

TEST_F(WorldTest, ServiceIsFoundOnlyUnderTheExactTypeItWasRegisteredAs) {
    World::Set(std::make_unique<SdkAnalyticsWrapper>());
    EXPECT_NE(World::Get<SdkAnalyticsWrapper>(), nullptr);
    EXPECT_FALSE(World::Has<IAnalyticsWrapper>());
    EXPECT_EQ(MissingServiceMessage([] { World::Get<IAnalyticsWrapper>(); }),
              "[GameContext] No service found for type IAnalyticsWrapper");

    // Without this the owned SdkAnalyticsWrapper would still be registered and the EXPECT_THROW
    // below would fail.
    World::Clear();
    SdkAnalyticsWrapper concrete;
    // The explicit type argument makes the interface the key, although the pointer is to the
    // derived class.
    World::Set<IAnalyticsWrapper>(&concrete);
    EXPECT_EQ(World::Get<IAnalyticsWrapper>(), &concrete);
    EXPECT_THROW(World::Get<SdkAnalyticsWrapper>(), std::runtime_error);
}

TEST_F(WorldTest, NullEntryYieldsNullAndCountsAsRegistered) {
    // The cast selects the raw pointer form; a bare nullptr also converts to a unique_ptr.
    World::Set<SaveSystem>(static_cast<SaveSystem*>(nullptr));
    EXPECT_TRUE(World::Has<SaveSystem>());
    EXPECT_EQ(World::Get<SaveSystem>(), nullptr);

    World::Set(std::unique_ptr<PlayerModel>());
    EXPECT_TRUE(World::Has<PlayerModel>());
    EXPECT_EQ(World::Get<PlayerModel>(), nullptr);
}

TEST_F(WorldTest, LastRegistrationWinsWhetherOwnedOrBorrowed) {
    World::Set(std::make_unique<PlayerModel>(PlayerModel{1}));
    World::Set(std::make_unique<PlayerModel>(PlayerModel{2}));
    EXPECT_EQ(World::Get<PlayerModel>()->id, 2);

    PlayerModel borrowed{3};
    World::Set(&borrowed);
    EXPECT_EQ(World::Get<PlayerModel>(), &borrowed);
    // An owned entry replaces the borrowed one, which stays a local of this test.
    World::Set(std::make_unique<PlayerModel>(PlayerModel{4}));
    EXPECT_EQ(World::Get<PlayerModel>()->id, 4);
    EXPECT_TRUE(World::Has<PlayerModel>());
}

TEST_F(WorldTest, DestroyedComponentReadsAsNullButStaysRegistered) {
    Engine::Scene::Scene scene;
    Joystick* joystick = nullptr;
    scene.Load(
        [&](Engine::Scene::Scene& s) { joystick = &s.CreateObject("joystick").AddComponent<Joystick>(); });
    World::Set(joystick);
    ASSERT_EQ(World::Get<Joystick>(), joystick);

    scene.Destroy(joystick->GetGameObject());
    // The null is expected only after a frame has run, not directly after Destroy.
    scene.Step(1.0f / 60);
    EXPECT_EQ(World::Get<Joystick>(), nullptr);
    EXPECT_TRUE(World::Has<Joystick>());
}

TEST_F(WorldTest, FindYieldsNullForAMissingANullAndADestroyedEntry) {
    // Get would throw here.
    EXPECT_EQ(World::Find<SaveSystem>(), nullptr) << "never registered";
    World::Set<SaveSystem>(static_cast<SaveSystem*>(nullptr));
    EXPECT_EQ(World::Find<SaveSystem>(), nullptr) << "registered as null";
    World::Set(std::make_unique<PlayerModel>(PlayerModel{7}));
    EXPECT_EQ(World::Find<PlayerModel>()->id, 7);

    Engine::Scene::Scene scene;
    Joystick* joystick = nullptr;
    scene.Load(
        [&](Engine::Scene::Scene& s) { joystick = &s.CreateObject("joystick").AddComponent<Joystick>(); });
    World::Set(joystick);
    EXPECT_EQ(World::Find<Joystick>(), joystick);
    scene.Destroy(joystick->GetGameObject());
    scene.Step(1.0f / 60);
    EXPECT_EQ(World::Find<Joystick>(), nullptr) << "destroyed since";
}

}  // namespace
