/*
 * Turns a label into one text item of the frame's draw list, or none when nothing would show.
 */
#include "platform/ui/text.hpp"

#include "platform/ui/uiItemPlacement.hpp"

namespace platform {

void Text::appendTo(FrameDrawList& list, const UiNode& node) const {
    UiItem item;
    item.kind = UiItemKind::text;
    item.color = shownColor(color, tint(), node.alpha);
    // Placement must come before the font sizes, as it fills item.scale: a size of 40 at scale 1.5
    // becomes 60 pixels.
    if (text.empty() || item.color.a <= 0.f || !placeUiItem(item, node, node.rect)) return;
    item.text = text;
    item.fontSize = fontSize * item.scale;
    item.align = align;
    item.verticalAlign = verticalAlign;
    item.face = face;
    item.wrap = wrap;
    item.minFontSize = minFontSize * item.scale;
    item.balanceLines = balanceLines;
    list.ui.push_back(item);
}

} // namespace platform
