/*
 * Manages one framebuffer with multisampled colour and depth renderbuffers. A caller runs ensure()
 * before drawing, draws into framebuffer() and ends with resolveInto(), which is valid only after
 * ensure() returned true.
 */
#include "platform/render/gl/multisampleTarget.hpp"

#include <algorithm>

namespace platform {

MultisampleTarget::~MultisampleTarget() {
    release();
}

void MultisampleTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    const GLuint buffers[] = {color_, depth_};
    // Both renderbuffers are generated together, so testing one covers the pair.
    if (color_) glDeleteRenderbuffers(2, buffers);
    framebuffer_ = color_ = depth_ = 0;
    complete_ = false;
}

bool MultisampleTarget::ensure(glm::ivec2 size, int samples, GLenum colorFormat) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Clamped before the comparison below, so asking for 8 samples where the driver offers 4 does
    // not reallocate on each call.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    // An incomplete result is remembered too, and not tried again until a parameter changes.
    if (framebuffer_ && size == size_ && samples == samples_ && colorFormat == colorFormat_) return complete_;
    release();
    size_ = size;
    samples_ = samples;
    colorFormat_ = colorFormat;
    if (size.x <= 0 || size.y <= 0) return false;

    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint buffers[2];
    glGenRenderbuffers(2, buffers);
    color_ = buffers[0];
    depth_ = buffers[1];
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, colorFormat, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, size.x, size.y);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    complete_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Restores the caller's binding whether or not the framebuffer was complete.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    return complete_;
}

void MultisampleTarget::resolveInto(GLuint target) const {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    // Both rectangles are equal because a multisample resolve cannot scale.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The samples are not read again: a tiled GPU then need not write them back to memory.
    const GLenum attachments[] = {GL_COLOR_ATTACHMENT0, GL_DEPTH_ATTACHMENT};
    // Has to follow the blit, which still needs the samples.
    glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 2, attachments);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
}

} // namespace platform
