#pragma once
// One item of a shop (a ball skin, a world type): follows the saved state every frame (owned or
// locked, chosen or not), pulses its marker while it is the chosen one, chooses itself on a tap
// when owned and opens its shop's purchase dialog when locked.

#include "game/prelude.hpp"
#include "game/shops/shop.hpp"
#include "game/shops/shopItemStatusTexts.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace game {

class Shop;

class ShopItem : public PurchasableItem {
  public:
    int itemId = 0; // the item's number in its catalogue table
    int cost = 0;
    Ref<GameObject> statusTextView;
    Ref<GameObject> costObject;
    Ref<Text> statusText;
    ShopItemStatusTexts statusTexts; // what statusText reads: in use, select
    Ref<Image> marker;
    Ref<Text> nameLabel;  // the item's name as shown (translated), which the dialog repeats
    Ref<Text> priceLabel; // dimmed to priceShortColor while the player cannot afford the item
    Color priceColor{1.f};
    Color priceShortColor{1.f};
    std::vector<Color> highlightColors; // [0] bright end of the pulse, [1] resting colour
    float highlightTransitionSpeed = 4.f;
    Ref<Shop> shop;

    void start() override;
    void update() override;

    void onSelectButtonClick();
    void refreshUnlockedStatus() override;
    void showPurchasedAnimation() override;

    bool unlockedStatus() const { return unlockedStatus_; }
    bool inFocus() const { return inFocus_; }

  private:
    bool unlockedStatus_ = false;
    bool inFocus_ = false;
    bool justPurchased_ = false;
    Ref<Transform> markerTransform_;
    glm::vec3 markerScaleDownTarget_{0.f};
    int colorTransitNum_ = 0;

    HOPLINE_FIELDS(itemId, cost, statusTextView, costObject, statusText, statusTexts, marker, nameLabel,
                   priceLabel, priceColor, priceShortColor, highlightColors, highlightTransitionSpeed, shop,
                   unlockedStatus_, inFocus_, justPurchased_, markerTransform_, markerScaleDownTarget_,
                   colorTransitNum_)
};

} // namespace game
