/*
 * Plays a balance change as a chain of coroutines that share the component's fields.
 * showICoinsChange sets the counts and starts showOnScreen, which slides in, counts and holds,
 * then starts leaveFromScreen, which slides back and sets isDone. awake has to run first, since it
 * records the resting position that the exit returns to.
 */
#include "game/wallet/walletChangePopup.hpp"

#include "game/audio/soundEffectGate.hpp"
#include "game/score/numberForms.hpp"

#include <cmath>

namespace game {

namespace {
// Counting always takes 1 / 0.8 = 1.25 s, whatever the difference.
constexpr float countRatePerDifference = 0.8f;
constexpr float holdSeconds = 0.7f;
} // namespace

void WalletChangePopup::awake() {
    rectTransform = Ref<Transform>(transform());
    canvasGroup = Ref<CanvasGroup>(getComponent<CanvasGroup>());
    soundPlayer = Ref<AudioSource>(getComponent<AudioSource>());
    initialAnchoredPosition = transform().anchoredPosition;
    if (CanvasGroup* group = canvasGroup.get()) group->alpha = 0.f;
    soundEffects = Ref<SoundEffectGate>(Engine::current().findObjectOfType<SoundEffectGate>());
    isDone = false;
}

void WalletChangePopup::showICoinsChange(int initialCount, int finalCount) {
    isDone = false;
    currentICoinCount = static_cast<float>(initialCount);
    finalICoinCount = static_cast<float>(finalCount);
    showCount(currentICoinCount);
    // The speed scales with the difference: 100 to 150 gives 50 * 0.8 = 40 coins per second. Equal
    // counts give speed 0, and the counting loop is then skipped.
    iCoinCountSpeed = std::fabs(currentICoinCount - finalICoinCount) * countRatePerDifference;
    startRoutine(showOnScreen());
}

Routine WalletChangePopup::showOnScreen() {
    // Only the position ends this loop, so a fade slower than the slide stops short of
    // targetAlpha.
    while (!approximately(transform().anchoredPosition, movementTargetAnchoredPosition)) {
        slideStep(movementTargetAnchoredPosition, targetAlpha);
        co_await nextFrame();
    }
    const SoundEffectGate* sfx = soundEffects.get();
    AudioSource* sound = soundPlayer.get();
    if (sound && sfx && sfx->soundIsAllowed) sound->play();
    // The exact float comparison relies on moveTowards landing on the target instead of
    // overshooting it.
    while (currentICoinCount != finalICoinCount) {
        currentICoinCount =
            moveTowards(currentICoinCount, finalICoinCount, iCoinCountSpeed * Time::deltaTime());
        showCount(currentICoinCount);
        co_await nextFrame();
    }
    // Fetched again through the Ref, because frames have passed since the earlier pointer was
    // taken.
    if (AudioSource* s = soundPlayer.get()) s->stop();
    co_await waitForSeconds(holdSeconds);
    startRoutine(leaveFromScreen());
}

Routine WalletChangePopup::leaveFromScreen() {
    while (!approximately(transform().anchoredPosition, initialAnchoredPosition)) {
        slideStep(initialAnchoredPosition, 0.f);
        co_await nextFrame();
    }
    isDone = true;
}

void WalletChangePopup::showCount(float count) {
    // Truncated toward zero: the number never shows a coin the count has not reached.
    if (Text* label = iCoinCountTextUI.get()) label->text = thousandsForm(static_cast<int>(count));
}

void WalletChangePopup::slideStep(glm::vec2 target, float alphaTarget) {
    const float dt = Time::deltaTime();
    transform().anchoredPosition = moveTowards(transform().anchoredPosition, target, movementSpeed * dt);
    if (CanvasGroup* group = canvasGroup.get())
        group->alpha = moveTowards(group->alpha, alphaTarget, fadeSpeed * dt);
}

} // namespace game
