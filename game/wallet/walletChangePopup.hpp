#pragma once
// One wallet change pop-up: slides in from where the template placed it while fading in, counts
// the number from the old balance to the new one (always in 1.25 s) with a ticking sound, holds
// for a moment, and slides back out. `isDone` tells the wallet it may destroy it.

#include "game/prelude.hpp"
#include "platform/audio/audioSource.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/text.hpp"

#include <glm/glm.hpp>
#include <string>

namespace game {

class SoundEffectGate;

class WalletChangePopup : public Component {
  public:
    Ref<Transform> rectTransform;
    Ref<CanvasGroup> canvasGroup;
    Ref<Text> iCoinCountTextUI;
    float iCoinCountSpeed = 0.f;
    glm::vec2 movementTargetAnchoredPosition{0.f};
    float movementSpeed = 0.f;
    Ref<SoundEffectGate> soundEffects;
    Ref<AudioSource> soundPlayer;
    glm::vec2 initialAnchoredPosition{0.f};
    float targetAlpha = 1.f;
    float fadeSpeed = 3.f;
    float currentICoinCount = 0.f;
    float finalICoinCount = 0.f;
    bool isDone = false;

    void awake() override;

    void showICoinsChange(int initialCount, int finalCount);
    Routine showOnScreen();
    Routine leaveFromScreen();

  private:
    void showCount(float count);
    // One frame of a slide: the position and the alpha step together.
    void slideStep(glm::vec2 target, float alphaTarget);

    HOPLINE_FIELDS(rectTransform, canvasGroup, iCoinCountTextUI, iCoinCountSpeed,
                   movementTargetAnchoredPosition, movementSpeed, soundEffects, soundPlayer,
                   initialAnchoredPosition, targetAlpha, fadeSpeed, currentICoinCount, finalICoinCount,
                   isDone)
};

} // namespace game
