#pragma once
// Less motion for a curtain: instead of sweeping across, it stays over the screen and fades, as
// opaque as the sweep would have covered. The curtain's own logic (and so every moment a scene
// change, an offer or an advert waits for) still runs on the sweep's position, frame by frame as
// before: this puts that position back before the curtain's update and draws the curtain in the
// middle after it. Added before the curtain's own component, so its update runs first.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/canvasGroup.hpp"

#include <glm/glm.hpp>

namespace game {

class CurtainFade : public Component {
  public:
    // How far from the middle the sweep has uncovered the whole screen (the reference width).
    float uncoveredAt = 1080.f;

    void awake() override;
    void update() override;
    void lateUpdate() override;

    // The curtain's opacity as a fade for a sweep `x` canvas units from the middle.
    float opacityAt(float x) const;

  private:
    glm::vec2 sweep_{0.f};       // where the sweep is: what the curtain's logic reads and writes
    bool drawnInMiddle_ = false; // the transform holds the middle, not the sweep
    Ref<CanvasGroup> group_;

    HOPLINE_FIELDS(uncoveredAt, sweep_, drawnInMiddle_, group_)
};

} // namespace game
