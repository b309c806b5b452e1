#pragma once
// One item of the ball skin shop: follows the saved state every frame (owned or locked, chosen
// or not), pulses its marker while its skin is the chosen one, chooses an owned skin on a tap
// and opens the purchase dialog for a locked one.

#include "game/prelude.hpp"
#include "game/shops/shopItemStatusTexts.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace game {

class BallSkinShop;
class BallSkinShowcase;

class BallSkinItem : public Component {
  public:
    int skinId = 0;
    int cost = 0;
    Ref<GameObject> statusTextView;
    Ref<GameObject> costObject;
    Ref<Text> statusText;
    ShopItemStatusTexts statusTexts; // what statusText reads: in use, select
    Ref<Image> marker;
    std::vector<Color> highlightColors; // [0] bright end of the pulse, [1] resting colour
    float highlightTransitionSpeed = 4.f;
    Ref<BallSkinShop> ballSkinShop;
    Ref<BallSkinShowcase> ballSkinShowcase;

    void start() override;
    void update() override;

    void onSelectButtonClick();
    void refreshUnlockedStatus();
    void showSkinPurchasedAnimation();

    bool unlockedStatus() const { return unlockedStatus_; }
    bool inFocus() const { return inFocus_; }

  private:
    bool unlockedStatus_ = false;
    bool inFocus_ = false;
    bool justPurchased = false;
    Sprite skinSprite;
    Ref<Transform> markerTransform;
    glm::vec3 markerScaleDownTarget{0.f};
    int colorTransitNum = 0;
};

} // namespace game
