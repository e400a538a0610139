#include "Codebase/Core/Model.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "Engine/Reactive/Computed.h"
#include "Engine/Reactive/ObservableValue.h"
#include "Engine/Reactive/ScopedLifetime.h"

using namespace Engine::Reactive;

namespace {

// A model with one computed value, the way the game's reactive models declare them.
class CounterModel : public Game::Core::Model {
public:
    ObservableValue<int> Count{0};
    Computed<bool> Due{*this, [this] { return Count.Value() >= 3; }};
};

TEST(Model, ItsDefaultScopeIsEternalSoItsComputedValuesCanAlwaysBeRead) {
    CounterModel model;
    EXPECT_TRUE(model.Lifetime.IsEternal());
    EXPECT_FALSE(model.Due.Value());
    model.Count.SetValue(3);
    EXPECT_TRUE(model.Due.Value());

    // The scope is checked at each read, so one assigned later governs from then on.
    ScopedLifetime scope;
    model.Lifetime = scope.GetLifetime();
    EXPECT_TRUE(model.Due.Value());
    scope.Dispose();
    EXPECT_THROW(model.Due.Value(), std::logic_error);
}

}  // namespace
