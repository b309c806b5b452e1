/*
 * Drives one ball skin's button from the saved choice and the owned list. Updates poll the choice
 * for the caption and the marker, while ownership is read only at start and on
 * refreshUnlockedStatus. A tap either asks the shop to open its dialog or saves the skin and shows
 * its model.
 */
#include "game/shops/ballSkinItem.hpp"

#include "game/saves/savedState.hpp"
#include "game/shops/ballSkinShop.hpp"
#include "game/shops/ballSkinShowcase.hpp"
#include "game/shops/shopItemMarker.hpp"

namespace game {

void BallSkinItem::start() {
    // The picture is taken once, from the child named "skin_Image"; without that child or its
    // Image, skinSprite keeps its default and the dialog receives that.
    if (const Transform* art = transform().find("skin_Image"))
        if (const Image* image = art->gameObject().getComponent<Image>()) skinSprite = image->sprite;
    if (Image* image = marker.get()) markerTransform = Ref<Transform>(image->transform());
    // The field starts at zero, so without this line the pop would shrink the marker to nothing.
    markerScaleDownTarget = glm::vec3(1.f);
    refreshUnlockedStatus();
}

void BallSkinItem::update() {
    inFocus_ = Store::active().getInt(keys::currentBallSkin) == skinId;
    if (Text* status = statusText.get()) status->text = statusTexts.caption(inFocus_);
    Image* markerImage = marker.get();
    // Losing focus resets the colour but not colorTransitNum, so a later pulse resumes in the
    // direction it had.
    if (!inFocus_ && markerImage && highlightColors.size() >= 2) markerImage->color = highlightColors[1];
    if (inFocus_ && markerImage)
        pulseMarker(*markerImage, highlightColors, highlightTransitionSpeed, colorTransitNum);
    if (justPurchased) {
        if (Transform* rect = markerTransform.get())
            shrinkMarker(*rect, markerScaleDownTarget, justPurchased);
        else
            justPurchased = false;
    }
}

void BallSkinItem::onSelectButtonClick() {
    if (!unlockedStatus_) {
        if (BallSkinShop* shop = ballSkinShop.get())
            shop->activateSkinPurchaseDialog(gameObject(), skinSprite, skinId, cost);
        return;
    }
    if (Store::active().getInt(keys::currentBallSkin) != skinId) {
        Store::active().setInt(keys::currentBallSkin, skinId);
        showSkinPurchasedAnimation();
    }
    // Runs even for the skin already in use, which is neither saved again nor popped.
    if (BallSkinShowcase* showcase = ballSkinShowcase.get()) showcase->showcaseBallSkin(skinId);
}

void BallSkinItem::refreshUnlockedStatus() {
    unlockedStatus_ = BallSkinShop::ballSkinIsUnlocked(skinId);
    if (!unlockedStatus_) return;
    if (GameObject* cost = costObject.get()) cost->setActive(false);
    if (GameObject* status = statusTextView.get()) status->setActive(true);
}

void BallSkinItem::showSkinPurchasedAnimation() {
    if (Transform* rect = markerTransform.get()) rect->setLocalScale(glm::vec3(markerPopScale));
    justPurchased = true;
}

} // namespace game
