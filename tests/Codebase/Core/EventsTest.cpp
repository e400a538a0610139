/*
 * Tests the event channel between game systems: handlers registered with Listen run in order when
 * Raise is called, and clearing the World drops them. An unheard event is ignored by default, but
 * throws when its type names a Listener. The second test also follows a listening component
 * through its destruction.
 */
#include "Codebase/Core/Events.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Scene/GameObject.h"
#include "Engine/Scene/Scene.h"

using Codebase::Core::Events;
using Codebase::Core::World;

namespace EventsTestTypes {

struct Told : Codebase::Core::GameEvent<const std::string&> {};
// Listener is the class name that appears in the error when nobody has subscribed.
struct MustBeShown : Codebase::Core::GameEvent<int> {
    static constexpr const char* Listener = "Shower";
};

class Shower : public Engine::Scene::Component {
public:
    void Show(int v) { shown.push_back(v); }
    std::vector<int> shown;
};

}  // namespace EventsTestTypes

namespace {

using namespace EventsTestTypes;

// Subscriptions live in the World, so it is cleared on both sides of a test; a handler that
// captured a test's locals must not be reachable from the next one.
class EventsTest : public ::testing::Test {
protected:
    void SetUp() override { World::Clear(); }
    void TearDown() override { World::Clear(); }
};

TEST_F(EventsTest, ListenersHearInSubscriptionOrderAndAClearedWorldForgetsThem) {
    std::vector<std::string> heard;
    Events::Raise<Told>("before anyone listens");
    Events::Listen<Told>([&](const std::string& s) { heard.push_back("a:" + s); });
    Events::Listen<Told>([&](const std::string& s) { heard.push_back("b:" + s); });
    Events::Raise<Told>("x");
    World::Clear();
    Events::Raise<Told>("after the clear");
    EXPECT_EQ(heard, (std::vector<std::string>{"a:x", "b:x"}));
}

TEST_F(EventsTest, AnEventThatMustBeHeardFailsLikeAMissingServiceUntilItsListenerComes) {
    try {
        Events::Raise<MustBeShown>(1);
        FAIL() << "expected the missing-listener error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "[GameContext] No service found for type Shower");
    }
    Engine::Scene::Scene scene;
    scene.Load([](Engine::Scene::Scene&) {});
    auto& object = scene.CreateObject("Shower");
    auto& shower = object.AddComponent<Shower>();
    Events::Listen<MustBeShown>(shower, &Shower::Show);
    Events::Raise<MustBeShown>(2);
    EXPECT_EQ(shower.shown, std::vector<int>{2});

    // A destroyed listener is skipped, never called through a dangling pointer.
    scene.Destroy(object);
    // The step lets the destruction take effect. The dead listener's subscription still counts, so
    // raising the event does not bring back the missing-listener error.
    scene.Step(1.0f / 60.0f);
    EXPECT_NO_THROW(Events::Raise<MustBeShown>(3));
}

}  // namespace
