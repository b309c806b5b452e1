#pragma once
// Makes an image flicker in bursts: a few fades down to lowestFade and back, then a rest at the
// image's own alpha for flickerInterval seconds, then another burst of a random length.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/image.hpp"

namespace game {

class ImageFlicker : public Component {
  public:
    float lowestFade = 0.2f;
    float fadeSpeed = 4.f; // alpha per second
    int minimumFlickerCount = 1;
    int maximumFlickerCount = 1;
    float flickerInterval = 0.4f;
    Ref<Image> objectImage; // the object's own image, set in the scene
    Color imageColour{1.f};
    float initialAlpha = 1.f;
    float targetAlpha = 0.f;
    float currentAlpha = 1.f;
    int currentFlickerCount = 0;
    float flickerWaitTime = 0.f;
    int phase = 0; // 0: fading down, 1: fading back up
    bool waitingActive = false;

    void start() override;
    void update() override;

  private:
    int rollFlickerCount() const;

    HOPLINE_FIELDS(lowestFade, fadeSpeed, minimumFlickerCount, maximumFlickerCount, flickerInterval,
                   objectImage, imageColour, initialAlpha, targetAlpha, currentAlpha, currentFlickerCount,
                   flickerWaitTime, phase, waitingActive)
};

} // namespace game
