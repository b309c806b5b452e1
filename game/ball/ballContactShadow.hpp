#pragma once
// A soft dark disc on the box under the ball: small and faint while the ball is high, full and
// dark as it comes down, so the ball reads against the pale boxes whatever its skin. It sits on
// whatever box the ball is over and goes when there is none under it (a fall, a gap).

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <vector>

namespace game {

class BallBounceController;

class BallContactShadow : public Component {
  public:
    Ref<BallBounceController> ball;
    float fullAtHeight = 0.5f;  // the ball's height over the box where the shadow is full
    float faintAtHeight = 2.5f; // and where it is smallest and faintest
    float faintScale = 0.4f;    // of the full size
    float faintOpacity = 0.3f;  // of the full opacity
    float lift = 0.02f;         // over the box's top, so the disc never fights with it

    void start() override;
    void lateUpdate() override;

  private:
    void show(bool shown);

    int boxLayerMask_ = 0;
    std::vector<float> fullAlphas_; // each layer's alpha at full opacity
    bool shown_ = true;

    HOPLINE_FIELDS(ball, fullAtHeight, faintAtHeight, faintScale, faintOpacity, lift, boxLayerMask_,
                   fullAlphas_, shown_)
};

} // namespace game
