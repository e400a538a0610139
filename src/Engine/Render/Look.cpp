/*
 * Converts between shape names and Shape values through one table, so parsing and naming cannot
 * disagree.
 */
#include "Engine/Render/Look.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>
#include <string>

namespace Engine::Render {
namespace {

// The order must match the Shape enumerators, because both functions use the enum value as the
// index.
constexpr std::array<std::string_view, ShapeCount> Names = {"box",  "sphere", "capsule", "cylinder",
                                                            "cone", "plane",  "ring"};

}  // namespace

Shape Look::ParseShape(std::string_view name) {
    std::string lower(name);
    // Going through unsigned char matters, as std::tolower is undefined for negative values other
    // than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (std::size_t i = 0; i < Names.size(); ++i) {
        if (lower == Names[i]) {
            return static_cast<Shape>(i);
        }
    }
    throw std::invalid_argument("unknown shape '" + std::string(name) +
                                "' (expected box, sphere, capsule, cylinder, cone, plane or ring)");
}

std::string_view Look::ShapeName(Shape shape) {
    // A value outside the enum makes at() throw std::out_of_range instead of reading past the
    // table.
    return Names.at(static_cast<std::size_t>(shape));
}

}  // namespace Engine::Render
