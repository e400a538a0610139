#include "Codebase/Unit/UnitCore.h"

namespace Codebase::Unit {

Stat* UnitCore::FindStat(StatType type) const {
    for (const auto& s : Stats) {
        if (s->Type == type) {
            return s.get();
        }
    }
    return nullptr;
}

double UnitCore::GetStatValue(StatType type) const {
    const Stat* s = FindStat(type);
    return s != nullptr ? s->Get() : 0.0;
}

}  // namespace Codebase::Unit
