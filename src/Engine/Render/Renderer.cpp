#include "Engine/Render/Renderer.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/GlDialect.h"
#include "Engine/Render/PointLight.h"
#include "Engine/Render/Primitive.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Time.h"

namespace Engine::Render {
namespace {

using Scene::Vector3;

// Upper bound for the light arrays here and in the shaders. Draw clamps the point light setting to
// it, and it must stay the last entry of LightVariants.
constexpr int MaxShaderLights = 8;
// The lit programs come in these sizes of point-light arrays, each made when a frame first needs
// it: a software rasteriser runs every step of the lights loop for every pixel whatever the
// count, so a frame with one light should not pay for eight.
constexpr std::array<int, 4> LightVariants{1, 2, 4, MaxShaderLights};
// Texels along each side. Spread over 80 world units (twice the half extent), 512 texels make one
// texel about 0.16 units wide.
constexpr int ShadowTextureSize = 512;
constexpr float ShadowHalfExtent = 40.0f;  // world units around the focus

// Shared by everything lit: hemisphere ambient, one directional light, point lights, fog.
// MAX_LIGHTS is defined in front of it, from one of LightVariants.
constexpr const char* LightingGlsl = R"(
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uLightCount;
uniform vec4 uLightPosRange[MAX_LIGHTS];
uniform vec4 uLightColorI[MAX_LIGHTS];
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform vec2 uFogRange;

vec3 Shade(vec3 albedo, vec3 world, vec3 n) {
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    // Wrapped diffuse: the shade turns away from the light gradually instead of at a hard line.
    float wrap = clamp(dot(n, uLightDir) * 0.6 + 0.4, 0.0, 1.0);
    light += uLightColor * (wrap * wrap);
    // A faint sky-coloured rim lifts silhouettes off the ground.
    float rim = 1.0 - max(dot(n, normalize(uCameraPos - world)), 0.0);
    light += uSkyAmbient * (rim * rim * rim * 0.5);
    // A fixed trip count keeps every array index constant.
    for (int i = 0; i < MAX_LIGHTS; ++i) {
        if (i < uLightCount) {
            vec3 d = uLightPosRange[i].xyz - world;
            float dist = length(d);
            float reach = clamp(1.0 - dist / uLightPosRange[i].w, 0.0, 1.0);
            float facing = max(dot(n, d / max(dist, 1e-4)), 0.0) * 0.75 + 0.25;
            light += uLightColorI[i].rgb * (reach * reach * facing);
        }
    }
    return albedo * light;
}

// Blob shadows lie in a top-down texture around the view's focus. They fall on whatever is
// floor: facing up, at most half a unit above the ground.
uniform sampler2D uShadowTex;
uniform vec4 uShadowArea;  // centre x, centre z, half extent, ground height
float GroundShadow(vec3 world, vec3 n) {
    // Sampled at a fixed level (no derivatives needed), masked outside its area.
    vec2 uv = (world.xz - uShadowArea.xy) / (2.0 * uShadowArea.z) + 0.5;
    vec2 inside = step(vec2(0.0), uv) * step(uv, vec2(1.0));
    float floorLike = step(0.7, n.y) * step(world.y, uShadowArea.w + 0.5);
    return textureLod(uShadowTex, uv, 0.0).r * inside.x * inside.y * floorLike;
}

float FogAmount(vec3 world) {
    return clamp((distance(world, uCameraPos) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
}
)";

// Attributes 0 to 2 advance per vertex and 3 to 8 per instance; Gpu and DrawBatches repeat these
// location numbers. iParams holds the emissive switch in x, the capsule shift in y and the ring's
// inner ratio in z. The displacement happens before the model matrix, as in Primitive::Displaced.
// For the normal, a scale of 2 along x gives s2.x = 4, so the normal's x is multiplied by 2 / 4 =
// 0.5, the inverse scale, and the fragment shader normalises the result.
constexpr const char* LitVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aTag;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
flat out float vEmissive;
void main() {
    mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
    vec3 p = aPos;
    p.y += aTag.x * iParams.y;
    p.xz *= 1.0 + aTag.y * (iParams.z - 1.0);
    vec4 world = model * vec4(p, 1.0);
    // Inverse-transpose of a rotation times a scale, without inverting a matrix per vertex.
    vec3 s2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz), dot(model[2].xyz, model[2].xyz));
    vNormal = mat3(model) * (aNormal / max(s2, vec3(1e-8)));
    vWorld = world.xyz;
    vColor = iColor;
    vEmissive = iParams.x;
    gl_Position = uViewProj * world;
}
)";

// Has no version line because Lit puts one in front together with the lighting code. An emissive
// value above 0.5 skips light and shadow, but fog still applies. Fog changes the colour and leaves
// alpha alone.
constexpr const char* LitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
flat in float vEmissive;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 c = vEmissive > 0.5 ? vColor.rgb : Shade(vColor.rgb, vWorld, n) * (1.0 - GroundShadow(vWorld, n));
    fragColor = vec4(mix(c, uFogColor, FogAmount(vWorld)), vColor.a);
}
)";

// uGround holds the centre in xyz and half the side length in w. With centre x 10 and w 100, the
// corner at -1 lands at x = -90.
constexpr const char* GroundVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
uniform mat4 uViewProj;
uniform vec4 uGround;
out vec3 vWorld;
void main() {
    vWorld = vec3(uGround.x + aPos.x * uGround.w, uGround.y, uGround.z + aPos.y * uGround.w);
    gl_Position = uViewProj * vec4(vWorld, 1.0);
}
)";

constexpr const char* GroundFragment = R"(
in vec3 vWorld;
uniform vec3 uGroundColor;
out vec4 fragColor;
float GridLine(vec2 p, float spacing) {
    vec2 q = p / spacing;
    vec2 g = abs(fract(q - 0.5) - 0.5) / max(fwidth(q), vec2(1e-5));
    return 1.0 - min(min(g.x, g.y), 1.0);
}
void main() {
    // Lines fade with distance before they could shimmer.
    float near = 1.0 - smoothstep(15.0, 55.0, distance(vWorld, uCameraPos));
    float lines = (0.07 * GridLine(vWorld.xz, 1.0) + 0.12 * GridLine(vWorld.xz, 5.0)) * near;
    const vec3 up = vec3(0.0, 1.0, 0.0);
    vec3 c = Shade(uGroundColor * (1.0 - lines), vWorld, up) * (1.0 - GroundShadow(vWorld, up));
    fragColor = vec4(mix(c, uFogColor, FogAmount(vWorld)), 1.0);
}
)";

// Blob shadows go into a small top-down texture around the view's focus, which the ground
// samples: the cost stays the same however many casters overlap.
constexpr const char* ShadowVertex = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec4 iCenterRadius;
layout(location = 2) in vec4 iAlpha;
uniform vec4 uShadowArea;
out vec2 vLocal;
out float vAlpha;
void main() {
    vLocal = aPos;
    vAlpha = iAlpha.x;
    vec2 world = iCenterRadius.xz + aPos * vec2(iCenterRadius.w, iAlpha.y);
    gl_Position = vec4((world - uShadowArea.xy) / uShadowArea.z, 0.0, 1.0);
}
)";

// Full strength out to 0.35 of the radius, then a smooth fall to zero at 1. The quad's corners lie
// at about 1.41 and so write zero, which makes the blob round. The result goes to red, the one
// channel the shadow texture has.
constexpr const char* ShadowFragment = R"(#version 330 core
in vec2 vLocal;
in float vAlpha;
out vec4 fragColor;
void main() {
    fragColor = vec4(vAlpha * (1.0 - smoothstep(0.35, 1.0, length(vLocal))), 0.0, 0.0, 1.0);
}
)";

// Builds its corners from the vertex number alone: 0, 1 and 2 give p = (0,0), (2,0) and (0,2),
// hence (-1,-1), (3,-1) and (-1,3). One such triangle contains the whole screen without a diagonal
// seam and needs no vertex buffer.
constexpr const char* TintVertex = R"(#version 330 core
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* TintFragment = R"(#version 330 core
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = uColor; }
)";

// Stretches the 3D view drawn below the window's size over the whole window.
constexpr const char* StretchVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Writes alpha 1, whatever blending left in the view texture's alpha channel.
constexpr const char* StretchFragment = R"(#version 330 core
uniform sampler2D uView;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uView, vUv).rgb, 1.0); }
)";

GLuint CompileStage(GLenum stage, const std::string& source, const char* name) {
    const GLuint shader = glCreateShader(stage);
    const std::string dialect = GlDialect::Shader(source);
    const char* text = dialect.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteShader(shader);
        throw std::runtime_error(std::string("the ") + name + " shader does not compile: " + log.data());
    }
    return shader;
}

// Compiles and links both stages and returns a program the caller owns. The name is used just in
// error messages.
GLuint Program(const char* name, const std::string& vertex, const std::string& fragment) {
    const GLuint vs = CompileStage(GL_VERTEX_SHADER, vertex, name);
    GLuint fs = 0;
    // If the fragment stage throws, the vertex shader already exists and would leak without this
    // handler.
    try {
        fs = CompileStage(GL_FRAGMENT_SHADER, fragment, name);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Shaders deleted while attached are merely marked; GL frees them together with the program,
    // so this is right whether or not linking worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 2048> log{};
        glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
        glDeleteProgram(program);
        throw std::runtime_error(std::string("the ") + name + " shader does not link: " + log.data());
    }
    return program;
}

// GLSL wants the version line first, and MAX_LIGHTS must be defined before LightingGlsl declares
// its arrays with it. The body comes last because it calls Shade, GroundShadow and FogAmount.
std::string Lit(const char* body, int lights) {
    return "#version 330 core\n#define MAX_LIGHTS " + std::to_string(lights) + "\n" + LightingGlsl + body;
}

// The light's direction is given relative to the view's heading (x right, z forward along the
// ground), so whatever way the camera turns, the sides of things facing it stay lit.
Vector3 LightInWorld(Vector3 relative, Vector3 heading) {
    // Drops the heading's height so that looking up or down does not tilt the light. A camera
    // looking straight down leaves nothing to normalise, so +Z stands in. Forward (0,0,1) gives
    // right (1,0,0).
    Vector3 forward(heading.x, 0.0f, heading.z);
    forward = glm::dot(forward, forward) > 1e-8f ? glm::normalize(forward) : Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 right(forward.z, 0.0f, -forward.x);
    return glm::normalize(right * relative.x + Vector3(0.0f, relative.y, 0.0f) + forward * relative.z);
}

// Uniform locations belong to one program, so the lit and the ground program each have a set of
// these. A location of -1 means the program has no such uniform in use, and GL silently ignores
// writes to it.
struct LightingUniforms {
    GLint viewProj = -1, lightDir = -1, lightColor = -1, sky = -1, ground = -1, count = -1, posRange = -1,
          color = -1, cameraPos = -1, fogColor = -1, fogRange = -1, shadowTex = -1, shadowArea = -1;
    int lights = 0;  // the size of the program's light arrays

    LightingUniforms() = default;
    // arraySize must be the MAX_LIGHTS the program was built with, because Set writes that many
    // array elements.
    LightingUniforms(GLuint p, int arraySize)
        : viewProj(glGetUniformLocation(p, "uViewProj")),
          lightDir(glGetUniformLocation(p, "uLightDir")),
          lightColor(glGetUniformLocation(p, "uLightColor")),
          sky(glGetUniformLocation(p, "uSkyAmbient")),
          ground(glGetUniformLocation(p, "uGroundAmbient")),
          count(glGetUniformLocation(p, "uLightCount")),
          posRange(glGetUniformLocation(p, "uLightPosRange")),
          color(glGetUniformLocation(p, "uLightColorI")),
          cameraPos(glGetUniformLocation(p, "uCameraPos")),
          fogColor(glGetUniformLocation(p, "uFogColor")),
          fogRange(glGetUniformLocation(p, "uFogRange")),
          shadowTex(glGetUniformLocation(p, "uShadowTex")),
          shadowArea(glGetUniformLocation(p, "uShadowArea")),
          lights(arraySize) {}

    // The matching program must be current when this is called: glUniform writes to whichever
    // program is in use. Uniforms stay with their program, so one call per camera serves all later
    // draws with it.
    void Set(const glm::mat4& vp, const Vector3& camera, const Vector3& heading, const DrawList& list,
             const Renderer::Settings& s) const {
        glUniformMatrix4fv(viewProj, 1, GL_FALSE, &vp[0][0]);
        // The setting points the way the light travels, while the shader's dot product needs the
        // direction towards the light, hence the sign.
        const Vector3 toLight = -LightInWorld(s.lightDirection, heading);
        glUniform3fv(lightDir, 1, &toLight[0]);
        glUniform3fv(lightColor, 1, &s.lightColor[0]);
        glUniform3fv(sky, 1, &s.skyAmbient[0]);
        glUniform3fv(ground, 1, &s.groundAmbient[0]);
        glUniform3fv(cameraPos, 1, &camera[0]);
        // Fog takes the background colour, so distant things melt into the cleared screen instead
        // of ending at a visible edge.
        glUniform3fv(fogColor, 1, &s.backgroundColor[0]);
        glUniform2f(fogRange, s.fogStart, s.fogEnd);
        // The shadow texture is bound to unit 0 for the whole camera.
        glUniform1i(shadowTex, 0);
        // Centre and extent must match what DrawShadows used to fill the texture, or the shadows
        // would slide away from their casters.
        glUniform4f(shadowArea, list.Focus().x, list.Focus().z, ShadowHalfExtent, s.groundHeight);
        const auto& shown = list.Lights();
        const int n = std::min(static_cast<int>(shown.size()), lights);
        // Slots past n stay zero. They are uploaded too, but the shader skips them by comparing
        // with uLightCount.
        std::array<glm::vec4, MaxShaderLights> pr{};
        std::array<glm::vec4, MaxShaderLights> c{};
        for (int i = 0; i < n; ++i) {
            pr[static_cast<std::size_t>(i)] = shown[static_cast<std::size_t>(i)].positionRange;
            c[static_cast<std::size_t>(i)] = shown[static_cast<std::size_t>(i)].color;
        }
        glUniform1i(count, n);
        // Writes as many elements as the program declares. This reads within pr and c because no
        // variant is larger than MaxShaderLights.
        glUniform4fv(posRange, lights, &pr[0][0]);
        glUniform4fv(color, lights, &c[0][0]);
    }
};

// One mesh for each shape and detail level, at index shape * DetailLevels + level. With 4 levels,
// index 9 is shape 2 at level 1. The constructor, Draw and DrawBatches all decode the index this
// way.
constexpr int MeshCount = ShapeCount * Primitive::DetailLevels;

struct ShapeMesh {
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ebo = 0;
    GLsizei indexCount = 0;
};

// A mesh laid out for the look program, its instance attributes (3 to 8) left to point per draw.
ShapeMesh MeshOf(const Primitive& mesh) {
    ShapeMesh m;
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ebo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(Primitive::Vertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Primitive::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Primitive::Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Primitive::Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Primitive::Vertex, tag)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(mesh.indices.size());
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    return m;
}

// One triangle of no area in the looks' layout: drawn, it shows nothing, but the driver makes
// the program for the state it is drawn in.
Primitive NothingToSee() {
    Primitive nothing;
    nothing.vertices.push_back({Vector3(0.0f), Vector3(0.0f, 1.0f, 0.0f), Scene::Vector2(0.0f)});
    nothing.indices = {0, 0, 0};
    return nothing;
}

// An empty texture to draw into, clamped at its edges and sampled smoothly unless told otherwise.
GLuint RenderTexture(GLint internalFormat, GLenum format, int width, int height, GLint filter = GL_LINEAR) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

// A picture drawn off screen to be shown later: a colour texture with, when asked, a depth
// buffer, (re)made at the size it is bound at.
struct Target {
    GLuint fbo = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;

    void Release() {
        if (fbo != 0) {
            glDeleteFramebuffers(1, &fbo);
            glDeleteTextures(1, &color);
            glDeleteRenderbuffers(1, &depth);
        }
        *this = Target{};
    }

    // Binds the target at this size, (re)made when the size changes; false (with the window bound)
    // when the driver cannot make one. True in `remade` when it was made anew (holding nothing).
    bool Bind(int w, int h, bool withDepth, bool& remade) {
        remade = fbo == 0 || w != width || h != height;
        if (remade) {
            Release();
            glGenFramebuffers(1, &fbo);
            // Shown pixel for pixel at the window's size: taken as they are, not blended with their
            // neighbours.
            const bool windowSized = w == Screen::width && h == Screen::height;
            color = RenderTexture(GL_RGBA8, GL_RGBA, w, h, windowSized ? GL_NEAREST : GL_LINEAR);
            glBindFramebuffer(GL_FRAMEBUFFER, fbo);
            glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color, 0);
            if (withDepth) {
                glGenRenderbuffers(1, &depth);
                glBindRenderbuffer(GL_RENDERBUFFER, depth);
                glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
                glBindRenderbuffer(GL_RENDERBUFFER, 0);
                glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
            }
            const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            if (!complete) {
                Release();
                return false;
            }
            width = w;
            height = h;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        return true;
    }
};

}  // namespace

// The looks' and the ground's programs for one size of light arrays.
struct LitPrograms {
    // Zero means these programs have not been built yet; LitFor tests this handle.
    GLuint lit = 0;
    GLuint ground = 0;
    LightingUniforms litU;
    LightingUniforms groundU;
    GLint groundRect = -1;
    GLint groundColor = -1;

    // Both programs get the same array size, so one light count chooses the pair. Expensive, as it
    // compiles four shader stages.
    void Build(int lights) {
        lit = Program("look", LitVertex, Lit(LitFragment, lights));
        ground = Program("ground", GroundVertex, Lit(GroundFragment, lights));
        litU = LightingUniforms(lit, lights);
        groundU = LightingUniforms(ground, lights);
        groundRect = glGetUniformLocation(ground, "uGround");
        groundColor = glGetUniformLocation(ground, "uGroundColor");
    }
    void Release() {
        for (GLuint* p : {&lit, &ground}) {
            if (*p != 0) {
                glDeleteProgram(*p);
                *p = 0;
            }
        }
    }
};

struct Renderer::Gpu {
    using Firsts = std::array<std::size_t, MeshCount>;

    // A software rasteriser makes a program's code for each blend and depth state it is drawn in,
    // at the first such draw: a wait of tens of milliseconds each. The first frame waits for those
    // it draws. The others are warmed up, at most one a frame from the second on, by drawing
    // nothing in them: first the shadows', the tint's and those of the programs in use, then
    // those of the programs for as many lights as the scene holds.
    enum class Lazy { Looks, Ground, Transparent, Additive, Count };
    using LazyMade = std::array<bool, static_cast<std::size_t>(Lazy::Count)>;

    // Parallel to LightVariants: slot i holds the programs for LightVariants[i] lights.
    std::array<LitPrograms, LightVariants.size()> litPrograms{};
    GLuint shadow = 0;
    GLuint tint = 0;
    GLuint stretch = 0;
    GLint shadowArea = -1;
    GLint tintColor = -1;

    std::array<ShapeMesh, MeshCount> meshes{};
    ShapeMesh nothing;  // to warm a state up with
    GLuint shadowTexture = 0;
    GLuint shadowFbo = 0;
    // The 3D view's own target while it is drawn below the window's size or kept.
    Target view;
    // The window's whole picture as an overlay composes it over a still world (BindFrame).
    Target frame;
    GLuint instanceVbo = 0;
    // In bytes, not instances; Upload raises it and never lowers it.
    GLsizeiptr instanceCapacity = 0;
    GLuint quadVbo = 0;
    GLuint groundVao = 0;
    GLuint shadowVao = 0;
    GLuint shadowVbo = 0;
    GLsizeiptr shadowCapacity = 0;
    GLuint emptyVao = 0;

    std::vector<DrawList> lists;  // one per camera of this frame, in drawing order
    std::vector<DrawList::Instance> upload;
    std::vector<Camera*> cameras;  // this frame's, in drawing order; kept so a frame allocates nothing
    // Where each camera's batches start in `upload`.
    std::vector<std::array<Firsts, DrawList::PassCount>> firsts;
    // Everything the view's picture is made from, while the world stands still: a frame whose
    // key equals the kept one would draw the same picture, so the view target's is shown again.
    std::vector<std::byte> key;
    std::vector<std::byte> keptKey;
    Settings keptSettings;
    bool kept = false;  // the view target holds the picture of keptKey and keptSettings
    std::array<LazyMade, LightVariants.size()> litMade{};
    bool shadowsMade = false;
    bool tintMade = false;
    bool drawnOnce = false;
    bool mayWarm = false;      // this frame may still warm one state up
    std::size_t warmUpTo = 0;  // the light programs to warm up: those below this index

    Gpu() {
        while (glGetError() != GL_NO_ERROR) {
            // errors left by whoever used the context before us are not ours
        }
        try {
            litPrograms[0].Build(LightVariants[0]);
            shadow = Program("shadow", ShadowVertex, ShadowFragment);
            tint = Program("tint", TintVertex, TintFragment);
            stretch = Program("stretch", StretchVertex, StretchFragment);
        } catch (...) {
            Release();
            throw;
        }
        shadowArea = glGetUniformLocation(shadow, "uShadowArea");
        tintColor = glGetUniformLocation(tint, "uColor");

        glGenBuffers(1, &instanceVbo);
        for (int i = 0; i < MeshCount; ++i) {
            meshes[static_cast<std::size_t>(i)] = MeshOf(Primitive::Build(
                static_cast<Shape>(i / Primitive::DetailLevels), i % Primitive::DetailLevels));
        }
        nothing = MeshOf(NothingToSee());

        const float quad[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};
        glGenBuffers(1, &quadVbo);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);

        glGenVertexArrays(1, &groundVao);
        glBindVertexArray(groundVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

        glGenVertexArrays(1, &shadowVao);
        glGenBuffers(1, &shadowVbo);
        glBindVertexArray(shadowVao);
        glBindBuffer(GL_ARRAY_BUFFER, quadVbo);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        glBindBuffer(GL_ARRAY_BUFFER, shadowVbo);
        const auto shadowStride = static_cast<GLsizei>(sizeof(DrawList::Shadow));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, shadowStride,
                              reinterpret_cast<const void*>(offsetof(DrawList::Shadow, centerRadius)));
        glVertexAttribDivisor(1, 1);
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, shadowStride,
                              reinterpret_cast<const void*>(offsetof(DrawList::Shadow, alpha)));
        glVertexAttribDivisor(2, 1);

        glGenVertexArrays(1, &emptyVao);
        glBindVertexArray(0);

        shadowTexture = RenderTexture(GL_R8, GL_RED, ShadowTextureSize, ShadowTextureSize);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, shadowTexture, 0);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) {
            Release();
            throw std::runtime_error("the renderer cannot draw into its shadow texture");
        }
        if (glGetError() != GL_NO_ERROR) {
            Release();
            throw std::runtime_error("the renderer cannot set up its buffers: OpenGL reported an error");
        }
    }

    ~Gpu() { Release(); }

    void Release() {
        view.Release();
        frame.Release();
        kept = false;
        if (shadowFbo != 0) {
            glDeleteFramebuffers(1, &shadowFbo);
            shadowFbo = 0;
        }
        if (shadowTexture != 0) {
            glDeleteTextures(1, &shadowTexture);
            shadowTexture = 0;
        }
        const auto releaseMesh = [](ShapeMesh& m) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ebo);
            m = ShapeMesh{};
        };
        for (ShapeMesh& m : meshes) {
            releaseMesh(m);
        }
        releaseMesh(nothing);
        for (GLuint* b : {&instanceVbo, &quadVbo, &shadowVbo}) {
            glDeleteBuffers(1, b);
            *b = 0;
        }
        for (GLuint* a : {&groundVao, &shadowVao, &emptyVao}) {
            glDeleteVertexArrays(1, a);
            *a = 0;
        }
        for (LitPrograms& programs : litPrograms) {
            programs.Release();
        }
        for (GLuint* p : {&shadow, &tint, &stretch}) {
            if (*p != 0) {
                glDeleteProgram(*p);
                *p = 0;
            }
        }
    }

    // Grows the buffer to fit, orphaning the old storage so the driver need not wait for the
    // previous frame to finish reading it.
    static void Upload(GLuint buffer, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes) {
        // Leaves the buffer bound to GL_ARRAY_BUFFER. The size at least doubles when it must grow:
        // from 1000 bytes, a need of 1200 gives 2000 and a need of 5000 gives 5000. That keeps
        // slowly growing scenes from enlarging it frame after frame.
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        if (bytes > capacity) {
            capacity = std::max(bytes, capacity * 2);
        }
        glBufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data);
    }

    // The index of the smallest programs that take `lights` point lights.
    static std::size_t VariantFor(int lights) {
        std::size_t i = 0;
        while (i + 1 < LightVariants.size() && LightVariants[i] < lights) {
            ++i;
        }
        return i;
    }
    // The same, made on first use.
    std::size_t LitFor(int lights) {
        const std::size_t i = VariantFor(lights);
        if (litPrograms[i].lit == 0) {
            litPrograms[i].Build(LightVariants[i]);
        }
        return i;
    }

    // True, once, for a state not made yet, if this frame has not warmed one up already; the
    // caller then draws nothing in it.
    bool WarmUp(bool& made) {
        if (made || !mayWarm) {
            return false;
        }
        made = true;
        mayWarm = false;
        return true;
    }

    // After the real draws of `state` with the programs in use (`current`, `drawn` if they drew
    // anything): draws nothing in that state with the first programs not made in it yet, the
    // current ones before the rest. The current program is in use again afterwards.
    void WarmLit(Lazy state, std::size_t current, bool drawn) {
        // With no instance buffer yet, the shapes' states have nothing to draw nothing with.
        if (state != Lazy::Ground && instanceCapacity == 0) {
            return;
        }
        const auto s = static_cast<std::size_t>(state);
        litMade[current][s] = litMade[current][s] || drawn;
        // The ground of the programs in use is made when it is first drawn, if ever.
        const LazyMade& inUse = litMade[current];
        const bool inUseMade = tintMade && inUse[static_cast<std::size_t>(Lazy::Looks)] &&
                               inUse[static_cast<std::size_t>(Lazy::Transparent)] &&
                               inUse[static_cast<std::size_t>(Lazy::Additive)];
        for (std::size_t v = 0; v < warmUpTo; ++v) {
            if ((v != current && !inUseMade) || !WarmUp(litMade[v][s])) {
                continue;
            }
            if (litPrograms[v].lit == 0) {
                litPrograms[v].Build(LightVariants[v]);
            }
            const LitPrograms& p = litPrograms[v];
            if (state == Lazy::Ground) {
                // No size: the ground squeezed into a point.
                glUseProgram(p.ground);
                glUniform4f(p.groundRect, 0.0f, 0.0f, 0.0f, 0.0f);
                glBindVertexArray(groundVao);
                glDrawArrays(GL_TRIANGLES, 0, 6);
                glUseProgram(litPrograms[current].ground);
            } else {
                glUseProgram(p.lit);
                DrawInstances(nothing, 0, 1);
                glUseProgram(litPrograms[current].lit);
            }
            return;
        }
    }

    // `count` instances from the `first` of the instance buffer.
    void DrawInstances(const ShapeMesh& m, std::size_t first, GLsizei count) const {
        glBindVertexArray(m.vao);
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const auto stride = static_cast<GLsizei>(sizeof(DrawList::Instance));
        const std::size_t base = first * sizeof(DrawList::Instance);
        for (GLuint column = 0; column < 4; ++column) {
            glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(base + offsetof(DrawList::Instance, model) +
                                                                column * sizeof(glm::vec4)));
        }
        glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(DrawList::Instance, color)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(base + offsetof(DrawList::Instance, params)));
        glDrawElementsInstanced(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_INT, nullptr, count);
    }

    // True when it drew anything.
    bool DrawBatches(const DrawList& list, DrawList::Pass pass, const Firsts& first, int& drawCalls) {
        bool drawn = false;
        for (int i = 0; i < MeshCount; ++i) {
            const auto& batch = list.Batch(pass, static_cast<Shape>(i / Primitive::DetailLevels),
                                           i % Primitive::DetailLevels);
            if (batch.empty()) {
                continue;
            }
            DrawInstances(meshes[static_cast<std::size_t>(i)], first[static_cast<std::size_t>(i)],
                          static_cast<GLsizei>(batch.size()));
            ++drawCalls;
            drawn = true;
        }
        return drawn;
    }

    // Fills the shadow texture for the area around `focus`; leaves the view's target bound.
    void DrawShadows(const DrawList& list, GLuint target, int width, int height, int& drawCalls) {
        const Vector3 focus = list.Focus();
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, ShadowTextureSize, ShadowTextureSize);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        const auto& shadows = list.Shadows();
        // Warmed up with a shadow of no size.
        static constexpr DrawList::Shadow None{};
        const bool warm = shadows.empty() && WarmUp(shadowsMade);
        if (!shadows.empty() || warm) {
            shadowsMade = true;
            const std::size_t count = warm ? 1 : shadows.size();
            Upload(shadowVbo, shadowCapacity, warm ? &None : shadows.data(),
                   static_cast<GLsizeiptr>(count * sizeof(DrawList::Shadow)));
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            // Overlapping shadows darken no more than the darkest of them.
            glBlendEquation(GL_MAX);
            glBlendFunc(GL_ONE, GL_ONE);
            glUseProgram(shadow);
            glUniform4f(shadowArea, focus.x, focus.z, ShadowHalfExtent, 0.0f);
            glBindVertexArray(shadowVao);
            glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(count));
            drawCalls += warm ? 0 : 1;
            glBlendEquation(GL_FUNC_ADD);
            glDisable(GL_BLEND);
            glEnable(GL_CULL_FACE);
            glEnable(GL_DEPTH_TEST);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, target);
        glViewport(0, 0, width, height);
    }
};

Renderer::Renderer(Scene::Scene& scene) : scene_(scene), gpu_(std::make_unique<Gpu>()) {
    const std::string renderer = GlDialect::RendererName();
    software_ =
        renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
        renderer.find("SwiftShader") != std::string::npos || renderer.find("Software") != std::string::npos;
    settings_.detailScale = software_ ? 1.0f : 2.0f;
    settings_.renderScale =
        GlDialect::DefaultRenderScale(software_, SoftwareRenderScale, Screen::width, Screen::height);
    hook_ = scene_.AddHook(Scene::Scene::Hook::Render, [this] { Draw(); });
}

Renderer::~Renderer() {
    // Without this the scene would go on calling Draw on a destroyed object.
    scene_.RemoveHook(hook_);
}

namespace {

template <class T>
void AppendBytes(std::vector<std::byte>& key, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const std::byte*>(&value);
    key.insert(key.end(), bytes, bytes + sizeof(T));
}

template <class T>
void AppendBytes(std::vector<std::byte>& key, const std::vector<T>& values) {
    static_assert(std::is_trivially_copyable_v<T>);
    AppendBytes(key, values.size());
    const auto* bytes = reinterpret_cast<const std::byte*>(values.data());
    key.insert(key.end(), bytes, bytes + values.size() * sizeof(T));
}

}  // namespace

void Renderer::Draw() {
    const auto start = std::chrono::steady_clock::now();
    Gpu& g = *gpu_;
    stats_ = Stats{};
    g.mayWarm = g.drawnOnce;
    const bool mayWarm = g.mayWarm;
    g.drawnOnce = true;
    int sceneLights = 0;
    for ([[maybe_unused]] const PointLight* light : scene_.All<PointLight>()) {
        ++sceneLights;
    }

    std::vector<Camera*>& cameras = g.cameras;
    cameras.clear();
    for (Camera* c : scene_.All<Camera>()) {
        if (c->IsActiveAndEnabled()) {
            cameras.push_back(c);
        }
    }
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });

    // While the world stands still (a screen holds it, or the window is paused) the picture is
    // drawn into the view's own target at any scale, where it is kept for the frames after.
    const bool still = scene_.WorldPaused() || dimmed_;
    // Below full scale the view is drawn into a smaller target and stretched over the window at the end.
    const float scale = std::clamp(settings_.renderScale, 0.05f, 1.0f);
    int width = Screen::width;
    int height = Screen::height;
    GLuint target = 0;
    bool remade = false;  // the view's target was made anew, holding nothing
    if (scale < 1.0f || still) {
        const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(Screen::width) * scale)));
        const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(Screen::height) * scale)));
        if (g.view.Bind(w, h, true, remade)) {
            target = g.view.fbo;
            width = w;
            height = h;
        }
    }

    DrawList::Options options;
    options.groundHeight = settings_.groundHeight;
    options.maxLights = std::clamp(settings_.maxPointLights, 0, MaxShaderLights);
    options.detailScale = settings_.detailScale;
    g.warmUpTo = Gpu::VariantFor(std::min(sceneLights, options.maxLights)) + 1;
    if (g.lists.size() < cameras.size()) {
        g.lists.resize(cameras.size());
    }
    g.firsts.resize(cameras.size());
    // Every camera's batches go into one buffer; each draw points its instance attributes at its part.
    g.upload.clear();
    for (std::size_t k = 0; k < cameras.size(); ++k) {
        DrawList& list = g.lists[k];
        list.Build(scene_, *cameras[k], Scene::Time::time, options);
        stats_.Drawn += list.Drawn();
        stats_.Culled += list.Culled();
        stats_.Lights = static_cast<int>(list.Lights().size());
        for (int p = 0; p < DrawList::PassCount; ++p) {
            for (int i = 0; i < MeshCount; ++i) {
                const auto& batch =
                    list.Batch(static_cast<DrawList::Pass>(p),
                               static_cast<Shape>(i / Primitive::DetailLevels), i % Primitive::DetailLevels);
                g.firsts[k][static_cast<std::size_t>(p)][static_cast<std::size_t>(i)] = g.upload.size();
                g.upload.insert(g.upload.end(), batch.begin(), batch.end());
            }
        }
    }

    if (still && target != 0) {
        std::vector<std::byte>& key = g.key;
        key.clear();
        AppendBytes(key, width);
        AppendBytes(key, height);
        AppendBytes(key, dimmed_);
        for (std::size_t k = 0; k < cameras.size(); ++k) {
            const DrawList& list = g.lists[k];
            AppendBytes(key, cameras[k]->ViewProjectionMatrix());
            AppendBytes(key, cameras[k]->GetTransform().Position());
            AppendBytes(key, cameras[k]->GetTransform().Forward());
            AppendBytes(key, cameras[k]->farClipPlane);
            AppendBytes(key, list.Focus());
            AppendBytes(key, list.Lights());
            AppendBytes(key, list.Shadows());
            // Where each shape's batch starts: the same instances as other shapes are another picture.
            AppendBytes(key, g.firsts[k]);
        }
        AppendBytes(key, g.upload);
        stats_.Kept = g.kept && !remade && settings_ == g.keptSettings && key == g.keptKey;
        g.kept = true;
        g.keptSettings = settings_;
        std::swap(g.keptKey, key);
    } else {
        g.kept = false;
    }

    if (!stats_.Kept) {
        DrawView(target, width, height);
    }
    if (finishEachFrame_ && target != 0) {
        // Timed before the stretch, which then reaches the window in one go with the overlay
        // drawn over it, as in an untimed frame: a software rasteriser finishes each pass it
        // is made to wait for on its own, at a cost of its own.
        GlDialect::Finish();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    viewWaiting_ = overlaid_ && still && target != 0;
    if (target != 0 && !viewWaiting_) {
        ShowTexture(g.view.color);
        ++stats_.DrawCalls;
    }
    glBindVertexArray(0);
    glUseProgram(0);
    // Overlays drawn after us start from the default state they expect.
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);

    stats_.WarmedUp = mayWarm && !g.mayWarm;
    if (finishEachFrame_ && target == 0) {
        GlDialect::Finish();
    }
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Renderer::ShowView() const {
    if (viewWaiting_) {
        ShowTexture(gpu_->view.color);
    }
}

bool Renderer::BindFrame() {
    bool remade = false;
    return gpu_->frame.Bind(Screen::width, Screen::height, false, remade);
}

void Renderer::ShowFrame() const {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ShowTexture(gpu_->frame.color);
    glBindVertexArray(0);
    glUseProgram(0);
}

void Renderer::ShowTexture(GLuint texture) const {
    const Gpu& g = *gpu_;
    // A drawn triangle rather than a framebuffer blit: a software rasteriser builds its blit
    // programs on first use, a visible wait before the first frame.
    glViewport(0, 0, Screen::width, Screen::height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUseProgram(g.stretch);
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindTexture(GL_TEXTURE_2D, 0);
    glEnable(GL_DEPTH_TEST);
}

void Renderer::DrawView(GLuint target, int width, int height) {
    Gpu& g = *gpu_;
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(settings_.backgroundColor.r, settings_.backgroundColor.g, settings_.backgroundColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The view flips handedness (forward is +Z, right is +X), so outward faces arrive clockwise.
    glFrontFace(GL_CW);

    if (!g.upload.empty()) {
        Gpu::Upload(g.instanceVbo, g.instanceCapacity, g.upload.data(),
                    static_cast<GLsizeiptr>(g.upload.size() * sizeof(DrawList::Instance)));
    }
    for (std::size_t k = 0; k < g.cameras.size(); ++k) {
        const Camera* camera = g.cameras[k];
        const DrawList& list = g.lists[k];
        const auto& firsts = g.firsts[k];
        const glm::mat4 vp = camera->ViewProjectionMatrix();
        const Vector3 eye = camera->GetTransform().Position();
        const Vector3 heading = camera->GetTransform().Forward();
        const Vector3 focus = list.Focus();

        g.DrawShadows(list, target, width, height, stats_.DrawCalls);
        if (k > 0) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }

        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, g.shadowTexture);
        const std::size_t current = g.LitFor(static_cast<int>(list.Lights().size()));
        const LitPrograms& programs = g.litPrograms[current];
        glUseProgram(programs.lit);
        programs.litU.Set(vp, eye, heading, list, settings_);
        bool drawn = g.DrawBatches(list, DrawList::Opaque, firsts[DrawList::Opaque], stats_.DrawCalls);
        // Only their inside faces, which the shapes drawn before hide except at the rim; after
        // the shapes, so the depth test rejects most of them early.
        glCullFace(GL_FRONT);
        drawn =
            g.DrawBatches(list, DrawList::Outlines, firsts[DrawList::Outlines], stats_.DrawCalls) || drawn;
        glCullFace(GL_BACK);
        g.WarmLit(Gpu::Lazy::Looks, current, drawn);
        // After the solid shapes, so the depth test spares the ground hidden behind them.
        if (settings_.drawGround) {
            glUseProgram(programs.ground);
            programs.groundU.Set(vp, eye, heading, list, settings_);
            const float half = std::max(camera->farClipPlane, settings_.fogEnd);
            glUniform4f(programs.groundRect, focus.x, settings_.groundHeight, focus.z, half);
            glUniform3fv(programs.groundColor, 1, &settings_.groundColor[0]);
            glBindVertexArray(g.groundVao);
            glDisable(GL_CULL_FACE);
            glDrawArrays(GL_TRIANGLES, 0, 6);
            g.WarmLit(Gpu::Lazy::Ground, current, true);
            glEnable(GL_CULL_FACE);
            ++stats_.DrawCalls;
        }

        glUseProgram(programs.lit);
        glEnable(GL_BLEND);
        glDepthMask(GL_FALSE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawn = g.DrawBatches(list, DrawList::Transparent, firsts[DrawList::Transparent], stats_.DrawCalls);
        g.WarmLit(Gpu::Lazy::Transparent, current, drawn);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        drawn = g.DrawBatches(list, DrawList::Additive, firsts[DrawList::Additive], stats_.DrawCalls);
        g.WarmLit(Gpu::Lazy::Additive, current, drawn);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, 0);
    }

    // Warmed up as a tint that leaves the picture as it is.
    const bool warmTint = !dimmed_ && g.WarmUp(g.tintMade);
    if (dimmed_ || warmTint) {
        g.tintMade = true;
        // Wound as the window sees it, not as the view's flipped faces: drawn with culling on it
        // would be culled and the picture left undimmed.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(g.tint);
        glUniform4f(g.tintColor, 0.0f, 0.0f, 0.0f, dimmed_ ? 0.45f : 0.0f);
        glBindVertexArray(g.emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        stats_.DrawCalls += dimmed_ ? 1 : 0;
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }
}

}  // namespace Engine::Render
