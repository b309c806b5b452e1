#pragma once
// An off-screen multisampled colour + depth target that frames are drawn into and then resolved
// into a single-sampled framebuffer (the window's, or a screenshot's). Multisampling here rather
// than in the window keeps window creation cheap (a multisampled visual costs the software
// rasteriser a slow context set-up and a second set of buffers) and works the same everywhere.

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace platform {

class MultisampleTarget {
  public:
    MultisampleTarget() = default;
    ~MultisampleTarget();
    MultisampleTarget(const MultisampleTarget&) = delete;
    MultisampleTarget& operator=(const MultisampleTarget&) = delete;

    // (Re)allocates the buffers when the size, sample count or colour format changed; `samples`
    // is clamped to what the driver offers. False when the framebuffer cannot be completed.
    bool ensure(glm::ivec2 size, int samples, GLenum colorFormat = GL_RGBA8);
    GLuint framebuffer() const { return framebuffer_; }
    glm::ivec2 size() const { return size_; }
    // Resolves the colour into `target` (same size) and tells the driver the samples may go.
    void resolveInto(GLuint target) const;

  private:
    void release();

    GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    int samples_ = -1;
    GLenum colorFormat_ = 0;
    bool complete_ = false;
};

} // namespace platform
