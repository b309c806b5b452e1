#pragma once
// The continuation offer: a few seconds after the ball is lost the player may go on with the same
// run, score and world, by paying iCoins (50, doubling with every paid continue in the run) or,
// once per run, by watching a rewarded advert. If the countdown runs out the run ends. A continue
// happens behind the run scene's curtain.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/text.hpp"

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

namespace game {

class RunControl;
class ScoreCounter;
class RunTransition;
class AdvertPlayer;

class ContinuationOffer : public Component {
  public:
    static constexpr const char* priceTextName = "icoin_price_Text";

    Ref<RunControl> runManager;
    Ref<ScoreCounter> scoreCounter;
    Ref<GameObject> continuationMenu;
    Ref<Button> payToContinueButton;
    Ref<GameObject> watchAdToContinueButton;
    glm::vec4 iCoinsEnoughColour{1.f};
    glm::vec4 iCoinsExhaustedColour{1.f, 0.3f, 0.3f, 1.f};
    Ref<Text> countdownTextGraphic;
    Ref<GameObject> loadingScreenCanvas;
    Ref<RunTransition> runCurtain;
    Ref<AdvertPlayer> advertPlayer;
    Ref<Text> priceText;
    bool activatedContinuationMenu = false;
    float countdownFrom = 6.f;
    float currentCountValue = 0.f;
    int32_t price = 50;
    bool iCoinsExhausted = false;

    void awake() override;
    void start() override;
    void update() override;

    void activateAskForContinuationMenu();
    void deactivateAskForContinuationMenu();
    void payToContinue();
    void playAds();
    // Called by the curtain when its advert sweep reaches the middle of the screen.
    void showTheAd();
    void playerHasWatchedAnAdvert();

  private:
    Routine communicateWithAdvertPlayer();
    void advertNotWatched();
    void continueWithoutCurtain();

    HOPLINE_FIELDS(runManager, scoreCounter, continuationMenu, payToContinueButton, watchAdToContinueButton,
                   iCoinsEnoughColour, iCoinsExhaustedColour, countdownTextGraphic, loadingScreenCanvas,
                   runCurtain, advertPlayer, priceText, activatedContinuationMenu, countdownFrom,
                   currentCountValue, price, iCoinsExhausted)
};

} // namespace game
