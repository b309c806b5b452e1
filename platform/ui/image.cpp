/*
 * Turns an image into one draw item, or none when nothing would show: no alpha, an empty fill or a
 * failed placement.
 */
#include "platform/ui/image.hpp"

#include "platform/ui/uiItemPlacement.hpp"

#include <algorithm>

namespace platform {

void Image::appendTo(FrameDrawList& list, const UiNode& node) const {
    UiItem item;
    item.kind = UiItemKind::shape;
    item.color = shownColor(color, tint(), node.alpha);
    item.fill = fillMethod;
    item.fillAmount = std::clamp(fillAmount, 0.f, 1.f);
    // The fill amount matters only with a fill method, so a whole image is drawn even at 0.
    if (item.color.a <= 0.f || (item.fill != FillMethod::none && item.fillAmount <= 0.f)) return;
    if (!placeUiItem(item, node, node.rect)) return;
    item.sprite = sprite;
    item.fillOrigin = fillOrigin;
    item.fillClockwise = fillClockwise;
    list.ui.push_back(item);
}

} // namespace platform
