#pragma once
// Where the 3D scene is drawn when it is drawn below the screen's resolution: a colour texture
// (with its depth) the final pass stretches over the screen, multisampled first and resolved into
// it when asked. The stretch is a textured draw rather than a blit, as WebGL2 cannot blit into a
// multisampled window and a blit between sizes cannot leave a multisampled source. A smaller
// scene is drawn into the lower left corner of the same buffers: stepping between scales makes
// nothing new (a new target costs a software rasteriser a long frame).

#include "platform/render/gl/multisampleTarget.hpp"

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

namespace platform {

class ScaledSceneTarget {
  public:
    ScaledSceneTarget() = default;
    ~ScaledSceneTarget();
    ScaledSceneTarget(const ScaledSceneTarget&) = delete;
    ScaledSceneTarget& operator=(const ScaledSceneTarget&) = delete;

    // (Re)allocates for scenes up to `size` with `samples` per pixel (0: none). False when
    // incomplete.
    bool ensure(glm::ivec2 size, int samples);
    // The framebuffer the scene is drawn into.
    GLuint drawFramebuffer() const { return samples_ > 0 ? multisample_.framebuffer() : framebuffer_; }
    // Makes the texture hold the scene drawn in the corner of `scene` pixels (the samples
    // resolved) and lets the depth go.
    void finish(glm::ivec2 scene) const;
    GLuint texture() const { return texture_; }
    glm::ivec2 size() const { return size_; }

  private:
    void release();

    MultisampleTarget multisample_;
    GLuint framebuffer_ = 0, texture_ = 0, depth_ = 0;
    glm::ivec2 size_{0};
    int samples_ = -1;
    bool complete_ = false;
};

} // namespace platform
