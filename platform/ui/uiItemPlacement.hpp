#pragma once
// Shared by the graphics that turn laid-out nodes into draw-list items.

#include "platform/render/drawList.hpp"
#include "platform/ui/uiNode.hpp"

namespace platform {

// Fills the pixel geometry (centre, size, rotation, pixels per canvas unit) of `item` for `rect`
// in the node's own space. False when the result covers nothing.
bool placeUiItem(UiItem& item, const UiNode& node, const Rect& rect);

// A colour as drawn: tinted, with the group alpha folded in.
glm::vec4 shownColor(glm::vec4 color, glm::vec4 tint, float groupAlpha);

} // namespace platform
