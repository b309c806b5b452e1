#include "game/windows/buttonBreath.hpp"

namespace game {

void ButtonBreath::awake() {
    objectImage = Ref<Image>(getComponent<Image>());
}

void ButtonBreath::start() {
    if (const Image* image = objectImage.get()) imageColour = image->color;
    initialAlpha = currentAlpha = imageColour.a;
    targetAlpha = lowestFade;
}

void ButtonBreath::update() {
    Image* image = objectImage.get();
    if (!image) return;
    // The colour shown is the alpha of the step before: the image lags the computed value by
    // one frame, which is invisible and keeps the pulse's turning points on screen.
    image->color = Color(imageColour.r, imageColour.g, imageColour.b, currentAlpha);
    currentAlpha = moveTowards(currentAlpha, targetAlpha, fadeSpeed * Time::deltaTime());
    if (currentAlpha != targetAlpha) return;
    targetAlpha = phase == 0 ? initialAlpha : lowestFade;
    phase = 1 - phase;
}

} // namespace game
