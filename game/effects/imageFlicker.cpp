#include "game/effects/imageFlicker.hpp"

namespace game {

int ImageFlicker::rollFlickerCount() const {
    // Both ends included.
    return Random::range(minimumFlickerCount, maximumFlickerCount + 1);
}

void ImageFlicker::start() {
    if (Image* image = objectImage.get()) imageColour = image->color;
    initialAlpha = currentAlpha = imageColour.a;
    targetAlpha = lowestFade;
    currentFlickerCount = rollFlickerCount();
    flickerWaitTime = flickerInterval;
}

void ImageFlicker::update() {
    if (waitingActive) {
        flickerWaitTime -= Time::deltaTime();
        if (flickerWaitTime <= 0.f) {
            flickerWaitTime = flickerInterval;
            currentFlickerCount = rollFlickerCount();
            waitingActive = false;
        }
        return;
    }
    currentAlpha = moveTowards(currentAlpha, targetAlpha, fadeSpeed * Time::deltaTime());
    // Shown after the step, so the rest between bursts sits exactly at the image's own alpha
    // (shown before it, the rest would hold the last step short of it).
    if (Image* image = objectImage.get())
        image->color = {imageColour.r, imageColour.g, imageColour.b, currentAlpha};
    if (currentAlpha != targetAlpha) return;
    if (phase == 0) {
        targetAlpha = initialAlpha;
        phase = 1;
    } else {
        if (--currentFlickerCount <= 0) waitingActive = true;
        targetAlpha = lowestFade;
        phase = 0;
    }
}

} // namespace game
