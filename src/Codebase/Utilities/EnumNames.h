#pragma once
// Member names of an enumeration whose members run 0, 1, 2, ... without gaps: the texts the
// report, the debug log and the level loader use for enumeration values. The table sits next
// to its enumeration and is where the number of members comes from (Count, Values()).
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

    static constexpr std::size_t Count = N;

    constexpr explicit EnumNames(std::array<std::string_view, N> names) : names_(names) {}

    // Every member, in order.
    static constexpr std::array<E, N> Values() {
        std::array<E, N> values{};
        for (std::size_t i = 0; i < N; ++i) {
            values[i] = static_cast<E>(i);
        }
        return values;
    }
    // The member's position in the table, for arrays kept in member order.
    static constexpr std::size_t Index(E value) { return static_cast<std::size_t>(value); }
    static constexpr bool Contains(E value) {
        return static_cast<std::int64_t>(value) >= 0 &&
               static_cast<std::int64_t>(value) < static_cast<std::int64_t>(N);
    }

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

// The table for enumeration E from its member names in order: MakeEnumNames<E>("A", "B").
template <class E, class... Names>
constexpr EnumNames<E, sizeof...(Names)> MakeEnumNames(const Names&... names) {
    return EnumNames<E, sizeof...(Names)>(
        std::array<std::string_view, sizeof...(Names)>{std::string_view(names)...});
}

}  // namespace Codebase::Utilities
