/*
 * Checks values computed from observable cells: a Computed notes which cells its function reads,
 * goes stale when one of them changes, and runs again on the next read. Chains, subscribers,
 * scopes, failing functions and the destruction order of cells and computed values are covered
 * too. Many tests count runs of the function, since a correct value alone would not show needless
 * work.
 */
#include "Engine/Reactive/Computed.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Reactive/ObservableValue.h"
#include "Engine/Reactive/ScopedLifetime.h"

using namespace Engine::Reactive;
using ::testing::ElementsAre;

namespace {

TEST(Computed, IsRecomputedOnlyOnTheFirstReadAfterACellItReadChanged) {
    ObservableValue<int> a(1);
    ObservableValue<int> b(10);
    int runs = 0;
    Computed<int> sum([&] {
        ++runs;
        return a.Value() + b.Value();
    });

    EXPECT_EQ(sum.Value(), 11);
    EXPECT_EQ(sum.Value(), 11);
    EXPECT_EQ(runs, 1);

    // Two changes before the next read cost one run, not two.
    a.SetValue(2);
    b.SetValue(20);
    EXPECT_EQ(runs, 1) << "a change only marks it stale";
    EXPECT_EQ(sum.Value(), 22);
    EXPECT_EQ(runs, 2);

    a.SetValue(2);  // the same value is no change
    EXPECT_EQ(sum.Value(), 22);
    EXPECT_EQ(runs, 2);
}

// Dependencies are gathered anew on each run. While useA is true the function reads useA and a;
// after the switch it reads useA and b, so changes of a no longer matter.
TEST(Computed, DependsOnWhatItReadOnItsLastRunOnly) {
    ObservableValue<bool> useA(true);
    ObservableValue<int> a(1);
    ObservableValue<int> b(2);
    int runs = 0;
    Computed<int> pick([&] {
        ++runs;
        return useA.Value() ? a.Value() : b.Value();
    });
    EXPECT_EQ(pick.Value(), 1);

    b.SetValue(3);
    EXPECT_EQ(pick.Value(), 1);
    EXPECT_EQ(runs, 1) << "b was not read";

    useA.SetValue(false);
    EXPECT_EQ(pick.Value(), 3);
    a.SetValue(5);
    EXPECT_EQ(pick.Value(), 3);
    EXPECT_EQ(runs, 2) << "a is no longer read";
    // Peek reads without making anything depend on the cell.
    Computed<int> peeking([&] { return a.Peek(); });
    EXPECT_EQ(peeking.Value(), 5);
    // The cell is now 6, but peeking keeps its 5, as nothing told it to recompute.
    a.SetValue(6);
    EXPECT_EQ(peeking.Value(), 5);
}

TEST(Computed, ChainsAndTellsSubscribersOfEachChangedValue) {
    ObservableValue<float> seconds(0);
    Computed<int> minutes([&] { return static_cast<int>(seconds.Value()) / 60; });
    Computed<bool> offerDue([&] { return minutes.Value() >= 2; });
    ScopedLifetime scope;
    std::vector<int> seenMinutes;
    std::vector<bool> seenDue;
    minutes.Subscribe(scope.GetLifetime(), [&](const int& m) { seenMinutes.push_back(m); });
    offerDue.Subscribe(scope.GetLifetime(), [&](const bool& due) { seenDue.push_back(due); });

    // The minutes become 0, 1, 1, 2, 2. They start at 0, so the first step reports nothing, and
    // the repeats are silent; offerDue turns true once, at 120.
    for (float s : {30.0f, 60.0f, 90.0f, 120.0f, 150.0f}) {
        seconds.SetValue(s);
    }
    EXPECT_THAT(seenMinutes, ElementsAre(1, 2)) << "told of changes of the value, not of every recomputation";
    EXPECT_THAT(seenDue, ElementsAre(true));

    // Ending the scope stops the notifications but not the value: a read still gives 600 / 60 =
    // 10.
    scope.Dispose();
    seconds.SetValue(600.0f);
    EXPECT_THAT(seenMinutes, ElementsAre(1, 2));
    EXPECT_EQ(minutes.Value(), 10);
}

TEST(Computed, InvalidateForcesARecomputation) {
    // A plain int cannot announce a change, so the cached 1 stays until Invalidate is called.
    int source = 1;
    Computed<int> read([&] { return source; });
    EXPECT_EQ(read.Value(), 1);
    source = 2;
    EXPECT_EQ(read.Value(), 1);
    read.Invalidate();
    EXPECT_EQ(read.Value(), 2);
}

// A stand-in for a model: the scope its computed values check, reassignable at any time.
struct Owner : ILifetimeScope {
    // A default Lifetime is eternal, so an owner that was given no scope passes the check.
    Lifetime scope;
    const Lifetime& GetLifetime() const override { return scope; }
};

TEST(Computed, ChecksItsScopeOnEveryReadAndTheEternalScopeAlwaysPasses) {
    Owner owner;
    ObservableValue<int> cell(1);
    // Bound to the owner, not to its present lifetime: the scope is asked for again on every read,
    // so replacing owner.scope takes effect at once.
    Computed<int> ownerBound(owner, [&] { return cell.Value(); });
    EXPECT_EQ(ownerBound.Value(), 1) << "the default scope is eternal";

    auto ended = std::make_unique<ScopedLifetime>();
    owner.scope = ended->GetLifetime();
    EXPECT_EQ(ownerBound.Value(), 1);
    // Ends the lifetime although owner.scope still holds a copy of it. The cached value is then
    // refused too, not only a recomputation.
    ended.reset();
    EXPECT_THROW(ownerBound.Value(), std::logic_error);
    EXPECT_THROW(ownerBound.Invalidate(), std::logic_error);
    owner.scope = Lifetime();
    EXPECT_EQ(ownerBound.Value(), 1);

    ScopedLifetime fixed;
    // Bound to the lifetime itself; once that ends, reads throw.
    Computed<int> scopeBound(fixed.GetLifetime(), [&] { return cell.Value(); });
    EXPECT_EQ(scopeBound.Value(), 1);
    fixed.Dispose();
    EXPECT_THROW(scopeBound.Value(), std::logic_error);
}

// The divisor is read before the throw and still counts as a dependency, so setting it to 4 makes
// the next read compute 12 / 4 = 3.
TEST(Computed, AFailedComputationIsRetriedAfterWhatItReadChanges) {
    ObservableValue<int> divisor(0);
    Computed<int> quotient([&] {
        if (divisor.Value() == 0) {
            throw std::domain_error("division by zero");
        }
        return 12 / divisor.Value();
    });
    EXPECT_THROW(quotient.Value(), std::domain_error);
    divisor.SetValue(4);
    EXPECT_EQ(quotient.Value(), 3);

    // The function reads its own value through this pointer. That must end in a logic_error, not
    // in endless recursion.
    Computed<int>* self = nullptr;
    Computed<int> loop([&] { return self->Value(); });
    self = &loop;
    EXPECT_THROW(loop.Value(), std::logic_error);
}

TEST(Computed, OutlivingOrOutlivedByItsCellsIsSafe) {
    auto cell = std::make_unique<ObservableValue<int>>(1);
    auto computed = std::make_unique<Computed<int>>([&] { return cell->Value() * 2; });
    EXPECT_EQ(computed->Value(), 2);
    computed.reset();
    cell->SetValue(2);  // no listener may reach the destroyed computed value

    // Captures the raw pointer, since the cell is destroyed first below; from then on second may
    // be destroyed but not read.
    auto second = std::make_unique<Computed<int>>([c = cell.get()] { return c->Value() * 3; });
    EXPECT_EQ(second->Value(), 6);
    cell.reset();
    second.reset();  // detaches from the destroyed cell's listeners
}

}  // namespace
