/*
 * Sells a world type in two steps that share the in-focus fields: opening the dialog stores the
 * item's id, price and button, and the buy click works from those stored values. The dialog must
 * therefore be opened for an item before purchaseWorldTypeClicked runs.
 */
#include "game/shops/worldTypeShop.hpp"

#include "game/saves/indexList.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/numberForms.hpp"
#include "game/shops/shopPurchase.hpp"
#include "game/shops/worldTypeItem.hpp"
#include "game/wallet/wallet.hpp"

namespace game {

// Reads the saved list anew on each call and needs no shop instance, so an item can ask at its own
// start.
bool WorldTypeShop::worldTypeIsUnlocked(int WorldtypeID) {
    return indexListContains(Store::active().getString(keys::unlockedWorldTypeIds), WorldtypeID);
}

void WorldTypeShop::activateWorldTypePurchaseDialog(GameObject& worldtypeButtonObject, int worldtypeID,
                                                    int cost) {
    worldTypeInFocus = worldtypeID;
    costOfWorldInFocus = cost;
    worldTypeButtonInFocus = Ref<GameObject>(worldtypeButtonObject);
    if (Text* price = costLabelObject.get()) price->text = addComma(cost);
    showShortOfCoinsNote(shortOfCoinsNote.get(), wallet.get(), cost);
    openPurchaseDialog(worldTypePurchaseDialog.get());
}

void WorldTypeShop::purchaseWorldTypeClicked() {
    const ShopPurchase purchase{keys::unlockedWorldTypeIds, keys::currentWorldType, worldTypeInFocus,
                                costOfWorldInFocus};
    const PurchaseOutcome outcome =
        buyItem(purchase, wallet.get(), worldTypePurchaseDialog.get(), transform());
    // On these two outcomes the button keeps its locked look.
    if (outcome == PurchaseOutcome::shortOfCoins || outcome == PurchaseOutcome::notSaved) return;
    if (GameObject* button = worldTypeButtonInFocus.get())
        if (auto* item = button->getComponent<WorldTypeItem>()) {
            // Re-reads the saved list of owned ids, so it has to come after buyItem.
            item->refreshUnlockedStatus();
            item->showWorldPurchasedAnimation();
        }
}

void WorldTypeShop::cancelWorldTypePurchase() {
    if (GameObject* dialog = worldTypePurchaseDialog.get()) dialog->setActive(false);
}

std::string WorldTypeShop::addComma(int amount) {
    return thousandsForm(amount);
}

} // namespace game
