#pragma once
// What the parts of a run ask of the run itself: whether the ball is in play, the time scale, the
// loss of the ball, the continue, the world-reset event. The ball, the spawner, the tutorial,
// the world-reset movers and the continuation offer hold a Ref to this rather than to the run's
// manager, which includes them; RunManager is the one implementation.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

namespace game {

class RunControl : public Component {
  public:
    // True while the ball is in play; the ball and the camera do nothing while it is false.
    bool gameStarted = false;
    // Process-wide: survives scene loads (the home menu reads it).
    static inline bool gameIsPaused = false;
    // The whole world moves back along z by this much (floating origin).
    Event<float> returnWorldToBeginning;

    virtual int currentWorldType() const = 0;
    // The 3-2-1 before a frozen run moves again: steering waits for it (the buttons show so).
    virtual bool resumeCountdownRunning() const = 0;
    // The loading screen the scene covers its changes with.
    virtual GameObject* loadingScreen() const = 0;

    virtual void startGamePlayPhase() = 0;
    virtual void ballDestroyed() = 0;
    virtual void finishedCountdownContinuationOption() = 0;
    virtual void prepareGameForContinuation() = 0;
    virtual void setGameSpeedToFrozen(bool doCountDownOnUnfreeze) = 0;
    virtual void setGameSpeedToNormal() = 0;
    // Every later flight is this many seconds shorter (a difficulty step of the score).
    virtual void increaseGameSpeed(float value) = 0;
    virtual void worldIsAtFarthestPoint(float farthestWorldPoint) = 0;
};

} // namespace game
