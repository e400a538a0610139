#pragma once
// A unit asks for its health bar and lets go of it; the world overlay answers both, and a unit
// cannot go without it.
#include "Codebase/Core/Events.h"
#include "Engine/Scene/Template.h"

namespace Codebase::Unit {

class UnitCore;

// The listener makes a bar from the template, hangs it over the unit's HealthBarPoint and sets the
// unit's HealthBar to it.
struct HealthBarWanted : Core::GameEvent<UnitCore&, const Engine::Scene::Template&> {
    static constexpr const char* Listener = "DynamicWorldCanvas";
};
// The listener takes the unit's bar off the overlay and destroys it.
struct HealthBarDisposed : Core::GameEvent<UnitCore&> {
    static constexpr const char* Listener = "DynamicWorldCanvas";
};

}  // namespace Codebase::Unit
