#pragma once
// Swipe steering: a horizontal swipe anywhere on the screen steers once per touch. The touch
// list is read directly, so a swipe that starts on a button still counts.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class SwipeSteering : public Component {
  public:
    float minimumSwipingDistance = 38.f; // screen pixels; the scene sets it from the screen width
    Ref<GameObject> swipeSignalUIObject;
    Event<> rightSwipedEvent;
    Event<> leftSwipedEvent;
    bool canSwipe = true;

    void awake() override;
    void start() override;
    void update() override;

  private:
    Routine showSwipeHint();

    glm::vec2 startPoint_{0.f};
    glm::vec2 endPoint_{0.f};

    HOPLINE_FIELDS(minimumSwipingDistance, swipeSignalUIObject, rightSwipedEvent, leftSwipedEvent, canSwipe,
                   startPoint_, endPoint_)
};

} // namespace game
