#pragma once
// The run scene's curtain: a full-screen graphic on its own canvas that sweeps across the screen
// whenever the run is left (home or replay) or continued (after paying, or after a rewarded
// advert). Leaving runs the interstitial schedule: every third run end plays a compulsory advert
// before the next scene loads, unless the player continued that run by watching a rewarded advert.
// A continue prepares the world when the curtain passes the centre and resumes play when it is
// off the screen again.

#include "game/prelude.hpp"
#include "game/run/runTransition.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <array>
#include <glm/glm.hpp>
#include <string_view>

namespace game {

class RunManager;
class CompulsoryAdvert;
class ContinuationOffer;
class MusicManager;

class RunCurtain : public RunTransition {
  public:
    enum Mode : int32_t {
        toHome = 0,
        reveal = 1,
        toReplay = 2,
        continueAfterPayment = 3,
        continueAfterAd = 4
    };

    // Scene data: set by the run scene's builder. Canvas units (the curtain's anchored
    // position): the sweeps enter from initialPosition (right of the centre) and leave towards
    // finalPosition (left of it).
    glm::vec3 initialPosition{0.f};
    glm::vec3 finalPosition{0.f};
    float transitionSpeed = 3000.f;
    Ref<RunManager> runManager;
    Ref<MusicManager> musicManager;
    Ref<CompulsoryAdvert> compulsoryAdvert;
    Ref<ContinuationOffer> continuationOffer;

    // State others read.
    bool activateLoadingTransition = false;
    int32_t isToGamePlay = reveal;
    // playerHasWatchedAnAd: see RunTransition.

    static int getPlayCount();
    static void setPlayCount(int amount);

    void awake() override;
    void start() override;
    void update() override;

    void activateTransition(std::string_view gameState) override;
    void adsFinishedPlaying() override;
    void adsFailedPlaying() override;
    void adsClosedProceedToHome() override;
    void adsClosedProceedToGame() override;
    void useOfferUnlessSet(ContinuationOffer& offer) override;

  private:
    glm::vec3 position() const;
    void setPosition(glm::vec3 position);
    // True once the curtain stands at finalPosition.
    bool moveTowardsFinal();
    void showLoadingIcons();
    void hideCanvas();
    void fadeOutMusic();
    void playOpeningSound();
    void askOfferToShowAd();
    void reopenOffer();
    void arriveLeavingRun();
    void arriveContinued();

    std::array<Ref<GameObject>, 2> loadingIcons_{};
    Ref<Transform> rectTransform_;
    Ref<GameObject> parentCanvas_;
    bool checkedForContinuation_ = false;
    bool playingContinuationAd_ = false;
    bool checkedCenterPoint_ = false;
    bool reopenOfferOnArrival_ = false;

    HOPLINE_FIELDS(initialPosition, finalPosition, transitionSpeed, runManager, musicManager,
                   compulsoryAdvert, continuationOffer, activateLoadingTransition, isToGamePlay,
                   loadingIcons_, rectTransform_, parentCanvas_, checkedForContinuation_,
                   playingContinuationAd_, checkedCenterPoint_, reopenOfferOnArrival_)
};

} // namespace game
