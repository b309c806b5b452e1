#pragma once
// The UI part of a frame: lays out the active canvases for the draw list's screen and appends
// their images and texts to `list.ui` in draw order (canvases by sort order, parents before
// children, an open drop-down list last in its canvas), in pixels, with the canvas-group alpha
// and any control tint folded into the colours.

#include "platform/render/drawList.hpp"

namespace platform {

void appendUi(FrameDrawList& list);

} // namespace platform
