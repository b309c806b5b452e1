#pragma once
// Removes or hides its object after a set time: bursts and other short effects destroy
// themselves; reusable pop-ups hide themselves each time after being shown; one-time windows are
// destroyed by their close button (destroyWindow) and start no timer.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class TimedRemoval : public Component {
  public:
    bool isForDeactivating = false;
    float lifespan = 1.f; // seconds of game time
    bool isOneTime = false;
    bool clickToDestroyType = false;
    bool isReading = false;

    void start() override;
    void update() override;

    void destroyWindow();

  private:
    Routine hideAfterLifespan();

    HOPLINE_FIELDS(isForDeactivating, lifespan, isOneTime, clickToDestroyType, isReading)
};

} // namespace game
