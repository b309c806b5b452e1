#pragma once
// Shared by the desktop tests that need a real GL context: they open a hidden window and skip
// cleanly when there is no display (run them under Xvfb).

#include "platform/app/desktop/desktopWindow.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace platform::testing {

// `plain`: no multisampling and no depth, as the game's own window (its renderer brings both).
inline std::unique_ptr<DesktopWindow> openHiddenWindow(glm::ivec2 size = {540, 960}, bool desktopGl = false,
                                                       bool plain = false) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return nullptr;
    DesktopWindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.size = size;
    options.desktopGlOnly = desktopGl;
    if (plain) {
        options.multisamples = 0;
        options.depthBits = 0;
    }
#if defined(__SANITIZE_ADDRESS__)
    // D-Bus and the GL driver keep a few start-up allocations until the process ends; they are
    // not ours to free, so the leak checker ignores what is allocated while the window opens.
    __lsan::ScopedDisabler driverAllocations;
#endif
    return DesktopWindow::open(options);
}

} // namespace platform::testing

#define HOPLINE_REQUIRE_WINDOW(window)                                                                       \
    if (!(window)) GTEST_SKIP() << "no display: run under xvfb-run"
