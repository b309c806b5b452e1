#pragma once
// The inner ring of a landing box: when the ball lands on it, it swells by `sizeIncrease` at
// `speed` and settles back at a quarter of that speed. The bump runs once per pass of its box (a
// box is landed on once per pass); `rest()` restores the leg count, speed and size when the box's
// group is laid again.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class InnerRingBumper : public Component {
  public:
    static constexpr float minimumSpeed = 0.01f; // a slower ring would never visibly move

    float sizeIncrease = 1.2f;
    glm::vec3 initialScale{0.f};
    glm::vec3 targetScale{0.f};
    float speed = 4.f; // scale units per second
    bool startBumpAnimation = false;
    int count = 2; // legs still to run: grow, then settle

    void awake() override;
    void update() override;

    void doBumpAnimation() { startBumpAnimation = true; }
    void rest();

  private:
    bool awoken_ = false;
    float builtSpeed_ = 0.f;
    int builtCount_ = 0;

    HOPLINE_FIELDS(sizeIncrease, initialScale, targetScale, speed, startBumpAnimation, count, awoken_,
                   builtSpeed_, builtCount_)
};

} // namespace game
