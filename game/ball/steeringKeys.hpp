#pragma once
// The desktop keys of a run: Left/A and Right/D steer as the two steering buttons do (a press of
// the button, with its feedback, wherever a tap on it would reach it; the ball's own steering
// call when the run is steered by swipes), and Escape or P pauses where the pause button could be
// tapped (and, with the pause menu up, resumes).

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class BallBounceController;
class RunManager;
class SteeringButton;

class SteeringKeys : public Component {
  public:
    Ref<SteeringButton> leftButton;
    Ref<SteeringButton> rightButton;
    Ref<BallBounceController> ball;
    Ref<RunManager> runManager;
    Ref<GameObject> pauseButton; // a pause only where this button could be tapped

    void update() override;

  private:
    void steer(Ref<SteeringButton>& button, bool toLeft);

    Ref<SteeringButton> releaseNextFrame_;

    HOPLINE_FIELDS(leftButton, rightButton, ball, runManager, pauseButton, releaseNextFrame_)
};

} // namespace game
