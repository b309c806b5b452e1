#include "game/runScenery/backgroundPiece.hpp"

#include "game/run/worldResetMover.hpp"

namespace game {
namespace {

constexpr const char* ballMissing =
    "The ball is missing, probably because I got instantiated after the ball went inactive";

} // namespace

void BackgroundPiece::awake() {
    worldResetMover = getComponent<WorldResetMover>();
}

void BackgroundPiece::start() {
    backgroundArtManager = Engine::current().findObjectOfType<BackgroundPool>();
    findBall();
}

bool BackgroundPiece::findBall() {
    theBallTransform = GameObject::find("Ball");
    // Said once per piece: the game-end menu can stand for minutes, and a line every frame would
    // grow the log without bound while telling nothing new.
    if (!theBallTransform && !reportedMissingBall_) {
        reportedMissingBall_ = true;
        Log::warning(ballMissing);
    }
    return static_cast<bool>(theBallTransform);
}

void BackgroundPiece::update() {
    const GameObject* ball = theBallTransform.get();
    if (!ball) {
        findBall();
        return;
    }
    distanceBetweenObjectAndBall = transform().position().z - ball->transform().position().z;
    if (distanceBetweenObjectAndBall < reach && !hasCalledForNewBackgroundArt) {
        hasCalledForNewBackgroundArt = true;
        if (BackgroundPool* manager = backgroundArtManager.get()) manager->spawnNextBackgroundArt();
    }
    if (distanceBetweenObjectAndBall < -reach) {
        // Back to the manager's pool; a piece without a manager has no further use.
        if (BackgroundPool* manager = backgroundArtManager.get()) {
            manager->recycleBackgroundArt(gameObject());
            return;
        }
        if (WorldResetMover* mover = worldResetMover.get()) mover->unlinkFromRunManager();
        destroy(gameObject());
    }
}

} // namespace game
