/*
 * Keeps one world-type button in step with the saved state. Each update compares the saved current
 * number with Worldtype_ID, rewrites the caption and sets the marker's colour. A tap on a locked
 * item passes its button, number and cost to the shop manager; a tap on an unlocked one saves the
 * number, which later updates read back. UnlockedStatus is a cached copy, so refreshUnlockedStatus
 * must run again after a purchase, as the manager does.
 */
#include "game/shops/Worldtype_item_property.hpp"

#include "game/flow/savedState.hpp"
#include "game/shops/Worldtype_item_shop_manager.hpp"
#include "game/shops/shopItemMarker.hpp"

namespace game {

void Worldtype_item_property::start() {
    if (Image* marker = Marker.get()) markerTransform = Ref<Transform>(marker->transform());
    markerScaledownAnim_dest = glm::vec3(1.f);
    refreshUnlockedStatus();
}

void Worldtype_item_property::update() {
    InFocus = Store::active().getInt(keys::Current_Worldtype) == Worldtype_ID;
    if (Text* status = Status_Text.get()) status->text = statusTexts.caption(InFocus);
    Image* marker = Marker.get();
    if (!InFocus && marker && highlightColors.size() >= 2) marker->color = highlightColors[1];
    if (InFocus && marker) pulseMarker(*marker, highlightColors, highlightTransitionSpeed, colorTransitNum);
    if (justPurchased) {
        // The flag keeps the shrink running over several frames; with no marker nothing could end
        // it, so it is cleared here.
        if (Transform* rect = markerTransform.get())
            shrinkMarker(*rect, markerScaledownAnim_dest, justPurchased);
        else
            justPurchased = false;
    }
}

void Worldtype_item_property::OnSelectButton_click() {
    if (!UnlockedStatus) {
        if (Worldtype_item_shop_manager* shop = WorldtypeShop_manager.get())
            shop->ActivateWorldtypePurchaseDialogBox(gameObject(), Worldtype_ID, Cost);
        return;
    }
    // Tapping the item already in use neither saves again nor replays the pop.
    if (Store::active().getInt(keys::Current_Worldtype) == Worldtype_ID) return;
    Store::active().setInt(keys::Current_Worldtype, Worldtype_ID);
    showWorldPurchasedAnimation();
}

void Worldtype_item_property::refreshUnlockedStatus() {
    UnlockedStatus = Worldtype_item_shop_manager::WorldtypeIsUnlocked(Worldtype_ID);
    if (!UnlockedStatus) return;
    if (GameObject* cost = Cost_GameObject.get()) cost->setActive(false);
    if (GameObject* status = Status_TextView.get()) status->setActive(true);
}

void Worldtype_item_property::showWorldPurchasedAnimation() {
    if (Transform* rect = markerTransform.get()) rect->setLocalScale(glm::vec3(markerPopScale));
    justPurchased = true;
}

} // namespace game
