/*
 * Keeps one shop item in step with the saved world choice: update re-reads the store each frame,
 * so choosing one item takes the focus from another without a message between them. A tap hands a
 * locked item to WorldTypeShop's dialog or saves an owned one as the choice; after a purchase the
 * shop calls back to refresh the item and start its pop.
 */
#include "game/shops/worldTypeItem.hpp"

#include "game/saves/savedState.hpp"
#include "game/shops/shopItemMarker.hpp"
#include "game/shops/worldTypeShop.hpp"

namespace game {

void WorldTypeItem::start() {
    if (Image* image = marker.get()) markerTransform = Ref<Transform>(image->transform());
    markerScaleDownTarget = glm::vec3(1.f);
    refreshUnlockedStatus();
}

void WorldTypeItem::update() {
    inFocus_ = Store::active().getInt(keys::currentWorldType) == worldTypeId;
    if (Text* status = statusText.get()) status->text = statusTexts.caption(inFocus_);
    Image* markerImage = marker.get();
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

void WorldTypeItem::onSelectButtonClick() {
    if (!unlockedStatus_) {
        if (WorldTypeShop* shop = worldTypeShop.get())
            shop->activateWorldTypePurchaseDialog(gameObject(), worldTypeId, cost);
        return;
    }
    // A tap on the world already chosen neither writes the save nor replays the pop.
    if (Store::active().getInt(keys::currentWorldType) == worldTypeId) return;
    Store::active().setInt(keys::currentWorldType, worldTypeId);
    showWorldPurchasedAnimation();
}

void WorldTypeItem::refreshUnlockedStatus() {
    unlockedStatus_ = WorldTypeShop::worldTypeIsUnlocked(worldTypeId);
    // A locked item keeps the active states it already has; this method only ever switches to the
    // owned look.
    if (!unlockedStatus_) return;
    if (GameObject* cost = costObject.get()) cost->setActive(false);
    if (GameObject* status = statusTextView.get()) status->setActive(true);
}

// Jumps the marker to markerPopScale; justPurchased then makes update call shrinkMarker towards
// scale 1.
void WorldTypeItem::showWorldPurchasedAnimation() {
    if (Transform* rect = markerTransform.get()) rect->setLocalScale(glm::vec3(markerPopScale));
    justPurchased = true;
}

} // namespace game
