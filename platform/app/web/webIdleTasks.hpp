#pragma once
// Work the web build does between frames instead of on a worker thread (the page has none):
// each task runs alone after a drawn frame, the oldest first, one per frame, and never before the
// first frames are on screen.
#include <functional>

namespace platform {

class WebIdleTasks {
  public:
    static void post(std::function<void()> task);
    // Runs the oldest task; false when there was none.
    static bool runOne();
    static bool empty();
};

} // namespace platform
