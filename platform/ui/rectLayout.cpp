#include "platform/ui/rectLayout.hpp"

#include "platform/core/exactMath.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

RectPlacement placeRect(const Rect& parentRect, const RectAnchoring& anchoring) {
    const glm::vec2 anchorLow = parentRect.min + parentRect.size * anchoring.anchorMin;
    const glm::vec2 anchorHigh = parentRect.min + parentRect.size * anchoring.anchorMax;
    const glm::vec2 anchorBox = anchorHigh - anchorLow;
    const glm::vec2 size = anchorBox + anchoring.sizeDelta;

    RectPlacement placement;
    placement.pivotInParent = anchorLow + anchorBox * anchoring.pivot + anchoring.anchoredPosition;
    placement.rect.min = -anchoring.pivot * size;
    placement.rect.size = size;
    return placement;
}

float canvasScaleFactor(glm::vec2 screen, glm::vec2 referenceResolution, CanvasScaleMode mode, float match) {
    if (!(screen.x > 0.f && screen.y > 0.f && referenceResolution.x > 0.f && referenceResolution.y > 0.f))
        return 1.f; // no window yet (or a broken setting): identity keeps layout finite
    const glm::vec2 ratio = screen / referenceResolution;
    if (mode == CanvasScaleMode::fit) return std::min(ratio.x, ratio.y);
    const float t = std::clamp(match, 0.f, 1.f);
    return exact::exp2(exact::log2(ratio.x) * (1.f - t) + exact::log2(ratio.y) * t);
}

glm::vec2 zRotationCosSin(const glm::quat& q) {
    if (q.w == 1.f) return {1.f, 0.f}; // the common case: not rotated
    // Where the local x axis points, projected onto the screen plane.
    const glm::vec2 right{1.f - 2.f * (q.y * q.y + q.z * q.z), 2.f * (q.x * q.y + q.w * q.z)};
    const float length = glm::length(right);
    return length > 1e-6f ? right / length : glm::vec2(1.f, 0.f);
}

float zAngle(const glm::quat& rotation) {
    // Exact for pure z rotations (the only kind UI uses); for others it is the yaw seen from +z.
    const glm::vec3 right = rotation * glm::vec3(1.f, 0.f, 0.f);
    return exact::atan2(right.y, right.x);
}

} // namespace platform
