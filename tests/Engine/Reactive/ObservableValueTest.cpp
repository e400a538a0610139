/*
 * Checks how a cell tells its subscribers of changes and how lifetimes end. A subscription lasts
 * as long as the lifetime it was given, so the tests end scopes before, during and after
 * notifications and destroy cell and scope in either order.
 */
#include "Engine/Reactive/ObservableValue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Reactive/ScopedLifetime.h"

using namespace Engine::Reactive;
using ::testing::ElementsAre;

namespace {

// The second "b" equals the current value and is not reported. After first ends, only the eternal
// subscriber hears of "c".
TEST(ObservableValue, TellsSubscribersOfChangesUntilTheirScopeEnds) {
    ObservableValue<std::string> name("a");
    ScopedLifetime first;
    std::vector<std::string> seen;
    name.Subscribe(first.GetLifetime(), [&](const std::string& v) { seen.push_back("first " + v); });
    name.Subscribe(Lifetime(), [&](const std::string& v) { seen.push_back("eternal " + v); });

    name.SetValue("b");
    name.SetValue("b");
    first.Dispose();
    name.SetValue("c");

    EXPECT_THAT(seen, ElementsAre("first b", "eternal b", "eternal c"));
    EXPECT_EQ(name.Value(), "c");
}

TEST(ObservableValue, ASubscriberMayEndItsOwnOrAnotherScopeWhileBeingTold) {
    ObservableValue<int> cell(0);
    auto own = std::make_unique<ScopedLifetime>();
    ScopedLifetime other;
    std::vector<std::string> seen;
    cell.Subscribe(own->GetLifetime(), [&](const int&) {
        seen.push_back("own");
        // Ends the subscription whose callback is running. The next line still uses a capture, so
        // the cell must keep the callback alive until it returns.
        own.reset();
        // The other subscriber has not had its turn for this change yet, and must no longer get
        // it.
        other.Dispose();
    });
    cell.Subscribe(other.GetLifetime(), [&](const int&) { seen.push_back("other"); });
    cell.SetValue(1);
    cell.SetValue(2);
    EXPECT_THAT(seen, ElementsAre("own"));
}

TEST(ObservableValue, SubscriptionsOutlivingTheCellEndHarmlessly) {
    ScopedLifetime scope;
    {
        ObservableValue<int> cell(0);
        cell.Subscribe(scope.GetLifetime(), [](const int&) {});
    }
    // The cell is already gone, so ending the subscription must not touch it.
    scope.Dispose();
}

TEST(Lifetime, EndsRunActionsInReverseOrderOnceAndNestedScopesEndWithTheirParent) {
    std::vector<std::string> ran;
    auto parent = std::make_unique<ScopedLifetime>();
    // Joining the parent registers the child's end as the parent's first action. Actions run last
    // to first, so the child ends after "parent 2" and "parent 1".
    ScopedLifetime child(parent->GetLifetime());
    parent->GetLifetime().OnEnd([&] { ran.push_back("parent 1"); });
    child.GetLifetime().OnEnd([&] { ran.push_back("child"); });
    parent->GetLifetime().OnEnd([&] { ran.push_back("parent 2"); });

    const Lifetime copy = parent->GetLifetime();
    parent.reset();
    EXPECT_THAT(ran, ElementsAre("parent 2", "parent 1", "child")) << "the child joined the parent first";
    EXPECT_FALSE(copy.IsAlive());
    EXPECT_TRUE(child.IsDisposed());

    // The child already ended with its parent, so its action must not run a second time.
    child.Dispose();
    copy.OnEnd([&] { ran.push_back("late"); });
    EXPECT_THAT(ran, ElementsAre("parent 2", "parent 1", "child", "late"))
        << "an ended scope runs new actions at once";

    // An eternal lifetime has no end, so the action stays unrun.
    Lifetime eternal;
    bool eternalRan = false;
    eternal.OnEnd([&] { eternalRan = true; });
    EXPECT_TRUE(eternal.IsEternal());
    EXPECT_TRUE(eternal.IsAlive());
    EXPECT_FALSE(eternalRan);
}

}  // namespace
