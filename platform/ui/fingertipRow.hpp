#pragma once
// A row of small controls that keeps its controls a fingertip apart. Laid out for a phone held
// upright, the row's spacing is what the design gives; where the canvas is drawn so small that
// the minimum touch size (UiLayout) spans more canvas units than that spacing (a phone on its
// side), the row spreads out from its middle until neighbours' reach no longer overlaps, as far
// as their parent is wide. Put on one of the controls (they share a parent, centred anchors).

#include "platform/core/fields.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/uiBehaviour.hpp"

#include <vector>

namespace platform {

class Transform;

class FingertipRow : public UiBehaviour {
  public:
    FingertipRow() : UiBehaviour(roleAfterLayout) {}

    // The controls, left to right, at their design positions (taken from them now). A row that
    // keeps its first control in place (one in a corner) spreads to the right only.
    void setControls(const std::vector<Transform*>& controls, bool keepFirst = false);
    // How far the row is spread now (1: as designed).
    float spread() const { return spread_; }

  private:
    void afterLayout() override;

    RefList<Transform> controls_;
    std::vector<float> designX_;
    float middle_ = 0.f; // the point the row spreads from
    bool keepFirst_ = false;
    float pitch_ = 0.f; // the closest two neighbours' distance, centre to centre
    float reach_ = 0.f; // from the middle to the outer controls' far edges
    float spread_ = 1.f;

    HOPLINE_FIELDS(controls_, middle_, keepFirst_, pitch_, reach_, spread_)
};

} // namespace platform
