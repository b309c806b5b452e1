// The web floor: a WebGL2 canvas cleared every frame, nothing else. Built with emcc -Oz by
// bench/web_phone.sh, it is what a page that draws anything at all costs the browser (download,
// compile, a context, frames), measured beside the game in the same run.
#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

static int frames = 0;

EM_JS(void, floorFirstFrame, (), { Module.hoplineFirstFrameTime = performance.now(); });

static void frame(void) {
    glClearColor(0.08f, 0.1f, 0.18f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (++frames == 1) floorFirstFrame();
}

int main(void) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0) return 1;
    emscripten_webgl_make_context_current(context);
    emscripten_set_main_loop(frame, 0, 0);
    return 0;
}
