#pragma once
// What a gate tells the sounds.
#include "Codebase/Core/Events.h"

namespace Codebase::Gates {

class Gate;

// A gate whose record was still locked has just opened (a restored open gate raises nothing).
struct GateOpened : Core::GameEvent<Gate&> {};

}  // namespace Codebase::Gates
