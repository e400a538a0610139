#include "Engine/UIDraw/UIRenderer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "Engine/Platform/Window.h"
#include "Engine/Render/Gl.h"
#include "Engine/Render/GlDialect.h"
#include "Engine/Render/Screen.h"
#include "Engine/Scene/Log.h"
#include "Engine/UI/FocusRing.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UIDraw/FontAtlas.h"
#include "Engine/UIDraw/GlyphRasterizer.h"
#include "Engine/UIDraw/UIBatch.h"

namespace Engine::UIDraw {
namespace {

// Makes our context the current one for a while: another overlay may keep its own.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    ImGuiContext* previous_;
};

ImTextureID TextureId(GLuint texture) {
    return reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(texture));
}

// How a quad's texture is read. Sprites shown at or above their painted size need no mipmap
// levels: read through a sampler without them, they come out the same for less work.
enum class Source : std::uint8_t { Sprites, SpritesFullSize, Glyphs };

// Groups quads read the same way into runs so the overlay takes few draw calls. A quad moves
// back to the earliest run of its source that no quad between overlaps (by bounding boxes), so
// every pair of overlapping quads keeps its order and the picture stays the same.
class TextureRuns {
public:
    const std::vector<std::size_t>& Order(const std::vector<UIQuad>& quads,
                                          const std::vector<Source>& sources) {
        runs_.clear();
        runOf_.resize(quads.size());
        for (std::size_t i = 0; i < quads.size(); ++i) {
            const Box box = BoxOf(quads[i]);
            std::size_t target = runs_.size();
            for (std::size_t r = runs_.size(); r-- > 0;) {
                if (runs_[r].source == sources[i]) {
                    target = r;
                }
                if (runs_[r].box.Overlaps(box)) {
                    break;
                }
            }
            if (target == runs_.size()) {
                runs_.push_back(Run{sources[i], box, 0});
            } else {
                runs_[target].box.Add(box);
            }
            ++runs_[target].count;
            runOf_[i] = target;
        }
        // Counting sort by run, stable within a run.
        std::size_t next = 0;
        for (Run& run : runs_) {
            run.first = next;
            next += run.count;
        }
        order_.resize(quads.size());
        for (std::size_t i = 0; i < quads.size(); ++i) {
            order_[runs_[runOf_[i]].first++] = i;
        }
        return order_;
    }

private:
    struct Box {
        float x0, y0, x1, y1;
        bool Overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
        void Add(const Box& o) {
            x0 = std::min(x0, o.x0);
            y0 = std::min(y0, o.y0);
            x1 = std::max(x1, o.x1);
            y1 = std::max(y1, o.y1);
        }
    };
    struct Run {
        Source source;
        Box box;
        std::size_t count = 0;
        std::size_t first = 0;
    };
    static Box BoxOf(const UIQuad& q) {
        Box b{q.position[0].x, q.position[0].y, q.position[0].x, q.position[0].y};
        for (const auto& p : q.position) {
            b.Add(Box{p.x, p.y, p.x, p.y});
        }
        return b;
    }

    std::vector<Run> runs_;
    std::vector<std::size_t> runOf_;
    std::vector<std::size_t> order_;
};

}  // namespace

struct UIRenderer::Gpu {
    std::unique_ptr<FontAtlas> fonts;
    // ImGui's own needs (a default font, the white texel lines are drawn with): one glyph, so
    // the backend's texture of it is tiny. Outlives the context that shares it.
    ImFontAtlas contextFonts;
    UIBatch batch;
    ImGuiContext* context = nullptr;
    bool backend = false;
    GLuint spriteTexture = 0;
    GLuint glyphTexture = 0;
    // Reads the sprites' full-size level only, bound in place of the texture's own sampling.
    GLuint fullSizeSampler = 0;
    std::vector<Source> sources;  // each quad's, this frame
    std::uint64_t uploadedVersion = 0;
    bool uploaded = false;
    TextureRuns runs;

    Gpu(SpriteAtlas& sprites, std::unique_ptr<FontAtlas> baked)
        : fonts(std::move(baked)), batch(sprites, *fonts) {}

    ~Gpu() {
        if (context != nullptr) {
            ContextScope scope(context);
            if (backend) {
                ImGui_ImplOpenGL3_Shutdown();
            }
            ImGui::DestroyContext(context);
        }
        const GLuint textures[] = {spriteTexture, glyphTexture};
        glDeleteTextures(2, textures);
        glDeleteSamplers(1, &fullSizeSampler);
    }

    // The glyph coverage as one channel that reads as white with that alpha: a quarter of the
    // bytes of RGBA to hand to the driver.
    void UploadGlyphs() {
        GLint bound = 0;
        GLint alignment = 4;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glGenTextures(1, &glyphTexture);
        glBindTexture(GL_TEXTURE_2D, glyphTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
#if defined(__EMSCRIPTEN__)
        // WebGL 2 cannot swizzle a texture's channels: white with the coverage as alpha, in full.
        std::vector<std::uint8_t> rgba(fonts->Pixels().size() * 4, 255);
        for (std::size_t i = 0; i < fonts->Pixels().size(); ++i) {
            rgba[i * 4 + 3] = fonts->Pixels()[i];
        }
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, fonts->Width(), fonts->Height(), 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, rgba.data());
#else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, fonts->Width(), fonts->Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     fonts->Pixels().data());
        const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
        glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
#endif
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    }
};

namespace {

// Fonts and sprites are made on threads of their own while the window opens; the browser build has
// no threads, so there they are made when first needed.
#if defined(__EMSCRIPTEN__)
constexpr std::launch AssetLaunch = std::launch::deferred;
#else
constexpr std::launch AssetLaunch = std::launch::async;
#endif

}  // namespace

UIRenderer::Assets::Assets(Scene::Scene& scene, const std::string& cacheDir) {
    fonts_ = std::async(AssetLaunch, [cacheDir] {
        return std::make_unique<FontAtlas>(GlyphRasterizer::DefaultPath(false),
                                           GlyphRasterizer::DefaultPath(true),
                                           cacheDir.empty() ? std::string() : cacheDir + "/font-atlas.cache");
    });
    SpriteAtlas& sprites = SpriteAtlas::Of(scene);
    if (!cacheDir.empty()) {
        sprites.SetCacheFile(cacheDir + "/sprite-atlas.cache");
    }
    sprites_ = std::async(AssetLaunch, [&sprites] { sprites.Build(); });
}

UIRenderer::UIRenderer(Scene::Scene& scene, SpriteAtlas& sprites, std::unique_ptr<FontAtlas> fonts)
    : scene_(scene), sprites_(sprites), gpu_(std::make_unique<Gpu>(sprites, std::move(fonts))) {
    Gpu& g = *gpu_;
    static const ImWchar SpaceOnly[] = {0x0020, 0x0020, 0};
    ImFontConfig config;
    config.GlyphRanges = SpaceOnly;
    g.contextFonts.Flags |= ImFontAtlasFlags_NoMouseCursors;
    g.contextFonts.AddFontDefault(&config);
    g.context = ImGui::CreateContext(&g.contextFonts);
    {
        ContextScope scope(g.context);
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;  // no settings file in the working folder
        io.LogFilename = nullptr;
        if (!ImGui_ImplOpenGL3_Init(Render::GlDialect::VersionLine())) {
            throw std::runtime_error("cannot start the UI's OpenGL drawing");
        }
        g.backend = true;
    }
    glGenTextures(1, &g.spriteTexture);
    glGenSamplers(1, &g.fullSizeSampler);
    glSamplerParameteri(g.fullSizeSampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(g.fullSizeSampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(g.fullSizeSampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(g.fullSizeSampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.UploadGlyphs();
    hook_ = scene_.AddHook(Scene::Scene::Hook::Render, [this] { Draw(); });
}

UIRenderer::~UIRenderer() {
    scene_.RemoveHook(hook_);
}

std::unique_ptr<UIRenderer> UIRenderer::Attach(Scene::Scene& scene, Platform::Window& window, Assets assets) {
    try {
        assets.sprites_.get();
    } catch (const std::exception& e) {
        Scene::Log::Error(std::string("cannot paint the sprites: ") + e.what());
    }
    std::unique_ptr<FontAtlas> fonts = assets.fonts_.get();
    SDL_GL_MakeCurrent(static_cast<SDL_Window*>(window.NativeWindow()),
                       static_cast<SDL_GLContext>(window.GlContext()));
    return std::make_unique<UIRenderer>(scene, SpriteAtlas::Of(scene), std::move(fonts));
}

void UIRenderer::UploadSprites() {
    Gpu& g = *gpu_;
    if (g.uploaded && g.uploadedVersion == sprites_.Version()) {
        return;
    }
    GLint bound = 0;
    GLint alignment = 4;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glBindTexture(GL_TEXTURE_2D, g.spriteTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Halved by the atlas rather than by glGenerateMipmap: a software rasteriser builds a
    // drawing program for that on first use, which costs more than the halving itself.
    for (int i = 0; i <= SpriteAtlas::MipLevels; ++i) {
        glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, SpriteAtlas::LevelWidth(i), sprites_.LevelHeight(i), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, sprites_.Level(i).data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, SpriteAtlas::MipLevels);
    // Mipmaps keep icons drawn at a quarter of their painted size smooth.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    g.uploadedVersion = sprites_.Version();
    g.uploaded = true;
}

void UIRenderer::Draw() {
    const auto start = std::chrono::steady_clock::now();
    Gpu& g = *gpu_;
    sprites_.Build();
    g.batch.Build(scene_);
    UploadSprites();

    ContextScope scope(g.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize =
        ImVec2(static_cast<float>(Render::Screen::width), static_cast<float>(Render::Screen::height));
    io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
    io.DeltaTime = 1.0f / 60.0f;  // nothing here animates; it only has to be positive
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    ImDrawList& list = *ImGui::GetBackgroundDrawList();
    const ImTextureID sprites = TextureId(g.spriteTexture);
    const ImTextureID glyphs = TextureId(g.glyphTexture);
    // The batch counts pixels up from the bottom; the draw list counts them down from the top.
    const float height = static_cast<float>(Render::Screen::height);
    const auto at = [height](Scene::Vector2 p) { return ImVec2(p.x, height - p.y); };
    const auto uv = [](Scene::Vector2 p) { return ImVec2(p.x, p.y); };
    const std::vector<UIQuad>& quads = g.batch.Quads();
    const Scene::Vector2 atlasTexels(static_cast<float>(SpriteAtlas::Width),
                                     static_cast<float>(sprites_.Height()));
    g.sources.resize(quads.size());
    for (std::size_t i = 0; i < quads.size(); ++i) {
        const UIQuad& q = quads[i];
        g.sources[i] = q.texture == UIQuad::Texture::Glyphs ? Source::Glyphs
                       : q.Unminified(atlasTexels)          ? Source::SpritesFullSize
                                                            : Source::Sprites;
    }
    // The sampler is swapped in the draw list's own order; the backend sets up texture unit 0
    // before the first command.
    const auto bindSampler = [](const ImDrawList*, const ImDrawCmd* cmd) {
        glBindSampler(0, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd->UserCallbackData)));
    };
    bool fullSize = false;
    for (const std::size_t i : g.runs.Order(quads, g.sources)) {
        const UIQuad& q = quads[i];
        if ((g.sources[i] == Source::SpritesFullSize) != fullSize) {
            fullSize = !fullSize;
            list.AddCallback(bindSampler, reinterpret_cast<void*>(
                                              static_cast<std::uintptr_t>(fullSize ? g.fullSizeSampler : 0)));
        }
        const ImU32 color =
            ImGui::ColorConvertFloat4ToU32(ImVec4(q.color.r, q.color.g, q.color.b, q.color.a));
        list.AddImageQuad(q.texture == UIQuad::Texture::Sprites ? sprites : glyphs, at(q.position[0]),
                          at(q.position[1]), at(q.position[2]), at(q.position[3]), uv(q.uv[0]), uv(q.uv[1]),
                          uv(q.uv[2]), uv(q.uv[3]), color);
    }
    if (fullSize) {
        list.AddCallback(bindSampler, nullptr);
    }
    // The pad's focus: a bright frame just outside the button.
    if (const UI::Button* focused = UI::FocusRing::Focused(scene_)) {
        Scene::Vector3 c[4];
        focused->GetGameObject().GetComponent<UI::RectTransform>()->GetWorldCorners(c);
        const float m = 3.0f;
        list.AddRect(at(Scene::Vector2(c[1].x - m, c[1].y + m)), at(Scene::Vector2(c[3].x + m, c[3].y - m)),
                     IM_COL32(255, 220, 60, 255), 4.0f, 0, 3.0f);
    }
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    ImGui_ImplOpenGL3_RenderDrawData(data);

    stats_.Quads = static_cast<int>(g.batch.Quads().size());
    stats_.DrawCalls = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) {
        for (const ImDrawCmd& cmd : data->CmdLists[i]->CmdBuffer) {
            stats_.DrawCalls += cmd.UserCallback == nullptr && cmd.ElemCount > 0 ? 1 : 0;
        }
    }
    lastDrawSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace Engine::UIDraw
