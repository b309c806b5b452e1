#pragma once
// The root of a box obstacle: keeps its sliding box (its first child) hidden and off to one side
// until the ball is 13 units away, then shows it so it slides onto its box; the spark shows once
// when the slide is over. Without a ball to wait for, the box is shown at once. Each time it is
// shown it starts over: the sliding box hidden again on a newly drawn side.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class BoxObstacle : public Component {
  public:
    static constexpr float showDistance = 13.f; // along z, ahead of the ball
    static constexpr float sideShift = 6.f;     // where the sliding box waits, off the box

    Ref<GameObject> slideSpark;
    Ref<Transform> ballTransform;
    Ref<GameObject> innerBox;
    bool done = false;
    bool sparked = false;

    void awake() override;
    void onEnable() override;
    void update() override;

  private:
    void lookUpBall();
    void showInnerBox();
    glm::vec3 innerBuiltPosition_{0.f};

    HOPLINE_FIELDS(slideSpark, ballTransform, innerBox, done, sparked, innerBuiltPosition_)
};

} // namespace game
