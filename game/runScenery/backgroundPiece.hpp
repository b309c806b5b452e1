#pragma once
// One background piece: asks the manager for the next piece once the ball is within 55 units of
// its origin, and leaves the track once the ball is 55 units past it: back to the manager's pool
// (it keeps its world-reset mover, so it stays in step while it waits), or, with no manager,
// destroyed after unhooking its mover so the event never calls into a piece on its way out.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class WorldResetMover;

// The pool the pieces come from and go back to (the background art manager), as a piece asks it.
class BackgroundPool : public Component {
  public:
    // Lays the next piece ahead.
    virtual void spawnNextBackgroundArt() = 0;
    // A piece the ball has passed: hidden until it is laid again.
    virtual void recycleBackgroundArt(GameObject& piece) = 0;
};

class BackgroundPiece : public Component {
  public:
    static constexpr float reach = 55.f;

    Ref<BackgroundPool> backgroundArtManager;
    Ref<GameObject> theBallTransform; // the ball, whose z the piece measures against
    float distanceBetweenObjectAndBall = 0.f;
    Ref<WorldResetMover> worldResetMover;
    bool hasCalledForNewBackgroundArt = false;

    void awake() override;
    void start() override;
    void update() override;

  private:
    bool findBall();
    bool reportedMissingBall_ = false;

    HOPLINE_FIELDS(backgroundArtManager, theBallTransform, distanceBetweenObjectAndBall, worldResetMover,
                   hasCalledForNewBackgroundArt, reportedMissingBall_)
};

} // namespace game
