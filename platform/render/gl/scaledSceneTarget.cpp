/*
 * Keeps a colour texture, and the framebuffer around it, for a scene drawn at reduced size. Each
 * frame's order is ensure, draw into drawFramebuffer, finish, then sample the texture. With
 * samples, drawing goes to the multisample target and finish resolves it into the texture;
 * without, the scene lands in the texture directly.
 */
#include "platform/render/gl/scaledSceneTarget.hpp"

namespace platform {

ScaledSceneTarget::~ScaledSceneTarget() {
    release();
}

void ScaledSceneTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release harmless and force ensure to rebuild.
    framebuffer_ = texture_ = depth_ = 0;
    complete_ = false;
}

bool ScaledSceneTarget::ensure(glm::ivec2 size, int samples) {
    // A failed result is remembered too, so an unchanged request returns false without allocating
    // again.
    if (framebuffer_ && size == size_ && samples == samples_) return complete_;
    release();
    size_ = size;
    samples_ = samples;
    if (size.x <= 0 || size.y <= 0) return false;

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // With samples, depth belongs to the multisample target and this framebuffer only receives
    // resolved colour.
    if (samples == 0) {
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (complete_ && samples > 0) complete_ = multisample_.ensure(size, samples, GL_RGBA8);
    return complete_;
}

void ScaledSceneTarget::finish(glm::ivec2 scene) const {
    if (samples_ > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, multisample_.framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer_);
        // Resolving a multisampled source needs identical rectangles. A 960×540 scene in 1920×1080
        // buffers fills just that corner; texels outside keep older contents.
        glBlitFramebuffer(0, 0, scene.x, scene.y, 0, 0, scene.x, scene.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, attachments);
        return;
    }
    // Either path leaves this object's framebuffer bound for drawing, so bind another before
    // sampling the texture.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    const GLenum depth = GL_DEPTH_ATTACHMENT;
    glInvalidateFramebuffer(GL_FRAMEBUFFER, 1, &depth);
}

} // namespace platform
