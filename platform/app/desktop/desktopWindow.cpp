#include "platform/app/desktop/desktopWindow.hpp"

#include "platform/core/log.hpp"
#include "platform/render/gl/glProgram.hpp"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace platform {

namespace {

struct ContextKind {
    int profile, major, minor;
    bool desktop;
};

// ES 3.0 first (phones, Mesa, the web's dialect); desktop GL 3.3 core where ES is missing.
constexpr ContextKind contextKinds[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0, false},
                                        {SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, true}};

// Runs `start` (SDL's start of video, which opens the X input method) with X's compose table
// left empty: the game reads no typed text, and parsing the locale's table of compose sequences
// was a tenth of a start's CPU. The variable is put back at once, so programs the game starts
// later (a browser for a link) keep the user's compose keys.
template <typename Start>
bool withoutComposeTable(Start start) {
#if defined(__linux__)
    constexpr const char* variable = "XCOMPOSEFILE";
    const char* previous = std::getenv(variable);
    // Copied because setenv may invalidate the pointer getenv returned. The pointer itself is
    // still used below, but only to tell an unset variable from an empty one.
    const std::string kept = previous ? previous : "";
    ::setenv(variable, "/dev/null", 1);
    const bool started = start();
    if (previous)
        ::setenv(variable, kept.c_str(), 1);
    else
        ::unsetenv(variable);
    return started;
#else
    return start();
#endif
}

} // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(const DesktopWindowOptions& options) {
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    const bool started = withoutComposeTable([] { return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; });
    if (!started) {
        Log::error(std::string("window: SDL cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<DesktopWindow> self(new DesktopWindow());
    self->padsWanted_ = !options.hidden;
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.hidden) flags |= SDL_WINDOW_HIDDEN;

    for (const ContextKind& kind : contextKinds) {
        if (options.desktopGlOnly && !kind.desktop) continue;
        // A multisampled window falls back to a plain one; a plain one is tried once.
        const int sampleCounts[] = {options.multisamples, 0};
        for (int attempt = 0; attempt < (options.multisamples > 0 ? 2 : 1); ++attempt) {
            const int samples = sampleCounts[attempt];
            SDL_GL_ResetAttributes();
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kind.profile);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
            SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
            SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, options.depthBits);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
            SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
            self->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                             SDL_WINDOWPOS_CENTERED, options.size.x, options.size.y, flags);
            if (!self->window_) continue;
            self->context_ = SDL_GL_CreateContext(self->window_);
            if (self->context_) {
                self->desktopGl_ = kind.desktop;
                break;
            }
            SDL_DestroyWindow(self->window_);
            self->window_ = nullptr;
        }
        if (self->context_) break;
    }
    if (!self->context_) {
        Log::error(std::string("window: no OpenGL ES 3.0 or GL 3.3 context: ") + SDL_GetError());
        return nullptr;
    }
    GlProgram::setDesktopDialect(self->desktopGl_);
    if (self->desktopGl_) Log::info("window: no GL ES 3.0 context; using desktop GL 3.3 core");
    // Adaptive vsync where the driver has it, else plain vsync.
    if (options.vsync)
        self->vsyncClaimed_ = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
    else
        SDL_GL_SetSwapInterval(0);
    if (self->vsyncClaimed_ && SDL_GL_GetSwapInterval() == 0) self->vsyncClaimed_ = false;
    self->translator_.setSizes(self->windowSize(), self->drawableSize());
    self->lastCounter_ = SDL_GetPerformanceCounter();
    return self;
}

DesktopWindow::~DesktopWindow() {
    gamepads_.closeAll();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void DesktopWindow::pollEvents(std::vector<InputEvent>& out) {
    translator_.setSizes(windowSize(), drawableSize());
    // The pad layer scans the system's devices: that waits until the first frame is on screen.
    // Pads already plugged in then arrive as device-added events, as later ones do.
    if (padsWanted_ && firstSwapDone_ && !padsStarted_) {
        padsStarted_ = true;
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
            Log::warning(std::string("gamepad: SDL cannot start its controller layer: ") + SDL_GetError());
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            translator_.setSizes(windowSize(), drawableSize());
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
            closeRequested_ = true;
        if (!gamepads_.translate(event, out)) translator_.translate(event, out);
    }
}

void DesktopWindow::swap() {
    SDL_GL_SwapWindow(window_);
    firstSwapDone_ = true;
}

// Size in pixels, which on a high-DPI display can be larger than windowSize; a window of 800 by
// 600 may have 1600 by 1200 pixels to draw.
glm::ivec2 DesktopWindow::drawableSize() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {w, h};
}

glm::ivec2 DesktopWindow::windowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {w, h};
}

// Each call measures from the one before and moves the mark, so call it once a frame; a second
// call would take time away from the next. At 1,000,000 counts a second, 16,667 counts give about
// 0.0167 s.
double DesktopWindow::frameDelta() {
    const uint64_t now = SDL_GetPerformanceCounter();
    const double delta =
        static_cast<double>(now - lastCounter_) / static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return delta;
}

// Returns 0 when the rate is unknown, which is also SDL's own value for an unspecified rate. The
// display is looked up at each call, so the answer follows the window to another monitor.
int DesktopWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
    return mode.refresh_rate;
}

bool DesktopWindow::isWebLink(std::string_view url) {
    const auto startsWithNoCase = [&](std::string_view prefix) {
        // The strict comparison refuses a bare scheme with nothing after it. Only the link's
        // letters are lowered, so the prefixes must be written in lower case.
        return url.size() > prefix.size() &&
               std::equal(prefix.begin(), prefix.end(), url.begin(),
                          [](char p, char u) { return std::tolower(static_cast<unsigned char>(u)) == p; });
    };
    if (!startsWithNoCase("http://") && !startsWithNoCase("https://")) return false;
    // Control characters and spaces have no business in a link handed to the system.
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Unsigned, so that bytes of 0x80 and above, as in UTF-8 text, pass; as negative chars
        // they would fall under the 0x20 limit.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool DesktopWindow::openUrl(std::string_view url) {
    if (!isWebLink(url)) {
        Log::warning("window: refused to open a link that is not http(s)");
        return false;
    }
    // A string_view need not end in a null character, which SDL's C string requires.
    const std::string link(url);
    if (SDL_OpenURL(link.c_str()) != 0) {
        Log::warning(std::string("window: cannot open link: ") + SDL_GetError());
        return false;
    }
    return true;
}

} // namespace platform
