#pragma once
// Member names of an enumeration whose members run 0, 1, 2, ... without gaps: the texts the
// report, the debug log and the level loader use for enumeration values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Codebase::Utilities {

template <class E, std::size_t N>
class EnumNames {
public:
    static_assert(std::is_enum_v<E>, "EnumNames needs an enumeration type");

    constexpr explicit EnumNames(std::array<std::string_view, N> names) : names_(names) {}

    // The member's name; a value that names no member is written as its number.
    std::string Name(E value) const {
        const auto number = static_cast<std::int64_t>(value);
        if (number >= 0 && number < static_cast<std::int64_t>(N)) {
            return std::string(names_[static_cast<std::size_t>(number)]);
        }
        return std::to_string(number);
    }

    // The member with exactly this name (case-sensitive), or none.
    std::optional<E> Parse(std::string_view text) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (names_[i] == text) {
                return static_cast<E>(i);
            }
        }
        return std::nullopt;
    }

private:
    std::array<std::string_view, N> names_;
};

}  // namespace Codebase::Utilities
