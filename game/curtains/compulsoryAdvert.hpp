#pragma once
// Plays the compulsory advert that every third run end carries, with the game frozen, and then
// loads the scene the player was heading for, whatever the advert's outcome. Every third of these
// adverts uses the rewarded placement when it is ready (the saved counter then reads -1 while it
// plays).

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <string>
#include <string_view>

namespace game {

class RunTransition;
class RunManager;
class AdvertPlayer;

class CompulsoryAdvert : public Component {
  public:
    Ref<RunTransition> curtain;
    Ref<RunManager> runManager;
    Ref<AdvertPlayer> advertPlayer;
    // "forHome" or "forGame" while an advert is due.
    std::string destinationScene;
    int interstitialAdvertsPlayed = 0;

    void start() override;

    // destination: "forHome" or "forGame".
    void showCompulsoryAd(std::string_view destination);
    void playCompulsoryAd();
    void doActionOnSuccess();

  private:
    Routine communicateWithAdvertPlayer(bool isInterstitial);
    AdvertPlayer* findAdvertPlayer();

    HOPLINE_FIELDS(curtain, runManager, advertPlayer, destinationScene, interstitialAdvertsPlayed)
};

} // namespace game
