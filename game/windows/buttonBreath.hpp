#pragma once
// Makes a button breathe: its image's alpha swings between its own alpha and `lowestFade`.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/image.hpp"

namespace game {

class ButtonBreath : public Component {
  public:
    float lowestFade = 0.4f;
    float fadeSpeed = 1.f;
    Color imageColour{1.f};
    float initialAlpha = 1.f;
    float targetAlpha = 1.f;
    float currentAlpha = 1.f;
    Ref<Image> objectImage;
    int phase = 0;

    void awake() override;
    void start() override;
    void update() override;

    HOPLINE_FIELDS(lowestFade, fadeSpeed, imageColour, initialAlpha, targetAlpha, currentAlpha, objectImage,
                   phase)
};

} // namespace game
