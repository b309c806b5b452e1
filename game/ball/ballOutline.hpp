#pragma once
// A ring round the ball's silhouette, so the ball reads on every world whatever its skin (a pale
// skin on ice, a dark one at night): an unlit sphere a little larger than the ball, kept right
// behind it on the line from the camera, so that only its edge shows round the ball. It hides
// with the ball's model.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class BallBounceController;

class BallOutline : public Component {
  public:
    Ref<BallBounceController> ball;
    float ballRadius = 0.5f;
    float ringWidth = 0.14f; // of the ball's radius, as the camera sees it
    float behind = 0.55f;    // world units behind the ball's centre: the ball always draws over it

    void lateUpdate() override;

  private:
    void show(bool shown);

    bool shown_ = true;

    HOPLINE_FIELDS(ball, ballRadius, ringWidth, behind, shown_)
};

} // namespace game
