#pragma once
// A home window's opening and closing, on the window's background graphic, in two stages.
// Opening: the first layer (the screen shade) fades in; then the content shows and the other
// layers (the card, its title band, any more) grow from a little smaller and fade in with it.
// Closing: the content goes at once, the card shrinks and fades, then the shade fades, and the
// window is hidden: this is the only code that hides a home window, so it always closes animated.
// A closing window takes no touches. A close while the shade still fades in turns it back from
// where it is.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/image.hpp"

#include <vector>

namespace game {

class WindowFill : public Component {
  public:
    Ref<Image> graphic1;                 // the screen shade: fades
    Ref<Image> graphic2;                 // the card: grows and fades with the content
    Ref<Image> graphic3;                 // optional: the title band, as the card
    RefList<Image> extraGraphicsSprites; // more layers of the card
    float speed = 4.f;                   // of the animation's 0..1 per second
    float openingScale = 0.9f;           // the card's size when it starts to open, of its rest size

    void awake() override;
    void update() override;

    void closeWindowGraphic();

    bool isReading() const { return isReading_; }
    bool movingIn() const { return movingIn_; }
    // 0 closed .. 1 open: the shade's stage is the first half, the card's the second.
    float progress() const { return (shadeProgress_ + cardProgress_) / 2.f; }

  private:
    struct Part {
        Ref<Transform> rect;
        Ref<Graphic> graphic; // none for the content panel (its canvas group fades it)
        glm::vec2 restPosition{0.f};
        glm::vec3 restScale{1.f};
        float restAlpha = 1.f;
        bool restRaycast = false;
    };
    void rememberRestLooks();
    void remember(Transform& rect, Graphic* graphic);
    void show();

    bool remembered_ = false;
    bool isReading_ = false;
    bool movingIn_ = false;
    float shadeProgress_ = 0.f;
    float cardProgress_ = 0.f;
    Ref<GameObject> parentInnerPanel;
    Ref<CanvasGroup> panelGroup_;
    Ref<Image> shade_;
    float shadeAlpha_ = 1.f;
    std::vector<Part> parts_;

    HOPLINE_FIELDS(graphic1, graphic2, graphic3, extraGraphicsSprites, speed, openingScale, remembered_,
                   isReading_, movingIn_, shadeProgress_, cardProgress_, parentInnerPanel, panelGroup_,
                   shade_, shadeAlpha_, parts_)
};

} // namespace game
