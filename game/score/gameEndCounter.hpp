#pragma once
// The game-end menu's count-up: the run's score counts from 0 to its final value in 1.4 s of game
// time, whatever the score, with a ticking sound, while the label shrinks from four times its size
// back to normal. Beside it, the best score (with its NEW BEST badge when this run set it) and
// the iCoins the run picked up, read from the run's score counter.

#include "game/prelude.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace game {

class SoundEffectGate;
class ScoreCounter;

class GameEndCounter : public Component {
  public:
    static constexpr float countSeconds = 1.4f;

    int finalValue = 0;
    float countSpeed = 0.f; // units per second
    bool startCount = false;
    float smoothCountValue = 0.f;
    bool forScoreCount = false;
    Ref<Text> collectedScoreGraphic;
    Ref<ScoreCounter> scoreCounter;
    Ref<Text> bestScoreGraphic;
    Ref<GameObject> newBestBadge;
    Ref<Text> collectedICoinsGraphic;
    Ref<SoundEffectGate> soundEffects;
    Ref<AudioSource> audioplayer;

    void awake() override;
    void update() override;

    void showSmoothCountOfUnits(int score);
    void runUnitsScore(int units);

  private:
    void showBestAndICoins();
    Routine showTextScaleDownEffect();
    bool soundIsAllowed() const;

    HOPLINE_FIELDS(finalValue, countSpeed, startCount, smoothCountValue, forScoreCount, collectedScoreGraphic,
                   scoreCounter, bestScoreGraphic, newBestBadge, collectedICoinsGraphic, soundEffects,
                   audioplayer)
};

} // namespace game
