/*
 * Connects a collected coin to the run's score: awake() looks the counter up once by object name,
 * and onCollected() does nothing when that handle is empty.
 */
#include "game/world/iCoinPickup.hpp"

#include "game/score/scoreCounter.hpp"

namespace game {

void ICoinPickup::awake() {
    Pickup::awake();
    GameObject* manager = GameObject::find("Game Manager");
    scoreCounter = manager ? manager->getComponent<ScoreCounter>() : nullptr;
    if (!scoreCounter) Log::warning("ICoinPickup: no iCoin counter in the scene, this coin counts nothing");
}

void ICoinPickup::onCollected() {
    if (ScoreCounter* counter = scoreCounter.get()) counter->addICoin();
}

} // namespace game
