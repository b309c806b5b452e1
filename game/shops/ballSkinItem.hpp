#pragma once
// One item of the ball skin shop: follows the saved state every frame (owned or locked, chosen
// or not), pulses its marker while its skin is the chosen one, chooses an owned skin on a tap
// and opens the purchase dialog for a locked one.

#include "game/prelude.hpp"
#include "game/shops/shopItemStatus.hpp"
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
    int skin_ID = 0;
    int Cost = 0;
    Ref<GameObject> Status_TextView;
    Ref<GameObject> Cost_GameObject;
    Ref<Text> Status_Text;
    ShopItemStatusTexts statusTexts; // what Status_Text reads: in use, select
    Ref<Image> Marker;
    std::vector<Color> highlightColors; // [0] bright end of the pulse, [1] resting colour
    float highlightTransitionSpeed = 4.f;
    Ref<BallSkinShop> skinShop_manager;
    Ref<BallSkinShowcase> ballShowcaser;

    void start() override;
    void update() override;

    void OnSelectButton_click();
    void refreshUnlockedStatus();
    void showSkinPurchasedAnimation();

    bool unlockedStatus() const { return UnlockedStatus; }
    bool inFocus() const { return InFocus; }

  private:
    bool UnlockedStatus = false;
    bool InFocus = false;
    bool justPurchased = false;
    Sprite skinSprite;
    Ref<Transform> markerTransform;
    glm::vec3 markerScaledownAnim_dest{0.f};
    int colorTransitNum = 0;
};

} // namespace game
