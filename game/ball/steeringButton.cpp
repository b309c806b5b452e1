/*
 * Pointer events and the per-frame update share one fade state. A press or release restarts it
 * from full alpha, and update then carries the alpha down to the limit and back to the value read
 * on waking. Presses are ignored while the ball refuses steering; releases are handled regardless.
 */
#include "game/ball/steeringButton.hpp"

#include "game/ball/ballBounceController.hpp"

#include <algorithm>

namespace game {

void SteeringButton::awake() {
    buttonTransform = Ref<Transform>(transform());
    initialScale = transform().localScale();
    buttonImage = getComponent<Image>();
    if (const Image* image = buttonImage.get()) imageOriginalAlpha = image->color.a;
    // The ball shows and hides the buttons that steer it: each joins it, in the order they wake.
    if (BallBounceController* ball = steeredBall.get()) {
        const auto joined =
            std::any_of(ball->controlButtons.begin(), ball->controlButtons.end(),
                        [this](const Ref<GameObject>& b) { return b.get() == &gameObject(); });
        if (!joined) ball->controlButtons.push_back(Ref<GameObject>(gameObject()));
    }
}

void SteeringButton::setAlpha(float alpha) {
    if (Image* image = buttonImage.get()) image->color.a = alpha;
}

bool SteeringButton::usable() const {
    const BallBounceController* ball = steeredBall.get();
    return !ball || ball->steeringAccepted();
}

void SteeringButton::onPointerDown(const PointerEvent& event) {
    (void)event;
    if (!usable()) return;
    onButtonPressedDown.invoke();
    fadeCount = 0;
    startTransition = false;
    // Scaled from the size stored on waking, so repeated presses without a release don't compound.
    transform().setLocalScale(initialScale * scaleFactor);
    setAlpha(imageOriginalAlpha);
    pressed_ = true;
    startTransition = true;
    fadeCap = transitionFadeLimit;
}

void SteeringButton::onPointerUp(const PointerEvent& event) {
    (void)event;
    // No usable() check here: a button held while steering becomes refused must still shrink back
    // and clear its pressed state.
    fadeCount = 0;
    startTransition = false;
    transform().setLocalScale(initialScale);
    setAlpha(imageOriginalAlpha);
    pressed_ = false;
    startTransition = true;
    fadeCap = transitionFadeLimit;
}

void SteeringButton::update() {
    // Dimming uses the group's alpha, leaving the image's alpha to the dip.
    if (CanvasGroup* group = dimming.get()) group->alpha = usable() ? 1.f : unusableAlpha;
    Image* image = buttonImage.get();
    if (!startTransition || !image) return;
    image->color.a = moveTowards(image->color.a, fadeCap, transitionSpeed * Time::deltaTime());
    if (!approximately(image->color.a, fadeCap)) return;
    // The count is 1 at the bottom and 2 back at the top; from alpha 1, the defaults take about
    // 0.25 s each way.
    if (++fadeCount > 1) {
        fadeCount = 0;
        startTransition = false; // dipped and back
    } else {
        fadeCap = imageOriginalAlpha;
    }
}

} // namespace game
