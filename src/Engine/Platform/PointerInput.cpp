/*
 * Turns mouse and finger events into one stream of pointer phases, handed to the sink during the
 * call. The mouse flag and the finger map decide what passes: a move or release goes out only for
 * a pointer whose press was recorded. The window size scales the mouse alone, since finger
 * positions arrive normalised.
 */
#include "Engine/Platform/PointerInput.h"

#include <algorithm>
#include <utility>

#include "Engine/Render/Screen.h"

namespace Engine::Platform {

PointerInput::PointerInput(Sink sink) : sink_(std::move(sink)) {}

void PointerInput::SetWindowSize(int windowWidth, int windowHeight) {
    // Kept at 1 or more because FromWindow divides by both sizes.
    windowWidth_ = std::max(windowWidth, 1);
    windowHeight_ = std::max(windowHeight, 1);
}

Scene::Vector2 PointerInput::FromWindow(float x, float y) const {
    const float sx = static_cast<float>(Render::Screen::width) / static_cast<float>(windowWidth_);
    const float sy = static_cast<float>(Render::Screen::height) / static_cast<float>(windowHeight_);
    // With a 540x960 window and a 1080x1920 screen, (135, 240) becomes (270, 1440).
    return Scene::Vector2(x * sx, static_cast<float>(Render::Screen::height) - y * sy);
}

void PointerInput::MouseButton(bool down, float x, float y) {
    if (down == mouseDown_) {
        return;
    }
    mouseDown_ = down;
    sink_(down ? Phase::Down : Phase::Up, MousePointerId, FromWindow(x, y));
}

void PointerInput::MouseMotion(float x, float y) {
    if (mouseDown_) {
        sink_(Phase::Move, MousePointerId, FromWindow(x, y));
    }
}

int PointerInput::FingerPointer(long long fingerId, bool assign) {
    const auto it = fingers_.find(fingerId);
    if (it != fingers_.end()) {
        return it->second;
    }
    if (!assign) {
        // Not -1, which is the mouse's id; Finger drops any negative result.
        return -2;
    }
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) {
        ++id;
    }
    fingers_[fingerId] = id;
    return id;
}

void PointerInput::Finger(Phase phase, long long fingerId, float normalizedX, float normalizedY) {
    const Scene::Vector2 p(normalizedX * static_cast<float>(Render::Screen::width),
                           (1.0f - normalizedY) * static_cast<float>(Render::Screen::height));
    const int id = FingerPointer(fingerId, phase == Phase::Down);
    if (id < 0) {
        return;  // a finger we never saw go down (it touched before the window had focus)
    }
    if (phase == Phase::Up) {
        // Erased before the sink runs, so the id is already free if the sink feeds in another
        // press.
        fingers_.erase(fingerId);
    }
    sink_(phase, id, p);
}

void PointerInput::Forget() {
    mouseDown_ = false;
    fingers_.clear();
}

}  // namespace Engine::Platform
