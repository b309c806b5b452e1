#pragma once
// The controller of the start-up scene: readies the games service for the process, writes the
// first-run values when they are due, waits, asks a new player to accept the privacy notice and
// then sweeps the curtain over to the home menu.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

namespace game {

class StartUpManager : public Component {
  public:
    Ref<GameObject> loadingScreenCanvas;
    Ref<GameObject> privacyPolicyObject;

    // Tuning: how long the title shows before anything asks for the player's attention.
    float startDelay = 2.4f;
    float delayAfterAccepting = 0.6f;

    void awake() override;
    void start() override;

    void showFullPrivacyPolicy();
    void acceptedPrivacyPolicy();
    void loadHome();

  private:
    Routine sceneStart();
    Routine waitThenLoadHome();
    bool leavingForHome_ = false;

    HOPLINE_FIELDS(loadingScreenCanvas, privacyPolicyObject, startDelay, delayAfterAccepting, leavingForHome_)
};

} // namespace game
