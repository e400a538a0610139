#include "Engine/Platform/Window.h"

#include <SDL.h>
#include <stb_image_write.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include "Engine/Platform/DisplayUnavailable.h"
#include "Engine/Platform/QuietStderr.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/Screen.h"

namespace Engine::Platform {
namespace {

SDL_Window* Sdl(void* w) {
    return static_cast<SDL_Window*>(w);
}

#if !defined(__EMSCRIPTEN__)
// Under AddressSanitizer only: keeps every library loaded so far (the graphics driver above
// all) mapped until exit. A driver unloaded when the window closes leaves leak reports that
// name no library, which no suppression can match.
void PinLoadedLibraries() {
#if defined(__SANITIZE_ADDRESS__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void*) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') {
                dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
            }
            return 0;
        },
        nullptr);
#endif
}
#endif

// SDL falls back to these when no display answers; a window there is never seen. Only a
// driver asked for by name (SDL_VIDEODRIVER) is taken as meant.
bool InvisibleFallback(const char* driver) {
    const std::string name = driver != nullptr ? driver : "";
    const bool invisible = name.empty() || name == "offscreen" || name == "dummy" || name == "evdev";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return invisible && (asked == nullptr || name != asked);
}

}  // namespace

Window::Window(const WindowSettings& settings) {
    if (settings.Width <= 0 || settings.Height <= 0) {
        throw std::invalid_argument("window size must be positive, got " + std::to_string(settings.Width) +
                                    "x" + std::to_string(settings.Height));
    }
    // Display libraries probing for a server that is not there print their own lines; the
    // failure is reported below, once.
    const bool started = [] {
        const QuietStderr quiet;
        return SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0;
    }();
    if (!started) {
        throw DisplayUnavailable(std::string("cannot open a window: ") + SDL_GetError());
    }
    if (const char* driver = SDL_GetCurrentVideoDriver(); InvisibleFallback(driver)) {
        const std::string name = driver != nullptr ? driver : "none";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw DisplayUnavailable("cannot open a window: no display found (only the invisible '" + name +
                                 "' video driver started)");
    }
#if defined(__EMSCRIPTEN__)
    // WebGL 2 (OpenGL ES 3.0) on the page's canvas.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // Touch screens on desktops still give us finger events; we do not want the mouse copies.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.Resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (settings.Fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    window_ = SDL_CreateWindow(settings.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               settings.Width, settings.Height, flags);
    if (window_ == nullptr) {
        const std::string error = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw DisplayUnavailable("cannot open a window: " + error);
    }
    context_ = SDL_GL_CreateContext(Sdl(window_));
#if defined(__EMSCRIPTEN__)
    if (context_ == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(Sdl(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw DisplayUnavailable("cannot create a WebGL 2 context: " + error);
    }
    // The browser calls each frame at the display's refresh, whatever the settings ask.
    vsyncActive_ = true;
#else
    if (context_ == nullptr || epoxy_gl_version() < 33) {
        const std::string error =
            context_ == nullptr ? SDL_GetError() : "the driver offers less than OpenGL 3.3";
        if (context_ != nullptr) {
            SDL_GL_DeleteContext(context_);
        }
        SDL_DestroyWindow(Sdl(window_));
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        throw DisplayUnavailable("cannot create an OpenGL 3.3 context: " + error);
    }
    PinLoadedLibraries();
    vsyncActive_ = settings.Vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!settings.Vsync) {
        SDL_GL_SetSwapInterval(0);
    }
#endif
    UpdateScreenSize();
}

Window::~Window() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(Sdl(window_));
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int Window::PixelWidth() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    return w;
}

int Window::PixelHeight() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(Sdl(window_), &w, &h);
    return h;
}

int Window::WindowWidth() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(Sdl(window_), &w, &h);
    return w;
}

int Window::WindowHeight() const {
    int w = 0;
    int h = 0;
    SDL_GetWindowSize(Sdl(window_), &w, &h);
    return h;
}

void Window::UpdateScreenSize() {
    const int w = PixelWidth();
    const int h = PixelHeight();
    // A minimised window reports nothing; keep the last real size.
    if (w > 0 && h > 0) {
        Render::Screen::SetSize(w, h);
    }
}

void Window::Swap() {
    SDL_GL_SwapWindow(Sdl(window_));
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(Sdl(window_), title.c_str());
}

void Window::SaveScreenshot(const std::string& path) const {
    const int w = PixelWidth();
    const int h = PixelHeight();
    if (w <= 0 || h <= 0) {
        throw std::runtime_error("cannot write the screenshot " + path + ": the window has no drawable area");
    }
    const std::size_t stride = static_cast<std::size_t>(w) * 3;
    std::vector<unsigned char> pixels(stride * static_cast<std::size_t>(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // OpenGL rows run bottom-up, PNG rows top-down.
    std::vector<unsigned char> flipped(pixels.size());
    for (int y = 0; y < h; ++y) {
        std::memcpy(&flipped[static_cast<std::size_t>(y) * stride],
                    &pixels[static_cast<std::size_t>(h - 1 - y) * stride], stride);
    }
    if (stbi_write_png(path.c_str(), w, h, 3, flipped.data(), static_cast<int>(stride)) == 0) {
        throw std::runtime_error("cannot write the screenshot " + path);
    }
}

}  // namespace Engine::Platform
