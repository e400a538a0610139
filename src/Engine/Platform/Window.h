#pragma once
// The desktop window with its OpenGL 3.3 core context, or in the browser the page's canvas with
// its WebGL 2 context (sized by the page, at the device's pixel ratio). Only one exists at a time.
// Opening it sets Screen to the drawable size; headless runs never create one.
#include <string>

namespace Engine::Platform {

struct WindowSettings {
    int Width = 540;  // window units; portrait by default
    int Height = 960;
    bool Fullscreen = false;  // borderless, at the desktop's size
    bool Vsync = true;
    bool Resizable = true;
    std::string Title = "Tendril";
};

class Window {
public:
    // Throws DisplayUnavailable when no display or no suitable OpenGL context is available.
    explicit Window(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Drawable size in pixels, and the window size in the units of mouse coordinates.
    int PixelWidth() const;
    int PixelHeight() const;
    int WindowWidth() const;
    int WindowHeight() const;
    // Re-reads the drawable size into Screen; the loop calls it on every resize.
    void UpdateScreenSize();

    // True when buffer swaps wait for the display's refresh.
    bool VsyncActive() const { return vsyncActive_; }
    void Swap();
    void SetTitle(const std::string& title);

    // Writes what has been drawn since the last Swap as a PNG of the drawable size. Throws
    // std::runtime_error naming the path when it cannot be written.
    void SaveScreenshot(const std::string& path) const;

    // For overlays that drive the platform themselves: SDL_Window* and SDL_GLContext.
    void* NativeWindow() const { return window_; }
    void* GlContext() const { return context_; }

private:
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool vsyncActive_ = false;
};

}  // namespace Engine::Platform
