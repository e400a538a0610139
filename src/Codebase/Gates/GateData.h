#pragma once
// One gate's record in the player's progress: the gate object's name and whether it is open.
#include <string>

namespace Codebase::Gates {

struct GateData {
    std::string Key;
    bool Unlocked = false;
};

}  // namespace Codebase::Gates
