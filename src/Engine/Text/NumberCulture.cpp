/*
 * Keeps one process-wide decimal separator and refuses characters that would make number text
 * ambiguous.
 */
#include "Engine/Text/NumberCulture.h"

#include <stdexcept>
#include <string>

namespace Engine::Text {
namespace {
char separator = '.';
}  // namespace

char NumberCulture::DecimalSeparator() {
    return separator;
}

void NumberCulture::SetDecimalSeparator(char c) {
    const bool digit = c >= '0' && c <= '9';
    if (digit || c == '-' || c == '+' || c == 'e' || c == 'E' || static_cast<unsigned char>(c) < 0x20) {
        throw std::invalid_argument(std::string("'") + c + "' cannot be a decimal separator; use '.' or ','");
    }
    separator = c;
}

NumberCulture::ScopedSeparator::ScopedSeparator(char c) : previous_(separator) {
    SetDecimalSeparator(c);
}

NumberCulture::ScopedSeparator::~ScopedSeparator() {
    // Scopes must end in reverse order of their creation, or an outer scope's separator is
    // restored too early.
    separator = previous_;
}

}  // namespace Engine::Text
