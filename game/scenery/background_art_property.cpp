#include "game/scenery/background_art_property.hpp"

#include "game/flow/returnToInitChecker.hpp"
#include "game/scenery/Background_art_manager.hpp"

namespace game {
namespace {

constexpr const char* ballMissing =
    "The ball is missing, probably because I got instantiated after the ball went inactive";

} // namespace

void background_art_property::awake() {
    ReturnToInitChecker = getComponent<returnToInitChecker>();
}

void background_art_property::start() {
    background_art_mgr = Engine::current().findObjectOfType<Background_art_manager>();
    findBall();
}

bool background_art_property::findBall() {
    theBallTransform = GameObject::find("Ball");
    // Said once per piece: the game-end menu can stand for minutes, and a line every frame would
    // grow the log without bound while telling nothing new.
    if (!theBallTransform && !reportedMissingBall_) {
        reportedMissingBall_ = true;
        Log::warning(ballMissing);
    }
    return static_cast<bool>(theBallTransform);
}

void background_art_property::update() {
    const GameObject* ball = theBallTransform.get();
    if (!ball) {
        findBall();
        return;
    }
    distanceBetweenObjectAndBall = transform().position().z - ball->transform().position().z;
    if (distanceBetweenObjectAndBall < reach && !hasCalledForNewBackgroundArt) {
        hasCalledForNewBackgroundArt = true;
        if (Background_art_manager* manager = background_art_mgr.get()) manager->spawn_NextBackgroundArt();
    }
    if (distanceBetweenObjectAndBall < -reach) {
        // Back to the manager's pool; a piece without a manager has no further use.
        if (Background_art_manager* manager = background_art_mgr.get()) {
            manager->recycleBackgroundArt(gameObject());
            return;
        }
        if (returnToInitChecker* mover = ReturnToInitChecker.get()) mover->unlinkFromGameManager();
        destroy(gameObject());
    }
}

} // namespace game
