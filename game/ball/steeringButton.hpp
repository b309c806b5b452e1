#pragma once
// An on-screen steering button: steers at the press (not at the release, so a held thumb never
// steers twice), grows while held, and dips its image's alpha after every press and release.
// While the ball takes no steering (a power-up, the resume countdown) it is dimmed and takes no
// press, so it never looks as if it answered.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/image.hpp"

namespace game {

class BallBounceController;

class SteeringButton : public Component {
  public:
    float scaleFactor = 1.12f;
    Ref<Transform> buttonTransform;
    glm::vec3 initialScale{1.f};
    float transitionSpeed = 3.f;
    float transitionFadeLimit = 0.25f;
    Ref<Image> buttonImage;
    float imageOriginalAlpha = 1.f;
    bool startTransition = false;
    float fadeCap = 0.f;
    Event<> onButtonPressedDown;
    Ref<BallBounceController> steeredBall; // none: always usable
    Ref<CanvasGroup> dimming;
    float unusableAlpha = 0.35f;
    int fadeCount = 0;

    bool pressed() const { return pressed_; }

    void awake() override;
    void update() override;
    void onPointerDown(const PointerEvent& event) override;
    void onPointerUp(const PointerEvent& event) override;

  private:
    void setAlpha(float alpha);
    bool usable() const;
    bool pressed_ = false;

    HOPLINE_FIELDS(scaleFactor, buttonTransform, initialScale, transitionSpeed, transitionFadeLimit,
                   buttonImage, imageOriginalAlpha, startTransition, fadeCap, onButtonPressedDown,
                   steeredBall, dimming, unusableAlpha, fadeCount, pressed_)
};

} // namespace game
