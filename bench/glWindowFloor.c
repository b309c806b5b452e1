/* The floor under the desktop figures: a program that opens the same kind of SDL window and
 * GL ES 3.0 context as the game, clears a frame into a 4x multisampled colour + depth target of
 * the window's size (as the game's renderer does), resolves it into the window and swaps, for
 * `seconds` (0: one frame), about 60 a second. Nothing of the game runs, so its start-up and resident memory are
 * what the window system and the GL driver cost on this machine before the game adds anything.
 * With `shaded` 1 it also draws one full-screen triangle with a two-line shader pair: the least a
 * program that draws anything pays for the driver's shader compiler (on a software rasteriser,
 * the compiler's code and its first compiled shaders).
 * Usage: glWindowFloor [seconds] [samples, default 4] [shaded, default 0] */
#include <GLES3/gl3.h>
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? atoi(argv[1]) : 0;
    const int samples = argc > 2 ? atoi(argv[2]) : 4;
    const int shaded = argc > 3 ? atoi(argv[3]) : 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, samples > 0 ? 0 : 24);
    const int width = 540, height = 960;
    SDL_Window* window =
        SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : NULL;
    if (!context) {
        fprintf(stderr, "glWindowFloor: no GL ES 3.0 context: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    GLuint framebuffer = 0, buffers[2];
    if (samples > 0) {
        glGenRenderbuffers(2, buffers);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[0]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, buffers[1]);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, buffers[0]);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, buffers[1]);
    }
    GLuint program = 0, vertexArray = 0;
    if (shaded) {
        static const char* const vertexText = "#version 300 es\n"
                                              "void main() { vec2 p = vec2(float((gl_VertexID << 1) & 2), "
                                              "float(gl_VertexID & 2)); gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0); }\n";
        static const char* const fragmentText = "#version 300 es\nprecision mediump float;\nout vec4 color;\n"
                                                "void main() { color = vec4(gl_FragCoord.xy / 960.0, 0.5, 1.0); }\n";
        const char* const texts[2] = {vertexText, fragmentText};
        const GLenum kinds[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
        program = glCreateProgram();
        for (int i = 0; i < 2; ++i) {
            const GLuint shader = glCreateShader(kinds[i]);
            glShaderSource(shader, 1, &texts[i], NULL);
            glCompileShader(shader);
            glAttachShader(program, shader);
        }
        glLinkProgram(program);
        glGenVertexArrays(1, &vertexArray);
    }
    const Uint64 start = SDL_GetTicks64();
    int quit = 0;
    do {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) quit = 1;
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glClearColor(0.2f, 0.3f, 0.4f, 1.f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (program) {
            glUseProgram(program);
            glBindVertexArray(vertexArray);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        if (framebuffer) {
            glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
            glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
            glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        }
        SDL_GL_SwapWindow(window);
        SDL_Delay(16); /* about 60 frames a second, also where the swap does not wait */
    } while (!quit && SDL_GetTicks64() - start < (Uint64)seconds * 1000);
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
