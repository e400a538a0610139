#pragma once
// The device's number culture: what number text looks like on this device. Only the decimal
// separator varies; it is '.' (the invariant culture) unless the launcher or a test sets another.
// Main thread only.

namespace Engine::Text {

class NumberCulture {
public:
    static char DecimalSeparator();
    // Throws std::invalid_argument for a character that number text already uses (a digit, a
    // sign, 'e' or 'E') or a control character.
    static void SetDecimalSeparator(char separator);

    // Sets a separator for the life of this object, then restores the one before.
    class ScopedSeparator {
    public:
        explicit ScopedSeparator(char separator);
        ~ScopedSeparator();
        ScopedSeparator(const ScopedSeparator&) = delete;
        ScopedSeparator& operator=(const ScopedSeparator&) = delete;

    private:
        char previous_;
    };
};

}  // namespace Engine::Text
