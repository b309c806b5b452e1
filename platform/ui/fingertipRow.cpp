/*
 * Widens a row of controls after layout, when their centres would sit closer than the minimum
 * touch size, and brings it back as the scale allows. setControls measures the row and must run
 * before afterLayout can act. New positions are computed from the recorded design positions, so
 * repeated layouts do not accumulate.
 */
#include "platform/ui/fingertipRow.hpp"

#include "platform/core/gameObject.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/uiLayout.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform {

void FingertipRow::setControls(const std::vector<Transform*>& controls, bool keepFirst) {
    keepFirst_ = keepFirst;
    controls_.clear();
    designX_.clear();
    pitch_ = std::numeric_limits<float>::max();
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    for (Transform* control : controls) {
        const float x = control->anchoredPosition.x;
        // A step back or two equal x values make `pitch_` negative or zero, and afterLayout then
        // leaves the row alone.
        if (!designX_.empty()) pitch_ = std::min(pitch_, x - designX_.back());
        controls_.emplace_back(*control);
        designX_.push_back(x);
        low = std::min(low, x - control->sizeDelta.x * 0.5f);
        high = std::max(high, x + control->sizeDelta.x * 0.5f);
    }
    middle_ = controls.empty() ? 0.f
              : keepFirst      ? designX_.front()
                               : (designX_.front() + designX_.back()) * 0.5f;
    reach_ = controls.empty() ? 0.f : std::max(middle_ - low, high - middle_);
    spread_ = 1.f;
}

void FingertipRow::afterLayout() {
    const UiNode* node = layoutNode();
    if (!node || controls_.size() < 2 || pitch_ <= 0.f) return;
    const UiLayout::CanvasEntry& canvas = UiLayout::canvases()[static_cast<size_t>(node->canvas)];
    const float fingertip = canvas.scale > 0.f ? UiLayout::minimumTouchSize() / canvas.scale : 0.f;
    float spread = std::max(1.f, fingertip / pitch_);
    // No further than keeps the outer controls inside the row's parent (the canvas, a card).
    if (node->parent < 0) return;
    const UiNode& parent = UiLayout::nodes()[static_cast<size_t>(node->parent)];
    const float room = parent.rect.size.x * 0.5f - std::abs(middle_);
    // The outer control's half width does not grow with the spread, so the limit leaves it out.
    // Controls 50 wide at -60, 0 and 60 give reach 85 and half width 25; a parent 200 wide gives
    // room 100 and a limit of (100 - 25) / (85 - 25) = 1.25, so the last edge lands at 75 + 25 =
    // 100.
    const float outerHalf = reach_ - (designX_.back() - middle_);
    if (keepFirst_)
        spread = std::min(spread, 2.f); // a corner's pair: the room beside it is the designer's
    else if (reach_ > outerHalf && room > reach_)
        spread = std::min(spread, (room - outerHalf) / (reach_ - outerHalf));
    spread = std::max(spread, 1.f);
    if (std::abs(spread - spread_) < 1e-4f) return;
    spread_ = spread;
    for (size_t i = 0; i < controls_.size(); ++i)
        if (Transform* control = controls_[i].get())
            control->anchoredPosition.x = middle_ + (designX_[i] - middle_) * spread_;
}

} // namespace platform
