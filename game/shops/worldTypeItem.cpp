#include "game/shops/worldTypeItem.hpp"

#include "game/saves/savedState.hpp"
#include "game/shops/shopItemMarker.hpp"
#include "game/shops/worldTypeShop.hpp"

namespace game {

void WorldTypeItem::start() {
    if (Image* marker = Marker.get()) markerTransform = Ref<Transform>(marker->transform());
    markerScaledownAnim_dest = glm::vec3(1.f);
    refreshUnlockedStatus();
}

void WorldTypeItem::update() {
    InFocus = Store::active().getInt(keys::Current_Worldtype) == Worldtype_ID;
    if (Text* status = Status_Text.get()) status->text = statusTexts.caption(InFocus);
    Image* marker = Marker.get();
    if (!InFocus && marker && highlightColors.size() >= 2) marker->color = highlightColors[1];
    if (InFocus && marker) pulseMarker(*marker, highlightColors, highlightTransitionSpeed, colorTransitNum);
    if (justPurchased) {
        if (Transform* rect = markerTransform.get())
            shrinkMarker(*rect, markerScaledownAnim_dest, justPurchased);
        else
            justPurchased = false;
    }
}

void WorldTypeItem::OnSelectButton_click() {
    if (!UnlockedStatus) {
        if (WorldTypeShop* shop = WorldtypeShop_manager.get())
            shop->ActivateWorldtypePurchaseDialogBox(gameObject(), Worldtype_ID, Cost);
        return;
    }
    if (Store::active().getInt(keys::Current_Worldtype) == Worldtype_ID) return;
    Store::active().setInt(keys::Current_Worldtype, Worldtype_ID);
    showWorldPurchasedAnimation();
}

void WorldTypeItem::refreshUnlockedStatus() {
    UnlockedStatus = WorldTypeShop::WorldtypeIsUnlocked(Worldtype_ID);
    if (!UnlockedStatus) return;
    if (GameObject* cost = Cost_GameObject.get()) cost->setActive(false);
    if (GameObject* status = Status_TextView.get()) status->setActive(true);
}

void WorldTypeItem::showWorldPurchasedAnimation() {
    if (Transform* rect = markerTransform.get()) rect->setLocalScale(glm::vec3(markerPopScale));
    justPurchased = true;
}

} // namespace game
