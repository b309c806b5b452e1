/*
 * Animates an alert coming in or going out: the text bounces between two heights while an extra
 * graphic changes scale and blinks. The rest position, scale and alpha recorded in awake are the
 * base of every flash, so awake must run before the first one. update then advances the three
 * motions independently. A flash out ends by deactivating the object, and flashIn doesn't activate
 * it again, so that is left to the caller.
 */
#include "game/score/alertBox.hpp"

#include <cmath>

namespace game {
namespace {

constexpr float textSpeed = 1000.f;  // canvas units per second
constexpr float scaleSpeed = 5.f;    // scale units per second
constexpr float blinkUpSpeed = 7.f;  // alpha per second, second leg
constexpr float blinkOffSpeed = 4.f; // alpha per second, last leg

} // namespace

void AlertBox::awake() {
    if (GameObject* text = textGraphicTransform.get())
        textInitialRectPosition = text->transform().anchoredPosition;
    if (GameObject* flash = flashExtraTransform.get())
        extraGraphicInitialScale = flash->transform().localScale();
    if (Image* image = flashExtraImage.get()) extraGraphicInitialAlpha = image->color.a;
}

void AlertBox::setFlashAlpha(float alpha) {
    if (Image* image = flashExtraImage.get()) image->color.a = alpha;
}

void AlertBox::flashIn() {
    if (GameObject* text = textGraphicTransform.get())
        text->transform().anchoredPosition = textInitialRectPosition;
    beginFlash(true);
}

// The text isn't put back to rest first: its first leg starts from wherever it stands.
void AlertBox::flashOut() {
    beginFlash(false);
}

void AlertBox::beginFlash(bool in) {
    if (GameObject* flash = flashExtraTransform.get())
        flash->transform().setLocalScale(extraGraphicInitialScale);
    setFlashAlpha(extraGraphicInitialAlpha);
    // Every flash bounces between the text's rest place and one leg below it, wherever an earlier
    // flash left off: the legs never add up and carry the text out of its pill.
    textPositionChangeRange = -std::abs(textPositionChangeRange);
    textTargetRectPosition = textInitialRectPosition + glm::vec2(0.f, textPositionChangeRange);
    textMovementCount = 0;
    flashingIn = in;
    // The change is the same on each axis and happens once; the graphic then holds that scale
    // until the next flash.
    extraGraphicTargetScale = extraGraphicInitialScale + glm::vec3(scaleChangeRange);
    currentAlpha = extraGraphicInitialAlpha;
    targetAlpha = 0.f;
    alphaChangeCount = 0;
    alphaChangeSpeed = 5.f;
}

void AlertBox::update() {
    const float dt = Time::deltaTime();
    if (textMovementCount != targetTextMovementCount)
        if (GameObject* text = textGraphicTransform.get()) {
            Transform& rect = text->transform();
            rect.anchoredPosition =
                moveTowards(rect.anchoredPosition, textTargetRectPosition, textSpeed * dt);
            if (approximately(rect.anchoredPosition, textTargetRectPosition)) {
                // Arrival flips the step, so the next leg runs the other way: with -30 the target
                // goes from 30 below rest back to rest, then down again. One update finishes at
                // most one leg, however long the frame.
                textPositionChangeRange = -textPositionChangeRange;
                textTargetRectPosition += glm::vec2(0.f, textPositionChangeRange);
                ++textMovementCount;
                // Only the last leg of a flash out hides the alert, so the number of legs sets how
                // long it stays visible.
                if (textMovementCount == targetTextMovementCount && !flashingIn)
                    gameObject().setActive(false);
            }
        }
    if (GameObject* flash = flashExtraTransform.get()) {
        Transform& rect = flash->transform();
        if (!approximately(rect.localScale(), extraGraphicTargetScale))
            rect.setLocalScale(moveTowards(rect.localScale(), extraGraphicTargetScale, scaleSpeed * dt));
    }
    if (alphaChangeCount != targetAlphaChangeCount) {
        currentAlpha = moveTowards(currentAlpha, targetAlpha, alphaChangeSpeed * dt);
        setFlashAlpha(currentAlpha);
        if (approximately(currentAlpha, targetAlpha)) {
            // The first arrival, at alpha 0, sends the graphic up to 1, which takes about 0.14 s;
            // later arrivals aim at 0, a fade of 0.25 s from full. Each arrival counts, and the
            // blink stops at targetAlphaChangeCount.
            if (alphaChangeCount++ == 0) {
                targetAlpha = 1.f;
                alphaChangeSpeed = blinkUpSpeed;
            } else {
                targetAlpha = 0.f;
                alphaChangeSpeed = blinkOffSpeed;
            }
        }
    }
}

} // namespace game
