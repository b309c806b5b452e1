/*
 * Sells ball skins through one dialog shared by the items. An item's tap stores its number, cost
 * and button here and fills in the dialog; the buy click hands those stored values to buyItem.
 * After a successful purchase the button re-reads its ownership and pops its marker, and the
 * showcase switches to the new skin.
 */
#include "game/shops/ballSkinShop.hpp"

#include "game/audio/windowSounds.hpp"
#include "game/saves/indexList.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/numberForms.hpp"
#include "game/shops/ballSkinItem.hpp"
#include "game/shops/ballSkinShowcase.hpp"
#include "game/shops/shopPurchase.hpp"
#include "game/wallet/wallet.hpp"
#include "game/windows/windowFill.hpp"

namespace game {

bool BallSkinShop::ballSkinIsUnlocked(int skinID) {
    return indexListContains(Store::active().getString(keys::unlockedBallSkinIds), skinID);
}

void BallSkinShop::activateSkinPurchaseDialog(GameObject& skinButtonObject, const Sprite& skinSprite,
                                              int skinID, int cost) {
    // These three fields are what the buy click works from, so the price charged is the one passed
    // in here, even if the item's cost changes while the dialog is open.
    skinInFocus = skinID;
    costOfSkinInFocus = cost;
    skinButtonInFocus = Ref<GameObject>(skinButtonObject);
    if (Text* price = costLabelObject.get()) price->text = addComma(cost);
    if (Image* icon = ballSkinInFocusIcon.get()) {
        icon->sprite = skinSprite;
        // The item's icon colour travels with its sprite, so the dialog shows the same ball.
        if (const Transform* art = skinButtonObject.transform().find("skin_Image"))
            if (const Image* itemIcon = art->gameObject().getComponent<Image>())
                icon->color = itemIcon->color;
    }
    showShortOfCoinsNote(shortOfCoinsNote.get(), wallet.get(), cost);
    openPurchaseDialog(ballSkinPurchaseDialog.get());
}

void BallSkinShop::purchaseSkinClicked() {
    const ShopPurchase purchase{keys::unlockedBallSkinIds, keys::currentBallSkin, skinInFocus,
                                costOfSkinInFocus};
    const PurchaseOutcome outcome =
        buyItem(purchase, wallet.get(), ballSkinPurchaseDialog.get(), transform());
    // An alreadyOwned outcome goes on like a purchase, since buyItem has made the skin the chosen
    // one: the button and the showcase must follow.
    if (outcome == PurchaseOutcome::shortOfCoins || outcome == PurchaseOutcome::notSaved) return;
    if (GameObject* button = skinButtonInFocus.get())
        if (auto* item = button->getComponent<BallSkinItem>()) {
            item->refreshUnlockedStatus();
            item->showSkinPurchasedAnimation();
        }
    // Kept outside the button test, so the model changes even when the button no longer exists.
    if (BallSkinShowcase* showcase = ballSkinShowcase.get()) showcase->showcaseBallSkin(skinInFocus);
}

void BallSkinShop::cancelSkinPurchase() {
    if (GameObject* dialog = ballSkinPurchaseDialog.get()) dialog->setActive(false);
}

std::string BallSkinShop::addComma(int amount) {
    return thousandsForm(amount);
}

} // namespace game
