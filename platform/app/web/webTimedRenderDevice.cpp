/*
 * Sums the time spent in forwarded render calls until a caller takes the total.
 */
#include "platform/app/web/webTimedRenderDevice.hpp"

#include <emscripten.h>

namespace platform {

void WebTimedRenderDevice::render(const FrameDrawList& frame) {
    // A dropped frame adds no time.
    if (!inner_) return;
    const double start = emscripten_get_now();
    inner_->render(frame);
    renderMilliseconds_ += emscripten_get_now() - start;
}

double WebTimedRenderDevice::takeRenderMilliseconds() {
    // After renders of 3 and 4 ms this returns 7, and 0 if called again at once.
    const double taken = renderMilliseconds_;
    renderMilliseconds_ = 0.0;
    return taken;
}

} // namespace platform
