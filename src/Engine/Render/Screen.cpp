/*
 * Keeps one drawing size for the whole process, replaced only as a pair by SetSize.
 */
#include "Engine/Render/Screen.h"

#include <stdexcept>
#include <string>

namespace Engine::Render {

int Screen::width = Screen::DefaultWidth;
int Screen::height = Screen::DefaultHeight;

void Screen::SetSize(int newWidth, int newHeight) {
    // Checked before either side is stored, so a rejected 540x0 leaves the old size whole.
    if (newWidth <= 0 || newHeight <= 0) {
        throw std::invalid_argument("screen size must be positive, got " + std::to_string(newWidth) + "x" +
                                    std::to_string(newHeight));
    }
    width = newWidth;
    height = newHeight;
}

}  // namespace Engine::Render
