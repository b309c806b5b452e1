/*
 * Converts a rectangle in a node's space to a centre, size and angle in pixels, and folds tint and
 * group alpha into colours.
 */
#include "platform/ui/uiItemPlacement.hpp"

#include "platform/core/exactMath.hpp"

#include <cmath>

namespace platform {

bool placeUiItem(UiItem& item, const UiNode& node, const Rect& rect) {
    const glm::vec2 xAxis = node.toScreen.applyToVector({1.f, 0.f});
    const glm::vec2 yAxis = node.toScreen.applyToVector({0.f, 1.f});
    item.center = node.toScreen.apply(rect.center());
    item.size = rect.size * glm::vec2(glm::length(xAxis), glm::length(yAxis));
    item.rotation = exact::atan2(xAxis.y, xAxis.x);
    // The geometric mean of both axis scales: 2 across and 0.5 down give 1, so text gets one
    // undistorted size.
    item.scale = std::sqrt(std::abs(node.toScreen.determinant()));
    return item.size.x > 0.f && item.size.y > 0.f;
}

glm::vec4 shownColor(glm::vec4 color, glm::vec4 tint, float groupAlpha) {
    glm::vec4 c = color * tint;
    c.a *= groupAlpha;
    return c;
}

} // namespace platform
