#pragma once
// Shared by the desktop tests that need a real GL context: they open a hidden window and skip
// cleanly when there is no display (run them under Xvfb).

#include "platform/app/desktop/desktopWindow.hpp"

#include <cstdlib>
#include <gtest/gtest.h>
#include <memory>

namespace platform::testing {

inline std::unique_ptr<DesktopWindow> openHiddenWindow(glm::ivec2 size = {540, 960}) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return nullptr;
    DesktopWindowOptions options;
    options.hidden = true;
    options.vsync = false;
    options.size = size;
    return DesktopWindow::open(options);
}

} // namespace platform::testing

#define HOPLINE_REQUIRE_WINDOW(window)                                                                       \
    if (!(window)) GTEST_SKIP() << "no display: run under xvfb-run"
