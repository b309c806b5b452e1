#pragma once
// Animates the run's alert box (the distraction board): on every flash the text bounces through
// four legs (down from its rest place and back, twice) while the flash graphic behind it swells and
// blinks; after a flash-out's last leg the box hides itself. The scene sets the leg and the text's
// rest place so the text never leaves its pill.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/image.hpp"

namespace game {

class AlertBox : public Component {
  public:
    Ref<GameObject> textGraphicTransform;
    Ref<GameObject> flashExtraTransform;
    Ref<Image> flashExtraImage;
    glm::vec2 textInitialRectPosition{0.f};
    glm::vec2 textTargetRectPosition{0.f};
    float textPositionChangeRange = 60.f;
    int targetTextMovementCount = 4;
    glm::vec3 extraGraphicInitialScale{0.f};
    float scaleChangeRange = 0.35f;
    glm::vec3 extraGraphicTargetScale{0.f};
    float extraGraphicInitialAlpha = 0.f;
    int targetAlphaChangeCount = 3;
    int textMovementCount = 0;
    bool flashingIn = false;
    float currentAlpha = 0.f;
    float targetAlpha = 0.f;
    int alphaChangeCount = 0;
    float alphaChangeSpeed = 5.f;

    void awake() override;
    void update() override;

    void flashIn();
    void flashOut();

  private:
    void beginFlash(bool in);
    void setFlashAlpha(float alpha);

    HOPLINE_FIELDS(textGraphicTransform, flashExtraTransform, flashExtraImage, textInitialRectPosition,
                   textTargetRectPosition, textPositionChangeRange, targetTextMovementCount,
                   extraGraphicInitialScale, scaleChangeRange, extraGraphicTargetScale,
                   extraGraphicInitialAlpha, targetAlphaChangeCount, textMovementCount, flashingIn,
                   currentAlpha, targetAlpha, alphaChangeCount, alphaChangeSpeed)
};

} // namespace game
