#pragma once
// The OpenGL ES 3.0 renderer (also runs on a desktop GL 3.3 core context). Needs a current
// context when constructed and whenever it is called.
//
// Order of a frame: opaque meshes (one instanced draw per mesh), the sky gradient behind them, transparent
// meshes back to front, particles (one draw), the full-screen pass (a plain vignette is folded
// into the scene's own shaders instead), then the UI in its given order
// (shapes, text and icons in their order, a draw per run of one kind). Each mesh is uploaded the first time
// it is seen and dropped after a few seconds unused. Frames are drawn multisampled off-screen and resolved
// into the bound framebuffer, so the window itself needs neither multisampling nor a depth buffer.

#include "platform/core/recycledNodes.hpp"
#include "platform/render/font.hpp"
#include "platform/render/gl/frameBatcher.hpp"
#include "platform/render/gl/glProgram.hpp"
#include "platform/render/gl/glShaderSources.hpp"
#include "platform/render/gl/multisampleTarget.hpp"
#include "platform/render/gl/scaledSceneTarget.hpp"
#include "platform/render/renderDevice.hpp"

#include <algorithm>
#include <chrono>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class GlRenderDevice final : public RenderDevice {
  public:
    using SizeQuery = std::function<glm::ivec2()>;

    static constexpr int defaultMultisamples = 4;

    // `font` may be null (no text). `drawableSize` reports the window's drawable in pixels.
    // With `multisamples` 0 frames go straight into the bound framebuffer (which then needs depth).
    GlRenderDevice(std::shared_ptr<Font> font, SizeQuery drawableSize,
                   int multisamples = defaultMultisamples);
    ~GlRenderDevice() override;
    GlRenderDevice(const GlRenderDevice&) = delete;
    GlRenderDevice& operator=(const GlRenderDevice&) = delete;

    // True when the current context's GL_RENDERER is a software rasteriser (llvmpipe, softpipe,
    // SwiftShader): there multisampling costs nearly half of a frame's CPU and a big target.
    static bool softwareRenderer();
    // The same test on a renderer's name as a driver or browser reports it.
    static bool isSoftwareRendererName(std::string_view name);

    // False when a shader failed to build (logged); rendering then only clears.
    bool ready() const { return ready_; }

    glm::ivec2 drawableSize() const override { return drawableSize_(); }
    void render(const FrameDrawList& frame) override;
    bool saveScreenshot(const FrameDrawList& frame, const std::string& path, float scale) override;
    RenderStats stats() const override { return stats_; }

    // The off-screen render behind screenshots: `frame` at `scale` × its screen size, 4× multisampled,
    // read back as RGBA rows bottom-up. False (logged) when the size is beyond the driver's limits.
    struct Image {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        glm::u8vec4 at(int x, int y) const; // origin bottom-left
    };
    bool renderToImage(const FrameDrawList& frame, float scale, Image& out);

    // The 3D scene's resolution as a share of the drawable's on each side (DynamicResolution's
    // steps). Below 1 the scene is drawn off-screen at that size and stretched over the window,
    // and the UI is drawn over it at the window's own resolution. Screenshots ignore it.
    void setSceneScale(float scale) { sceneScale_ = std::clamp(scale, 0.25f, 1.f); }
    float sceneScale() const { return sceneScale_; }
    // Samples per pixel of the scaled scene when the device itself does not multisample (a
    // browser multisamples its canvas): the smaller scene keeps smooth edges.
    void setScaledSceneMultisamples(int samples) { scaledSamples_ = std::max(samples, 0); }
    // Shapes and glyphs in programs of their own (a draw more at each change between them) rather
    // than one program with both: right where every pixel runs every branch, as on a software
    // rasteriser, whose big panels would otherwise read the letter atlases for each pixel. On by
    // itself where GL_RENDERER names one; a browser hides the name, so its page says.
    void setGlyphsApart(bool apart) { glyphsApart_ = apart; }

    size_t cachedMeshCount() const { return meshes_.size(); }
    // Wall time of the last frame's render() including the driver calls.
    double lastFrameTotalMilliseconds() const { return totalMilliseconds_; }

  private:
    struct GpuMesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei indexCount = 0;
        uint64_t lastUsedFrame = 0;
    };
    struct AtlasTexture {
        GLuint texture = 0;
        uint32_t revision = UINT32_MAX;
        int width = 0, height = 0;
    };

    void draw(const FrameDrawList& frame, GLuint framebuffer, glm::ivec2 target, float pixelScale);
    bool drawScaled(const FrameDrawList& frame, GLuint framebuffer, glm::ivec2 size);
    void beginFrame(const FrameDrawList& frame);
    void drawScene(const FrameDrawList& frame, GLuint framebuffer, glm::ivec2 target);
    void drawOverlay(const FrameDrawList& frame, glm::ivec2 target, float pixelScale);
    struct VignettePrograms {
        GlProgram mesh, sky, billboard;
    };
    const VignettePrograms* vignettePrograms(); // null when they did not build
    void endFrame();
    void drawMeshes(const FrameDrawList& frame);
    void drawSky(const FrameDrawList& frame);
    void drawBillboards(const FrameDrawList& frame);
    void drawFullScreen(const FullScreenPass& pass);
    void drawUi(glm::vec2 screenSize, float pixelScale);
    int uiVariant(const UiVertex& quadsFirstVertex) const;
    const GlProgram* uiProgram(int variant); // null when it does not build
    GpuMesh& gpuMesh(const MeshData& mesh);
    void evictUnusedMeshes();
    void ensureQuadIndices(size_t quadCount);
    void syncAtlas(FontFace face, AtlasTexture& texture);
    GLenum windowColorFormat();
    bool multisampled(GLuint framebuffer);

    std::shared_ptr<Font> font_;
    SizeQuery drawableSize_;
    int multisamples_ = 0;
    GLenum windowColorFormat_ = 0;
    bool sampleBuffersKnown_ = false; // GL_SAMPLE_BUFFERS of `sampleBuffersFramebuffer_`
    GLuint sampleBuffersFramebuffer_ = 0;
    GLint sampleBuffers_ = 0;
    MultisampleTarget screenTarget_;
    bool screenTargetFailed_ = false;
    bool ready_ = false;
    GlProgram meshProgram_, skyProgram_, fullScreenProgram_, billboardProgram_, compositeProgram_;
    ScaledSceneTarget sceneTarget_;
    bool sceneTargetFailed_ = false;
    float sceneScale_ = 1.f;
    float sceneTargetScale_ = 0.f; // the scale sceneTarget_ has room for
    int scaledSamples_ = 0;
    glm::vec3 vignette_{0.f}; // strength, 1 / target width, 1 / target height (0 strength: none)
    std::unique_ptr<VignettePrograms> vignettePrograms_;
    bool vignetteTried_ = false;
    const VignettePrograms* vignetted_ = nullptr; // this frame's scene programs, when vignetted
    std::chrono::steady_clock::time_point frameStart_;
    GlProgram uiPrograms_[glsl::uiVariantCount];
    bool uiProgramFailed_[glsl::uiVariantCount] = {};
    bool glyphsApart_ = false;
    GLuint emptyVao_ = 0, billboardVao_ = 0, uiVao_ = 0;
    GLuint instanceVbo_ = 0, billboardVbo_ = 0, uiVbo_ = 0, quadIbo_ = 0;
    size_t quadIndexCapacity_ = 0;
    AtlasTexture textAtlas_, iconAtlas_;
    std::unordered_map<uint64_t, GpuMesh> meshes_;
    RecycledNodes<std::unordered_map<uint64_t, GpuMesh>> meshNodes_{256}; // of evicted meshes
    FrameBatcher batcher_;
    RenderStats stats_;
    double totalMilliseconds_ = 0.0;
    uint64_t frameNumber_ = 0;
};

} // namespace platform
