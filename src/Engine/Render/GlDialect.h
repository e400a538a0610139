#pragma once
// What differs between the desktop's OpenGL 3.3 core and the browser's WebGL 2 (OpenGL ES 3.0),
// for the code that draws: shader text, the renderer's name, the 3D view's default scale and how
// to wait for the drawing.
// Call with the window's context current.
#include <string>
#include <string_view>

namespace Engine::Render {

class GlDialect {
public:
    // The version line shaders are written against: "#version 330 core" on the desktop,
    // "#version 300 es" in the browser.
    static const char* VersionLine();
    // A shader written for OpenGL 3.3 core (its first line "#version 330 core") in this context's
    // dialect: in the browser the version line becomes ES 3.0's, with high precision throughout so
    // the two stages agree on their shared uniforms.
    static std::string Shader(std::string_view desktopSource);
    // The name of what rasterises: GL_RENDERER, or in the browser (which names itself there) the
    // unmasked renderer when the browser tells it.
    static std::string RendererName();
    // The 3D view's share of the window's size when nothing asks for another: `softwareScale` on a
    // software rasteriser, else 1; in the browser also at most what keeps the view within
    // BrowserViewPixels, since a phone's drawable at its pixel ratio holds several million.
    static float DefaultRenderScale(bool software, float softwareScale, int width, int height);
    // Returns once everything drawn so far is done: glFinish, or in the browser (whose finish returns
    // at once) the read of one pixel of the bound framebuffer, which waits for it.
    static void Finish();

    static constexpr double BrowserViewPixels = 1.5e6;
};

}  // namespace Engine::Render
