#include "Engine/Text/DecimalText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace Engine::Text {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where the decimal form that starts at `at` ends (at an exponent only when it has digits), and
// whether its digits hold anything but zeros; `end` at `at` when there is no such form.
struct DecimalForm {
    std::size_t end = 0;
    bool nonzero = false;
};

DecimalForm ScanDecimal(std::string_view text, std::size_t at) {
    DecimalForm form{at, false};
    std::size_t i = at;
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (IsDigit(text[i])) {
            digits = true;
            form.nonzero = form.nonzero || text[i] != '0';
        } else if (text[i] == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return {at, false};
    }
    form.end = i;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t e = i + 1;
        if (e < text.size() && (text[e] == '+' || text[e] == '-')) {
            ++e;
        }
        if (e < text.size() && IsDigit(text[e])) {
            while (e < text.size() && IsDigit(text[e])) {
                ++e;
            }
            form.end = e;
        }
    }
    return form;
}

template <class F>
F Strto(const char* text, char** end) {
    if constexpr (std::is_same_v<F, float>) {
        return std::strtof(text, end);
    } else {
        return std::strtod(text, end);
    }
}

}  // namespace

template <class F>
std::optional<F> DecimalText::ReadWithStrtod(std::string_view text) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    // The words (inf, infinity, nan and nan(...)) strtod reads as from_chars does; a decimal form
    // is checked here first, since strtod would also take hexadecimal, spaces and a '+'.
    const bool word = start < text.size() && IsLetter(text[start]);
    const DecimalForm form = word ? DecimalForm{text.size(), false} : ScanDecimal(text, start);
    if (form.end != text.size() || text.size() == start) {
        return std::nullopt;
    }
    // strtod wants a terminated copy: on the stack for every text the save format writes, so
    // reading one back allocates nothing.
    char small[64];
    std::string large;
    const char* terminated = small;
    if (text.size() < sizeof small) {
        std::memcpy(small, text.data(), text.size());
        small[text.size()] = '\0';
    } else {
        large.assign(text);
        terminated = large.c_str();
    }
    char* end = nullptr;
    const F value = Strto<F>(terminated, &end);
    if (end != terminated + text.size()) {
        return std::nullopt;
    }
    if (!word && (std::isinf(value) || (value == 0 && form.nonzero))) {
        return std::nullopt;
    }
    return value;
}

template <class F>
std::optional<F> DecimalText::Read(std::string_view text) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    F value{};
    const char* end = text.data() + text.size();
    const auto read = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (read.ec != std::errc{} || read.ptr != end) {
        return std::nullopt;
    }
    return value;
#else
    return ReadWithStrtod<F>(text);
#endif
}

template std::optional<float> DecimalText::Read<float>(std::string_view);
template std::optional<double> DecimalText::Read<double>(std::string_view);
template std::optional<float> DecimalText::ReadWithStrtod<float>(std::string_view);
template std::optional<double> DecimalText::ReadWithStrtod<double>(std::string_view);

}  // namespace Engine::Text
