#pragma once
// Size of the drawing surface in pixels. The window sets it when it opens and on every resize;
// headless runs keep the portrait default so projections and UI layout still work.
namespace Engine::Render {

class Screen {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    static int width;
    static int height;

    // Throws std::invalid_argument unless both sides are positive.
    static void SetSize(int newWidth, int newHeight);
    static void Reset() { SetSize(DefaultWidth, DefaultHeight); }
    static float Aspect() { return static_cast<float>(width) / static_cast<float>(height); }
};

}  // namespace Engine::Render
