/*
 * Compiles a pair of shader sources, links them into one GL program and answers uniform lookups
 * from a small cache. Each source passes through the dialect rewrite on its way to the driver, so
 * the desktop flag has to be set before the first build; programs built earlier keep their text. A
 * shader that fails to compile comes back as 0, and a failed link resets the program to 0.
 */
#include "platform/render/gl/glProgram.hpp"

#include "platform/core/log.hpp"

#include <cstring>
#include <string_view>
#include <vector>

namespace platform {

namespace {

bool desktopDialect = false;

// Only an exact match at the very first character is replaced; a source with a blank line before
// its version line goes through unchanged.
std::string adaptSource(const char* source) {
    std::string text(source);
    constexpr std::string_view esVersion = "#version 300 es";
    if (desktopDialect && text.starts_with(esVersion)) text.replace(0, esVersion.size(), "#version 330 core");
    return text;
}

GLuint compile(const char* name, GLenum type, const char* source) {
    const std::string text = adaptSource(source);
    const char* ptr = text.c_str();
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &ptr, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // With no message the driver reports length 0; the one zeroed byte kept here still makes
        // data() a valid empty string.
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        Log::error(std::string("gl: ") + name + (type == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                   " shader failed: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

void GlProgram::setDesktopDialect(bool desktop) {
    desktopDialect = desktop;
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

GLint GlProgram::uniform(const char* name) const {
    // A name the program lacks is cached too, as -1, which glUniform calls ignore. Once the 16
    // entries are taken, further names ask the driver at each call.
    for (int i = 0; i < knownCount_; ++i)
        if (known_[i].name == name || std::strcmp(known_[i].name, name) == 0) return known_[i].location;
    const GLint location = glGetUniformLocation(program_, name);
    // The names are the renderer's literals, which outlive the program.
    if (knownCount_ < knownCapacity) known_[knownCount_++] = {name, location};
    return location;
}

bool GlProgram::build(const char* name, const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = compile(name, GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    knownCount_ = 0;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Deleting an attached shader only marks it; the driver frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        Log::error(std::string("gl: ") + name + " program failed to link: " + log);
        glDeleteProgram(program_);
        program_ = 0;
        return false;
    }
    return true;
}

} // namespace platform
