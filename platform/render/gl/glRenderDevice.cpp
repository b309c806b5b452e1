/*
 * Draws a FrameDrawList with OpenGL: the batcher turns the list into arrays, then opaque meshes,
 * sky, transparent meshes, billboards, an optional full-screen pass and the UI go out in that
 * order. render() picks where they land (a smaller scaled target, a multisampled one or the bound
 * framebuffer), while renderToImage() sends the same passes to an off-screen target and reads it
 * back. The passes share GL state, the vignette chosen by drawScene and one quad index buffer, so
 * their order matters. Mesh buffers, UI programs and vignette programs are made on first use. The
 * GL context has to be current throughout.
 */
#include "platform/render/gl/glRenderDevice.hpp"

#include "platform/core/log.hpp"
#include "platform/render/gl/glShaderSources.hpp"
#include "platform/render/gl/pngWriter.hpp"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <initializer_list>

namespace platform {

namespace {

// A mesh unused this many frames (about five seconds) gives its buffers back.
constexpr uint64_t meshIdleFrames = 300;

using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// GL takes a byte offset into the bound buffer in the form of a pointer; it is not an address in
// memory.
const void* offsetPointer(size_t offset) {
    return reinterpret_cast<const void*>(offset);
}

// GL records the buffer bound to GL_ARRAY_BUFFER at this moment in the bound vertex array, so both
// have to be bound before the call.
void floatAttribute(GLuint location, GLint components, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, stride, offsetPointer(offset));
}

// One field of a vertex: how many floats it has and its byte offset in the struct.
struct FloatAttribute {
    GLint components;
    size_t offset;
};

// A vertex array over a stream of quads' corners (attributes at locations 0, 1, ... in order),
// drawn through the shared quad indices.
void quadStreamLayout(GLuint vao, GLuint vbo, GLuint quadIndices, size_t vertexSize,
                      std::initializer_list<FloatAttribute> attributes) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    GLuint location = 0;
    for (const FloatAttribute& a : attributes)
        floatAttribute(location++, a.components, static_cast<GLsizei>(vertexSize), a.offset);
    // The element buffer binding belongs to the vertex array, so setting it here spares the draws
    // from binding the indices again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIndices);
}

// Leaves `buffer` bound to `target`. The callers return early when they have nothing to draw, so
// no empty stream is uploaded.
void uploadStream(GLenum target, GLuint buffer, const void* data, size_t bytes) {
    glBindBuffer(target, buffer);
    // Orphan last frame's storage so the driver need not wait for draws still reading it.
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

} // namespace

GlRenderDevice::GlRenderDevice(std::shared_ptr<Font> font, SizeQuery drawableSize, int multisamples)
    : font_(std::move(font)), drawableSize_(std::move(drawableSize)), multisamples_(multisamples) {
    // The chain stops at the first program that fails. ready_ covers only these five: UI and
    // vignette programs are built later and fail on their own.
    ready_ = meshProgram_.build("mesh", glsl::meshVertex, glsl::meshFragment) &&
             skyProgram_.build("sky", glsl::skyVertex, glsl::skyFragment) &&
             fullScreenProgram_.build("full-screen", glsl::fullScreenVertex, glsl::fullScreenFragment) &&
             billboardProgram_.build("billboard", glsl::billboardVertex, glsl::billboardFragment) &&
             compositeProgram_.build("scaled scene", glsl::fullScreenVertex, glsl::scaledSceneFragment);
    // On a software rasteriser glyphs and plain shapes get programs of their own; elsewhere they
    // share one. A button, its label and another button are then three draws on the former and one
    // on the latter.
    glyphsApart_ = softwareRenderer();

    glGenVertexArrays(1, &emptyVao_);
    glGenVertexArrays(1, &billboardVao_);
    glGenVertexArrays(1, &uiVao_);
    GLuint buffers[4];
    glGenBuffers(4, buffers);
    instanceVbo_ = buffers[0];
    billboardVbo_ = buffers[1];
    uiVbo_ = buffers[2];
    quadIbo_ = buffers[3];
    // Binds uiVao_ and fills quadIbo_, so both names must exist by now.
    ensureQuadIndices(1024);
    // Room for a scene's meshes, so that uploads in the middle of a run neither rehash nor grow.
    meshes_.reserve(256);

    // An entry's place in the list is its attribute location (position 0, corner 1, color 2, shape
    // 3), so reordering entries means changing the shader's inputs as well.
    quadStreamLayout(billboardVao_, billboardVbo_, quadIbo_, sizeof(BillboardVertex),
                     {{3, offsetof(BillboardVertex, position)},
                      {2, offsetof(BillboardVertex, corner)},
                      {4, offsetof(BillboardVertex, color)},
                      {2, offsetof(BillboardVertex, shape)}});
    quadStreamLayout(uiVao_, uiVbo_, quadIbo_, sizeof(UiVertex),
                     {{2, offsetof(UiVertex, position)},
                      {2, offsetof(UiVertex, local)},
                      {2, offsetof(UiVertex, halfSize)},
                      {4, offsetof(UiVertex, color)},
                      {4, offsetof(UiVertex, color2)},
                      {4, offsetof(UiVertex, shape)},
                      {4, offsetof(UiVertex, fill)},
                      {2, offsetof(UiVertex, uv)}});
    glBindVertexArray(0);

    for (AtlasTexture* atlas : {&textAtlas_, &iconAtlas_}) {
        glGenTextures(1, &atlas->texture);
        glBindTexture(GL_TEXTURE_2D, atlas->texture);
        // The default minifying filter needs mipmaps, which are not uploaded here; the texture
        // would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        const uint8_t blank = 0;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // One blank texel gives the texture storage, so it can be sampled before syncAtlas has
        // anything to upload. A value of 0 lies outside a glyph, whose outline sits at 128.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &blank);
    }
    if (!ready_) Log::error("gl: the renderer's shaders did not build; frames will only be cleared");
}

// The context must still be current, also for the program members, whose own destructors run after
// this body.
GlRenderDevice::~GlRenderDevice() {
    for (auto& [id, mesh] : meshes_) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    const GLuint vaos[] = {emptyVao_, billboardVao_, uiVao_};
    glDeleteVertexArrays(3, vaos);
    const GLuint buffers[] = {instanceVbo_, billboardVbo_, uiVbo_, quadIbo_};
    glDeleteBuffers(4, buffers);
    glDeleteTextures(1, &textAtlas_.texture);
    glDeleteTextures(1, &iconAtlas_.texture);
}

bool GlRenderDevice::softwareRenderer() {
    // glGetString can return null, for example without a current context; that counts as hardware.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name && isSoftwareRendererName(name);
}

// Finds the word anywhere in the name and in either case, since drivers put further details around
// it: "ANGLE (SwiftShader)" matches.
bool GlRenderDevice::isSoftwareRendererName(std::string_view name) {
    std::string lower(name);
    // std::tolower is undefined for negative values, which a plain char above 127 can be, hence
    // the unsigned char.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader"})
        if (lower.find(software) != std::string::npos) return true;
    return false;
}

// The framebuffer bound on entry is the destination, so a caller picks the output by binding it.
// The scaled path is tried first, then a multisampled target, and drawing straight in is the
// fallback.
void GlRenderDevice::render(const FrameDrawList& frame) {
    GLint bound = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    const auto framebuffer = static_cast<GLuint>(bound);
    const glm::ivec2 size = drawableSize();
    if (sceneScale_ < 1.f && frame.hasCamera && ready_ && drawScaled(frame, framebuffer, size)) return;
    // A window that is multisampled already is drawn into straight (and could not take a resolve).
    if (multisamples_ > 0 && !screenTargetFailed_ && !multisampled(framebuffer)) {
        if (screenTarget_.ensure(size, multisamples_, windowColorFormat())) {
            draw(frame, screenTarget_.framebuffer(), size, 1.f);
            screenTarget_.resolveInto(framebuffer);
            return;
        }
        // A window without area, such as a minimised one, fails as well but is not held against
        // the target: only a failure at a real size sets the flag and stops later attempts.
        if (size.x > 0 && size.y > 0) {
            screenTargetFailed_ = true;
            Log::warning("gl: no multisampled target could be made; drawing straight to the window");
        }
    }
    draw(frame, framebuffer, size, 1.f);
}

// Asking for GL_SAMPLE_BUFFERS makes the driver finish every queued draw first (WebGL waits a
// whole frame for its GPU process), so it is asked only when another framebuffer is bound.
bool GlRenderDevice::multisampled(GLuint framebuffer) {
    // The query answers for the framebuffer bound now, so the argument has to be that one. One
    // answer is kept: switching between two framebuffers asks again at each change.
    if (!sampleBuffersKnown_ || framebuffer != sampleBuffersFramebuffer_) {
        GLint sampleBuffers = 0;
        glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
        sampleBuffersKnown_ = true;
        sampleBuffersFramebuffer_ = framebuffer;
        sampleBuffers_ = sampleBuffers;
    }
    return sampleBuffers_ > 0;
}

// A multisample resolve must not change the format on GL ES, so the target takes the window's:
// with or without alpha.
GLenum GlRenderDevice::windowColorFormat() {
    // 0 means not asked yet; after the first query the answer stays for the life of the device.
    if (windowColorFormat_) return windowColorFormat_;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    // The window is framebuffer 0, whatever the caller has bound; the caller's binding is put back
    // below.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    constexpr GLenum backLeft = 0x0402; // desktop GL's name of the default back buffer
    GLint alphaBits = -1;
    // An earlier call's error must not be taken for this query's (bounded: a lost context
    // reports its loss for ever).
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i)
        ;
    // A name the context does not accept raises an error, and the next one is tried. After two
    // failures alphaBits is -1.
    for (GLenum buffer : {GLenum(GL_BACK), backLeft}) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, buffer, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alphaBits);
        if (glGetError() == GL_NO_ERROR) break;
        alphaBits = -1;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Only a definite 0 gives RGB8; 8 bits, or -1 for unknown, gives RGBA8.
    windowColorFormat_ = alphaBits == 0 ? GL_RGB8 : GL_RGBA8;
    return windowColorFormat_;
}

// beginFrame builds the arrays that both drawing steps read, and endFrame may evict meshes only
// after the draws have marked theirs as used. `pixelScale` is target pixels per UI unit.
void GlRenderDevice::draw(const FrameDrawList& frame, GLuint framebuffer, glm::ivec2 target,
                          float pixelScale) {
    beginFrame(frame);
    drawScene(frame, framebuffer, target);
    drawOverlay(frame, target, pixelScale);
    endFrame();
}

// Below full scale the scene is drawn into a smaller target and stretched over the window, and the
// UI goes straight on top at the window's resolution. False when the target cannot be had.
bool GlRenderDevice::drawScaled(const FrameDrawList& frame, GLuint framebuffer, glm::ivec2 size) {
    // Rounds each side and keeps it at least 1 pixel: 1080 × 1920 at 0.5 gives 540 × 960.
    const auto scaled = [&](float scale) {
        return glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1));
    };
    const glm::ivec2 sceneSize = scaled(sceneScale_);
    // A scale close to 1 can round to the full size, as 0.9999 of 1080 × 1920 does, and a detour
    // through a target would then gain nothing.
    if (sceneSize == size || sceneTargetFailed_) return false;
    // Room for the largest scale below full asked so far: the smaller ones use its corner.
    sceneTargetScale_ = std::max(sceneTargetScale_, sceneScale_);
    const int samples = multisamples_ > 0 ? multisamples_ : scaledSamples_;
    // After scales 0.5, 0.75 and 0.5 again, a 1080 × 1920 window still asks for an 810 × 1440
    // target and the last frame fills its 540 × 960 corner, so the size does not follow the scale
    // back and forth.
    if (!sceneTarget_.ensure(scaled(sceneTargetScale_), samples)) {
        if (size.x > 0 && size.y > 0) {
            sceneTargetFailed_ = true;
            Log::warning("gl: no target for a scaled scene could be made; the scene stays at full scale");
        }
        return false;
    }
    // The returns of false lie before this point: render() then draws the frame another way, and a
    // frame begun here would be built and counted twice.
    beginFrame(frame);
    drawScene(frame, sceneTarget_.drawFramebuffer(), sceneSize);
    sceneTarget_.finish(sceneSize);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    // The stretched scene replaces what the window held, so depth, culling and blending are off.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    compositeProgram_.use();
    glUniform1i(compositeProgram_.uniform("uScene"), 0);
    // The scene's share of the texture, kept half a texel in so the filter reads nothing beyond it.
    const glm::vec2 texture(sceneTarget_.size());
    // For a 540 pixel wide scene in an 810 pixel wide texture the share is 540 / 810 = 0.667, and
    // the limit below is 539.5 / 810 = 0.666.
    glUniform2f(compositeProgram_.uniform("uSceneSize"), static_cast<float>(sceneSize.x) / texture.x,
                static_cast<float>(sceneSize.y) / texture.y);
    glUniform2f(compositeProgram_.uniform("uSceneLimit"),
                (static_cast<float>(sceneSize.x) - 0.5f) / texture.x,
                (static_cast<float>(sceneSize.y) - 0.5f) / texture.y);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTarget_.texture());
    // This vertex array has no attributes, so the vertex shader has to make the covering triangle
    // from the vertex number. One is bound all the same, since a desktop core profile refuses to
    // draw without it.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
    drawOverlay(frame, size, 1.f);
    endFrame();
    return true;
}

// build() may bake new glyphs into the font's atlas, so it has to run before drawUi uploads that
// atlas. Screenshots pass through here too and count as frames for the meshes' idle time.
// cpuMilliseconds covers the batching alone.
void GlRenderDevice::beginFrame(const FrameDrawList& frame) {
    frameStart_ = Clock::now();
    ++frameNumber_;
    stats_ = {};
    batcher_.build(frame, font_.get());
    stats_.cpuMilliseconds = millisecondsSince(frameStart_);
}

void GlRenderDevice::drawScene(const FrameDrawList& frame, GLuint framebuffer, glm::ivec2 target) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, target.x, target.y);
    // glClear obeys the scissor and both masks, so state left by an earlier draw could keep parts
    // of the target from being cleared.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // Without a camera the target is cleared to black. Alpha is 1 whatever the background's own
    // alpha is.
    const glm::vec4 clear = frame.hasCamera ? frame.camera.background : glm::vec4(0.f, 0.f, 0.f, 1.f);
    glClearColor(clear.r, clear.g, clear.b, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!ready_) return;
    // A vignette with no tint darkens every pixel the scene draws by a factor, which the scene's
    // own shaders apply as they write (the sky covers whatever the meshes leave): a blended pass
    // over the whole screen costs a software rasteriser about a tenth of a frame.
    const FullScreenPass& pass = frame.fullScreen;
    // A visible tint, or a frame without a camera, still needs the blended pass.
    bool vignetteOnly =
        pass.enabled && frame.hasCamera && pass.colorTop.a <= 0.f && pass.colorBottom.a <= 0.f;
    // x is the strength; y and z are one pixel as a share of the target, 1 / 1080 and 1 / 1920 on
    // a 1080 × 1920 one. A strength of 0 keeps the plain programs in use.
    vignette_ = glm::vec3(vignetteOnly ? std::clamp(pass.vignette, 0.f, 1.f) : 0.f, 1.f / glm::vec2(target));
    // The scene's programs with the vignette are their own, so frames without one pay nothing
    // for it; made the first time a vignette is asked for.
    vignetted_ = vignette_.x > 0.f ? vignettePrograms() : nullptr;
    // An enabled pass with no tint and strength 0 does not come in here: vignetteOnly stays true
    // and nothing is drawn for it.
    if (vignette_.x > 0.f && !vignetted_) {
        vignetteOnly = false; // the pass draws it after all
        vignette_.x = 0.f;
    }
    if (frame.hasCamera) {
        drawMeshes(frame);
        drawBillboards(frame);
    }
    // drawFullScreen sets no state of its own and relies on this. Colours are premultiplied, hence
    // GL_ONE for the source.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    if (pass.enabled && !vignetteOnly) drawFullScreen(pass);
}

// Makes one attempt for the life of the device. The three programs are kept together or not at
// all: when one fails, the local pointer deletes those already built, and later calls return null.
const GlRenderDevice::VignettePrograms* GlRenderDevice::vignettePrograms() {
    if (!vignetteTried_) {
        vignetteTried_ = true;
        auto programs = std::make_unique<VignettePrograms>();
        if (programs->mesh.build("mesh with vignette", glsl::meshVertex, glsl::meshFragmentVignette) &&
            programs->sky.build("sky with vignette", glsl::skyVertex, glsl::skyFragmentVignette) &&
            programs->billboard.build("billboard with vignette", glsl::billboardVertex,
                                      glsl::billboardFragmentVignette))
            vignettePrograms_ = std::move(programs);
    }
    return vignettePrograms_.get();
}

void GlRenderDevice::drawOverlay(const FrameDrawList& frame, glm::ivec2 target, float pixelScale) {
    if (!ready_) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Without a screen size in the frame, UI units follow from the target: 2160 × 3840 at
    // pixelScale 2 gives 1080 × 1920.
    const glm::vec2 screen = frame.screenSize.x > 0 && frame.screenSize.y > 0
                                 ? glm::vec2(frame.screenSize)
                                 : glm::vec2(target) / pixelScale;
    drawUi(screen, pixelScale);
}

void GlRenderDevice::endFrame() {
    // With no vertex array bound, a later element buffer binding cannot change one of ours. The
    // total below is CPU time since beginFrame; the GPU may still be working on queued commands.
    glBindVertexArray(0);
    evictUnusedMeshes();
    totalMilliseconds_ = millisecondsSince(frameStart_);
}

// Drawn after the opaque meshes, on the far plane: the depth test leaves out every pixel they cover.
void GlRenderDevice::drawSky(const FrameDrawList& frame) {
    // Returns with culling and blending off and depth writes on, so a caller in the middle of
    // other draws has to set its state and program again.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth equals the far plane's, so GL_LESS would reject the sky where nothing else
    // was drawn.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const GlProgram& sky = vignetted_ ? vignetted_->sky : skyProgram_;
    sky.use();
    glUniform4fv(sky.uniform("uHorizon"), 1, glm::value_ptr(frame.camera.background));
    glUniform4fv(sky.uniform("uTop"), 1, glm::value_ptr(frame.camera.backgroundTop));
    // mat3 drops the view's translation, so the directions depend on where the camera looks and
    // not on where it stands.
    const glm::mat4 screenToDirection =
        glm::inverse(frame.camera.projection * glm::mat4(glm::mat3(frame.camera.view)));
    glUniformMatrix4fv(sky.uniform("uScreenToDirection"), 1, GL_FALSE, glm::value_ptr(screenToDirection));
    glUniform3fv(sky.uniform("uVignette"), 1, glm::value_ptr(vignette_));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

void GlRenderDevice::drawMeshes(const FrameDrawList& frame) {
    const auto& instances = batcher_.instances();
    const auto& batches = batcher_.meshBatches();
    // An empty scene still needs its background.
    if (batches.empty()) {
        drawSky(frame);
        return;
    }
    uploadStream(GL_ARRAY_BUFFER, instanceVbo_, instances.data(), instances.size() * sizeof(MeshInstance));

    const GlProgram& program = vignetted_ ? vignetted_->mesh : meshProgram_;
    program.use();
    const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
    const LightSettings& light = frame.light;
    // The light's direction is negated to point back towards it. A zero vector cannot be
    // normalised, so the light then comes from straight above.
    const glm::vec3 toLight =
        glm::length(light.direction) > 0.f ? -glm::normalize(light.direction) : glm::vec3(0, 1, 0);
    const glm::vec3 lightColor = light.color * light.intensity;
    const glm::vec3 fog{frame.fog.enabled ? 1.f : 0.f, frame.fog.start, frame.fog.end};
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.uniform("uLightDirection"), 1, glm::value_ptr(toLight));
    glUniform3fv(program.uniform("uLightColor"), 1, glm::value_ptr(lightColor));
    glUniform3fv(program.uniform("uAmbient"), 1, glm::value_ptr(light.ambient));
    glUniform3fv(program.uniform("uCameraPosition"), 1, glm::value_ptr(frame.camera.position));
    glUniform3fv(program.uniform("uFogColor"), 1, glm::value_ptr(frame.fog.color));
    glUniform3fv(program.uniform("uFog"), 1, glm::value_ptr(fog));
    glUniform3fv(program.uniform("uVignette"), 1, glm::value_ptr(vignette_));

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // A view that mirrors an axis (a left-handed world) turns every triangle's winding around.
    glFrontFace(glm::determinant(glm::mat3(frame.camera.view)) < 0.f ? GL_CW : GL_CCW);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    bool blending = false;
    constexpr auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (const MeshBatch& batch : batches) {
        // Blending is switched on once and not off again, so the opaque batches must come first:
        // one arriving later would be blended and write no depth. The sky goes in between so that
        // transparent surfaces blend over it, and the lines after it restore what it changed.
        if (batch.transparent && !blending) {
            blending = true;
            drawSky(frame);
            program.use();
            glEnable(GL_CULL_FACE);
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        GpuMesh& mesh = gpuMesh(*batch.mesh);
        glBindVertexArray(mesh.vao);
        // gpuMesh may have just uploaded a mesh and left that mesh's vertex buffer bound, and the
        // pointers set below record whichever buffer is bound.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // ES 3.0 has no base instance: point the per-instance attributes at this batch's slice.
        const size_t base = static_cast<size_t>(batch.firstInstance) * sizeof(MeshInstance);
        // A matrix takes four locations, 3 to 6, one for each column. An instance is 144 bytes, so
        // for a batch starting at instance 10 the base is 1440 and column 2 is read from byte 1472
        // at location 5.
        for (GLuint column = 0; column < 4; ++column)
            floatAttribute(3 + column, 4, stride,
                           base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4));
        floatAttribute(7, 4, stride, base + offsetof(MeshInstance, color));
        floatAttribute(8, 4, stride, base + offsetof(MeshInstance, secondary));
        floatAttribute(9, 4, stride, base + offsetof(MeshInstance, emissionGloss));
        floatAttribute(10, 4, stride, base + offsetof(MeshInstance, pattern));
        floatAttribute(11, 4, stride, base + offsetof(MeshInstance, flags));
        glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(batch.instanceCount));
        ++stats_.drawCalls;
    }
    // With no transparent batch the loop has not drawn the sky yet.
    if (!blending) drawSky(frame);
    glDepthMask(GL_TRUE);
    // Back to the default winding, so that a mirrored view does not carry over into later draws.
    glFrontFace(GL_CCW);
}

void GlRenderDevice::drawBillboards(const FrameDrawList& frame) {
    const auto& vertices = batcher_.billboardVertices();
    if (vertices.empty()) return;
    // Has to come before the vertex array is bound, since growing the indices unbinds it.
    ensureQuadIndices(batcher_.billboardQuadCount());
    uploadStream(GL_ARRAY_BUFFER, billboardVbo_, vertices.data(), vertices.size() * sizeof(BillboardVertex));
    const GlProgram& program = vignetted_ ? vignetted_->billboard : billboardProgram_;
    program.use();
    const glm::mat4 viewProjection = frame.camera.projection * frame.camera.view;
    const glm::vec3 fog{frame.fog.enabled ? 1.f : 0.f, frame.fog.start, frame.fog.end};
    glUniformMatrix4fv(program.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(program.uniform("uFogColor"), 1, glm::value_ptr(frame.fog.color));
    glUniform3fv(program.uniform("uFog"), 1, glm::value_ptr(fog));
    glUniform3fv(program.uniform("uVignette"), 1, glm::value_ptr(vignette_));
    // Meshes hide billboards, but billboards write no depth and so do not cut holes into each
    // other. The depth function is still the GL_LEQUAL set by drawSky.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(billboardVao_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batcher_.billboardQuadCount() * 6), GL_UNSIGNED_INT,
                   nullptr);
    ++stats_.drawCalls;
    glDepthMask(GL_TRUE);
}

// Expects premultiplied blending to be on already, as drawScene leaves it.
void GlRenderDevice::drawFullScreen(const FullScreenPass& pass) {
    fullScreenProgram_.use();
    glUniform4fv(fullScreenProgram_.uniform("uColorTop"), 1, glm::value_ptr(pass.colorTop));
    glUniform4fv(fullScreenProgram_.uniform("uColorBottom"), 1, glm::value_ptr(pass.colorBottom));
    glUniform1f(fullScreenProgram_.uniform("uVignette"), std::clamp(pass.vignette, 0.f, 1.f));
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
}

void GlRenderDevice::drawUi(glm::vec2 screenSize, float pixelScale) {
    const auto& vertices = batcher_.uiVertices();
    if (vertices.empty()) return;
    ensureQuadIndices(batcher_.uiQuadCount());
    uploadStream(GL_ARRAY_BUFFER, uiVbo_, vertices.data(), vertices.size() * sizeof(UiVertex));
    // syncAtlas binds its texture to the active unit, so the uploads come before the two atlases
    // take their units.
    syncAtlas(FontFace::text, textAtlas_);
    syncAtlas(FontFace::icons, iconAtlas_);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textAtlas_.texture);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, iconAtlas_.texture);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(uiVao_);
    // The quads keep their order: each run of one variant is one draw in its own program.
    bool prepared[glsl::uiVariantCount] = {};
    const size_t quads = batcher_.uiQuadCount();
    size_t first = 0;
    // Merging only neighbours keeps the painting order: quads of variants 0, 0, 1, 0 make three
    // draws, not two.
    while (first < quads) {
        const int variant = uiVariant(vertices[first * 4]);
        size_t end = first + 1;
        while (end < quads && uiVariant(vertices[end * 4]) == variant)
            ++end;
        const GlProgram* program = uiProgram(variant);
        // A variant whose program failed loses its quads, and the rest of the UI is still drawn.
        if (!program) {
            first = end;
            continue;
        }
        program->use();
        // Uniforms live in the program object, so a variant that comes back later in the frame
        // needs only use().
        if (!prepared[variant]) {
            prepared[variant] = true;
            glUniform2f(program->uniform("uScreenSize"), screenSize.x, screenSize.y);
            glUniform1f(program->uniform("uPixelScale"), pixelScale);
            glUniform1i(program->uniform("uTextAtlas"), 0);
            glUniform1i(program->uniform("uIconAtlas"), 1);
        }
        // The offset is in bytes: a run of 3 quads starting at quad 5 draws 18 indices from byte 5
        // × 6 × 4 = 120.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((end - first) * 6), GL_UNSIGNED_INT,
                       offsetPointer(first * 6 * sizeof(uint32_t)));
        ++stats_.drawCalls;
        first = end;
    }
}

// shape.x holds kind + 8 × gradient; fmod takes the gradient off and the 0.5 rounds, so 12 gives
// 4, a text glyph. Balls and glyphs are settled before the fill is looked at, so a part-filled
// glyph does not get the filled shapes' program.
int GlRenderDevice::uiVariant(const UiVertex& vertex) const {
    const auto kind = static_cast<UiQuadKind>(static_cast<int>(std::fmod(vertex.shape.x, 8.f) + 0.5f));
    if (kind == UiQuadKind::ball) return glsl::uiBall;
    if (kind == UiQuadKind::textGlyph || kind == UiQuadKind::iconGlyph)
        return glyphsApart_ ? glsl::uiGlyphs : glsl::uiShapes;
    // A fill counts only with a method other than 0 and an amount below 1; a shape filled
    // completely takes the cheaper route of an unfilled one.
    const bool partFilled = static_cast<int>(vertex.fill.x + 0.5f) != 0 && vertex.fill.y < 1.f;
    if (partFilled) return glsl::uiFilledShapes;
    return glyphsApart_ ? glsl::uiPlainShapes : glsl::uiShapes;
}

// Each variant is built the first time a quad needs it, so a renderer pays only for those it draws.
const GlProgram* GlRenderDevice::uiProgram(int variant) {
    // A failure is remembered, so a variant that does not build is compiled and logged once rather
    // than at each frame. Null tells drawUi to skip the run.
    GlProgram& program = uiPrograms_[variant];
    if (!program.id() && !uiProgramFailed_[variant])
        uiProgramFailed_[variant] = !program.build("ui", glsl::uiVertex, glsl::uiFragments[variant]);
    return program.id() ? &program : nullptr;
}

GlRenderDevice::GpuMesh& GlRenderDevice::gpuMesh(const MeshData& data) {
    // A mesh back after its eviction takes an evicted entry's node rather than a new one.
    auto [it, inserted] = meshNodes_.tryEmplace(meshes_, data.id);
    GpuMesh& mesh = it->second;
    mesh.lastUsedFrame = frameNumber_;
    // Data is uploaded once per id. New contents under an id that is still held here do not reach
    // the GPU, so a changed mesh needs a new id.
    if (!inserted) return mesh;
    glGenVertexArrays(1, &mesh.vao);
    glGenBuffers(1, &mesh.vbo);
    glGenBuffers(1, &mesh.ibo);
    glBindVertexArray(mesh.vao);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    floatAttribute(0, 3, stride, offsetof(Vertex, position));
    floatAttribute(1, 3, stride, offsetof(Vertex, normal));
    floatAttribute(2, 2, stride, offsetof(Vertex, uv));
    // Done while mesh.vao is bound, so the vertex array remembers the indices and drawMeshes need
    // not bind them.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    // Locations 3 to 11 advance once per instance. The divisors stay in the vertex array, so
    // drawMeshes sets only the pointers.
    for (GLuint location = 3; location <= 11; ++location)
        glVertexAttribDivisor(location, 1);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    return mesh;
}

void GlRenderDevice::evictUnusedMeshes() {
    // The search runs once in 60 frames, so a mesh goes 300 to 359 frames after its last use. The
    // current frame's meshes have an idle time of 0 and stay.
    if (frameNumber_ % 60 != 0) return;
    meshNodes_.eraseIf(meshes_, [&](const auto& entry) {
        const GpuMesh& mesh = entry.second;
        if (frameNumber_ - mesh.lastUsedFrame < meshIdleFrames) return false;
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
        return true;
    });
}

void GlRenderDevice::ensureQuadIndices(size_t quadCount) {
    // The buffer only grows, and it keeps its name, so the vertex arrays that refer to it need no
    // new layout.
    if (quadCount <= quadIndexCapacity_) return;
    size_t capacity = std::max<size_t>(quadIndexCapacity_, 1024);
    // Doubling keeps regrowth rare: 3000 quads take the capacity from 1024 over 2048 to 4096.
    while (capacity < quadCount)
        capacity *= 2;
    std::vector<uint32_t> indices;
    indices.reserve(capacity * 6);
    for (uint32_t q = 0; q < capacity; ++q) {
        // The two triangles share the diagonal from v to v + 2: quad 1 gives 4, 5, 6 and 4, 6, 7.
        // The four vertices therefore have to go round the quad in order.
        const uint32_t v = q * 4;
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    // The element buffer binding is VAO state: bind it through a VAO that uses it.
    glBindVertexArray(uiVao_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, quadIbo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    quadIndexCapacity_ = capacity;
}

void GlRenderDevice::syncAtlas(FontFace face, AtlasTexture& texture) {
    if (!font_) return;
    const GlyphAtlas& atlas = font_->atlas(face);
    // Equal revisions mean the texture already holds these pixels, which is the usual case once a
    // text's glyphs are baked.
    if (atlas.pixels.empty() || atlas.revision == texture.revision) return;
    glBindTexture(GL_TEXTURE_2D, texture.texture);
    // Rows of single bytes need not be a multiple of 4 long, which is GL's default alignment; the
    // image would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (atlas.width != texture.width || atlas.height != texture.height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas.width, atlas.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels.data());
        texture.width = atlas.width;
        texture.height = atlas.height;
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, atlas.width, atlas.height, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.pixels.data());
    }
    texture.revision = atlas.revision;
}

// Pixels are 4 bytes each, row after row. glReadPixels starts at the bottom, so y = 0 is the
// lowest row of a rendered image. x and y must lie inside the image.
glm::u8vec4 GlRenderDevice::Image::at(int x, int y) const {
    const size_t i = (static_cast<size_t>(y) * width + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool GlRenderDevice::saveScreenshot(const FrameDrawList& frame, const std::string& path, float scale) {
    Image image;
    if (!renderToImage(frame, scale, image)) return false;
    if (!writePng(path, image.width, image.height, image.rgba)) {
        Log::warning("gl: cannot write screenshot '" + path + "'");
        return false;
    }
    return true;
}

// Calls draw() directly, so the scene scale set for the window does not affect the image. `out` is
// changed only on success.
bool GlRenderDevice::renderToImage(const FrameDrawList& frame, float scale, Image& out) {
    const glm::ivec2 base =
        frame.screenSize.x > 0 && frame.screenSize.y > 0 ? frame.screenSize : drawableSize();
    // The floor of 0.01 keeps a zero or negative scale from giving a negative size; 1080 × 1920
    // becomes 11 × 19 there.
    const glm::ivec2 size = glm::ivec2(glm::round(glm::vec2(base) * std::max(scale, 0.01f)));
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    if (size.x <= 0 || size.y <= 0 || size.x > maxSize || size.y > maxSize) {
        Log::warning("gl: screenshot size out of range");
        return false;
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);

    // Multisampled off-screen target, resolved into a plain one that is read back.
    MultisampleTarget target;
    const bool msComplete = target.ensure(size, defaultMultisamples);
    GLuint resolveFbo = 0, resolveColor = 0;
    glGenFramebuffers(1, &resolveFbo);
    glGenRenderbuffers(1, &resolveColor);
    glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
    const bool resolveComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;

    const bool ok = msComplete && resolveComplete;
    if (ok) {
        // The UI scale follows the height: an image 960 high of a screen 1920 high gives 0.5, so
        // the layout keeps its proportions.
        draw(frame, target.framebuffer(), size, static_cast<float>(size.y) / static_cast<float>(base.y));
        target.resolveInto(resolveFbo);
        out.width = size.x;
        out.height = size.y;
        out.rgba.resize(static_cast<size_t>(size.x) * size.y * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Reads from the framebuffer bound for reading, so resolveInto has to leave resolveFbo
        // bound there.
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    } else {
        Log::warning("gl: screenshot framebuffer incomplete");
    }
    // Reached on success and failure alike, so the caller gets its binding back and the temporary
    // objects are deleted either way.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glDeleteFramebuffers(1, &resolveFbo);
    glDeleteRenderbuffers(1, &resolveColor);
    return ok;
}

} // namespace platform
