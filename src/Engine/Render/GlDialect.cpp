/*
 * Chooses at compile time between desktop and browser behaviour, keeping no state between calls.
 * Shader text is rewritten only in the browser, so one desktop source serves both; the other calls
 * report or wait on the current context.
 */
#include "Engine/Render/GlDialect.h"

#include <algorithm>
#include <cmath>

#include "Engine/Render/Gl.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <cstdlib>

// The context's own name reads "WebKit WebGL" in every browser; the debug extension, where the
// browser offers it, tells what really draws (SwiftShader, a phone's GPU).
EM_JS_DEPS(TendrilGlDialect, "$stringToNewUTF8");
EM_JS(char*, TendrilUnmaskedRenderer, (), {
    var gl = GLctx;
    var info = gl.getExtension('WEBGL_debug_renderer_info');
    return stringToNewUTF8(String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER)));
});
#endif

namespace Engine::Render {
namespace {

constexpr std::string_view DesktopVersion = "#version 330 core";

}  // namespace

const char* GlDialect::VersionLine() {
#if defined(__EMSCRIPTEN__)
    return "#version 300 es";
#else
    // Null-terminated only because the view spans a whole string literal.
    return DesktopVersion.data();
#endif
}

std::string GlDialect::Shader(std::string_view desktopSource) {
#if defined(__EMSCRIPTEN__)
    // Text that does not start with exactly this line is returned unchanged.
    if (desktopSource.substr(0, DesktopVersion.size()) == DesktopVersion) {
        desktopSource.remove_prefix(DesktopVersion.size());
        // What remains starts with the old version line's newline, so a following #define still
        // gets its own line.
        return std::string(VersionLine()) +
               "\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;" +
               std::string(desktopSource);
    }
#endif
    return std::string(desktopSource);
}

std::string GlDialect::RendererName() {
#if defined(__EMSCRIPTEN__)
    char* name = TendrilUnmaskedRenderer();
    std::string result = name != nullptr ? name : "";
    // stringToNewUTF8 allocates with malloc, so the copy above must come first.
    std::free(name);
    return result;
#else
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name != nullptr ? name : "";
#endif
}

float GlDialect::DefaultRenderScale(bool software, float softwareScale, int width, int height) {
    const float scale = software ? softwareScale : 1.0f;
#if defined(__EMSCRIPTEN__)
    const double pixels = static_cast<double>(width) * static_cast<double>(height);
    if (pixels > BrowserViewPixels) {
        // The scale applies to both sides, hence the root: 3000 by 2000 is 6 million pixels,
        // giving sqrt(0.25) = 0.5, or 1500 by 1000.
        return std::min(scale, static_cast<float>(std::sqrt(BrowserViewPixels / pixels)));
    }
#else
    static_cast<void>(width);
    static_cast<void>(height);
#endif
    return scale;
}

void GlDialect::Finish() {
#if defined(__EMSCRIPTEN__)
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
#else
    glFinish();
#endif
}

}  // namespace Engine::Render
