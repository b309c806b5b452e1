#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context (or, where the driver has none, a desktop
// GL 3.3 core context running the same shaders), vsync, high-DPI drawable, a monotonic frame clock
// and the input events of each frame. The main loop owns one and calls pollEvents, renders, swap.

#include "platform/app/desktop/sdlEventTranslator.hpp"
#include "platform/app/desktop/sdlGamepads.hpp"
#include "platform/input/inputEvents.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct SDL_Window;

namespace platform {

struct DesktopWindowOptions {
    std::string title = "Hopline";
    glm::ivec2 size{540, 960}; // portrait, window points
    bool fullscreen = false;
    bool hidden = false; // off-screen work (screenshots, tests)
    bool vsync = true;
    // For drawing into the window directly. The game's renderer multisamples off-screen and keeps
    // its own depth, so the game's window asks for neither (0 and 0).
    int multisamples = 4;
    int depthBits = 24;
    bool desktopGlOnly = false; // skip GL ES and take the desktop GL 3.3 fallback (to test that path)
};

class DesktopWindow {
  public:
    // Null when SDL or every GL context kind fails; the reason is logged.
    static std::unique_ptr<DesktopWindow> open(const DesktopWindowOptions& options);
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Appends this frame's input; a close request (window close button, SIGINT) sets shouldClose.
    void pollEvents(std::vector<InputEvent>& out);
    void swap();
    glm::ivec2 drawableSize() const;
    glm::ivec2 windowSize() const;
    bool shouldClose() const { return closeRequested_ || translator_.quitRequested(); }
    void requestClose() { closeRequested_ = true; }
    // True on the desktop GL fallback context.
    bool desktopGl() const { return desktopGl_; }
    // Seconds since the previous call (the first call: since the window opened), from a monotonic clock.
    double frameDelta();
    // True when the driver took a swap interval, so swaps wait for the display.
    bool vsyncClaimed() const { return vsyncClaimed_; }
    // The display's refresh rate in Hz; 0 when the system does not say.
    int refreshRate() const;

    // The gamepads plugged in (opened after the first frame is on screen; none for a hidden window).
    SdlGamepads& gamepads() { return gamepads_; }

    // Hands an http(s) link to the system browser (no shell involved); anything else is refused.
    static bool openUrl(std::string_view url);
    static bool isWebLink(std::string_view url);

  private:
    DesktopWindow() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool desktopGl_ = false;
    bool closeRequested_ = false;
    bool vsyncClaimed_ = false;
    uint64_t lastCounter_ = 0;
    bool padsWanted_ = true;
    bool padsStarted_ = false;
    bool firstSwapDone_ = false;
    SdlEventTranslator translator_;
    SdlGamepads gamepads_;
};

} // namespace platform
