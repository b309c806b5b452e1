/*
 * Drives one item's button from its shop's state. The chosen item and the affordable price are
 * polled every frame, while ownership is cached in unlockedStatus_, which changes only through
 * refreshUnlockedStatus, at start and after a purchase. A tap goes by that cached value.
 */
#include "game/shops/shopItem.hpp"

#include "game/shops/shop.hpp"
#include "game/shops/shopItemMarker.hpp"

namespace game {

void ShopItem::start() {
    if (Image* image = marker.get()) markerTransform_ = Ref<Transform>(image->transform());
    // Replaces the field's zero default, which would shrink the marker away to nothing.
    markerScaleDownTarget_ = glm::vec3(1.f);
    refreshUnlockedStatus();
}

void ShopItem::update() {
    const Shop* owner = shop.get();
    inFocus_ = owner && owner->chosenItem() == itemId;
    if (Text* status = statusText.get()) status->text = statusTexts.caption(inFocus_);
    if (Text* price = priceLabel.get())
        price->color = owner && owner->canAfford(cost) ? priceColor : priceShortColor;
    Image* markerImage = marker.get();
    if (!inFocus_ && markerImage && highlightColors.size() >= 2) markerImage->color = highlightColors[1];
    if (inFocus_ && markerImage)
        pulseMarker(*markerImage, highlightColors, highlightTransitionSpeed, colorTransitNum_);
    if (justPurchased_) {
        // Without a marker there is nothing to shrink, so the flag is dropped at once.
        if (Transform* rect = markerTransform_.get())
            shrinkMarker(*rect, markerScaleDownTarget_, justPurchased_);
        else
            justPurchased_ = false;
    }
}

void ShopItem::onSelectButtonClick() {
    Shop* owner = shop.get();
    if (!owner) return;
    if (!unlockedStatus_) {
        owner->openPurchaseDialog(*this, itemId, cost, nameLabel.get());
        return;
    }
    // Tapping the item already chosen skips the save and the pop, but listeners are still told
    // below.
    if (owner->chosenItem() != itemId) {
        owner->choose(itemId);
        showPurchasedAnimation();
    }
    owner->onItemChosen.invoke(itemId);
}

void ShopItem::refreshUnlockedStatus() {
    const Shop* owner = shop.get();
    unlockedStatus_ = owner && owner->owns(itemId);
    // The switch goes one way: a locked item keeps the price and status objects as the scene set
    // them.
    if (!unlockedStatus_) return;
    if (GameObject* price = costObject.get()) price->setActive(false);
    if (GameObject* status = statusTextView.get()) status->setActive(true);
}

void ShopItem::showPurchasedAnimation() {
    if (Transform* rect = markerTransform_.get()) rect->setLocalScale(glm::vec3(markerPopScale));
    justPurchased_ = true;
}

} // namespace game
