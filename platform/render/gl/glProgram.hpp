#pragma once
// A linked GLSL program. Sources are written for GLSL ES 3.00; on a desktop GL 3.3 core context
// the version line is rewritten so the same text compiles there.

#include <GLES3/gl3.h>
#include <string>

namespace platform {

class GlProgram {
  public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Process-wide: set once the context is known to be desktop GL.
    static void setDesktopDialect(bool desktop);

    // Compiles and links; on failure logs the driver's message and returns false.
    bool build(const char* name, const char* vertexSource, const char* fragmentSource);
    GLuint id() const { return program_; }
    // Looked up once per name: in the browser each lookup turns the name into a string and walks
    // a map, which would be garbage made every frame.
    GLint uniform(const char* name) const;
    void use() const { glUseProgram(program_); }

  private:
    struct KnownUniform {
        const char* name;
        GLint location;
    };
    static constexpr int knownCapacity = 16;

    GLuint program_ = 0;
    mutable KnownUniform known_[knownCapacity] = {};
    mutable int knownCount_ = 0;
};

} // namespace platform
