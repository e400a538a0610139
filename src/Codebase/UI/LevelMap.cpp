/*
 * Finds the low and high corners of the rectangle around the areas, one box at a time; a level
 * with no areas gives zero for both.
 */
#include "Codebase/UI/LevelMap.h"

#include <limits>

namespace Codebase::UI {

using Engine::Scene::Vector2;

Vector2 LevelMap::Min() const {
    if (Areas.empty()) {
        return Vector2(0.0f);
    }
    Vector2 low(std::numeric_limits<float>::max());
    for (const Box& area : Areas) {
        low = glm::min(low, area.Center - area.Size * 0.5f);
    }
    return low;
}

Vector2 LevelMap::Max() const {
    if (Areas.empty()) {
        return Vector2(0.0f);
    }
    // lowest() is the most negative float; min() would be the smallest positive one.
    Vector2 high(std::numeric_limits<float>::lowest());
    for (const Box& area : Areas) {
        high = glm::max(high, area.Center + area.Size * 0.5f);
    }
    return high;
}

}  // namespace Codebase::UI
