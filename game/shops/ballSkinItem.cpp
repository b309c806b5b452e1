#include "game/shops/ballSkinItem.hpp"

#include "game/saves/savedState.hpp"
#include "game/shops/ballSkinShop.hpp"
#include "game/shops/ballSkinShowcase.hpp"
#include "game/shops/shopItemMarker.hpp"

namespace game {

void BallSkinItem::start() {
    if (const Transform* art = transform().find("skin_Image"))
        if (const Image* image = art->gameObject().getComponent<Image>()) skinSprite = image->sprite;
    if (Image* marker = Marker.get()) markerTransform = Ref<Transform>(marker->transform());
    markerScaledownAnim_dest = glm::vec3(1.f);
    refreshUnlockedStatus();
}

void BallSkinItem::update() {
    InFocus = Store::active().getInt(keys::CurrentBall_skin) == skin_ID;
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

void BallSkinItem::OnSelectButton_click() {
    if (!UnlockedStatus) {
        if (BallSkinShop* shop = skinShop_manager.get())
            shop->ActivateSkinPurchaseDialogBox(gameObject(), skinSprite, skin_ID, Cost);
        return;
    }
    if (Store::active().getInt(keys::CurrentBall_skin) != skin_ID) {
        Store::active().setInt(keys::CurrentBall_skin, skin_ID);
        showSkinPurchasedAnimation();
    }
    if (BallSkinShowcase* showcase = ballShowcaser.get()) showcase->showcaseBallSkin(skin_ID);
}

void BallSkinItem::refreshUnlockedStatus() {
    UnlockedStatus = BallSkinShop::BallskinIsUnlocked(skin_ID);
    if (!UnlockedStatus) return;
    if (GameObject* cost = Cost_GameObject.get()) cost->setActive(false);
    if (GameObject* status = Status_TextView.get()) status->setActive(true);
}

void BallSkinItem::showSkinPurchasedAnimation() {
    if (Transform* rect = markerTransform.get()) rect->setLocalScale(glm::vec3(markerPopScale));
    justPurchased = true;
}

} // namespace game
