/*
 * Reads and writes one shop's owned and chosen items in the saved state and runs its purchase
 * dialog. openPurchaseDialog stores the item, its cost and its button, and purchaseClicked buys
 * from those stored values, so the dialog has to be opened first. After a purchase the button is
 * refreshed, then onItemChosen is raised.
 */
#include "game/shops/shop.hpp"

#include "game/audio/playerComfort.hpp"
#include "game/saves/indexList.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/numberForms.hpp"
#include "game/shops/shopPurchase.hpp"
#include "game/wallet/wallet.hpp"
#include "platform/store/store.hpp"

namespace game {

bool Shop::owns(int itemId) const {
    return indexListContains(savedState().indexList(ownedListKey), itemId);
}

bool Shop::canAfford(int cost) const {
    const Wallet* purse = wallet.get();
    return purse && purse->iCoinsCount >= cost;
}

int Shop::chosenItem() const {
    return savedState().chosen(chosenKey);
}

// Neither tests ownership nor raises onItemChosen; ShopItem does both around this call.
void Shop::choose(int itemId) {
    savedState().setChosen(chosenKey, itemId);
}

void Shop::openPurchaseDialog(PurchasableItem& button, int itemId, int cost, const Text* nameLabel) {
    itemInFocus_ = itemId;
    costOfItemInFocus_ = cost;
    itemButtonInFocus_ = Ref<PurchasableItem>(button);
    if (Text* price = costLabelObject.get()) price->text = thousandsForm(cost);
    // Exactly one picture stays on; an itemId past the end of the list hides them all.
    for (size_t id = 0; id < dialogPictures.size(); ++id)
        if (GameObject* picture = dialogPictures[id].get())
            picture->setActive(static_cast<int>(id) == itemId);
    if (Text* name = itemInFocusName.get())
        if (nameLabel) name->text = nameLabel->text; // as translated
    // Tapped short of the price, BUY still does what it always did: the shop closes.
    if (Image* buy = buyFace.get()) buy->color = canAfford(cost) ? buyColor : buyShortColor;
    showShortOfCoinsNote(shortOfCoinsNote.get(), wallet.get(), cost);
    // Clears what a failed save may have left from an earlier attempt.
    if (GameObject* note = notSavedNote.get()) note->setActive(false);
    // The qualifier is needed: inside this method the member of the same name hides the free
    // function.
    game::openPurchaseDialog(purchaseDialog.get());
}

void Shop::purchaseClicked() {
    const ShopPurchase purchase{ownedListKey, chosenKey, itemInFocus_, costOfItemInFocus_};
    const PurchaseOutcome outcome = buyItem(purchase, wallet.get(), purchaseDialog.get(), transform());
    if (outcome == PurchaseOutcome::notSaved) {
        // The dialog stays up saying so, with BUY there to try again.
        if (GameObject* note = shortOfCoinsNote.get()) note->setActive(false);
        if (GameObject* note = notSavedNote.get()) note->setActive(true);
        return;
    }
    // buyItem has already started closing the shop window. Both bought and alreadyOwned go on, so
    // a stale dialog still brings its button up to date.
    if (outcome == PurchaseOutcome::shortOfCoins) return;
    PlayerComfort::feel(HapticPattern::purchase);
    if (PurchasableItem* item = itemButtonInFocus_.get()) {
        item->refreshUnlockedStatus();
        item->showPurchasedAnimation();
    }
    onItemChosen.invoke(itemInFocus_);
}

void Shop::cancelPurchase() {
    if (GameObject* dialog = purchaseDialog.get()) dialog->setActive(false);
}

} // namespace game
