#include "game/shops/shopPurchase.hpp"

#include "game/audio/windowSounds.hpp"
#include "game/saves/indexList.hpp"
#include "game/saves/savedState.hpp"
#include "game/wallet/wallet.hpp"
#include "game/windows/windowFill.hpp"
#include "game/windows/windowOpening.hpp"

namespace game {

namespace {

void closeShopWindow(Transform& shop) {
    // The search starts at the shop itself and ends at the first level with the background, even
    // if that has no WindowFill; closeHomeWindow runs either way.
    for (Transform* t = &shop; t; t = t->parent()) {
        if (Transform* background = t->find("Background_graphic")) {
            if (auto* animation = background->gameObject().getComponent<WindowFill>())
                animation->closeWindowGraphic();
            break;
        }
    }
    closeHomeWindow();
}

} // namespace

void openPurchaseDialog(GameObject* dialog) {
    if (!dialog) return;
    dialog->setActive(true);
    if (auto* sfx = dialog->getComponent<WindowSounds>()) sfx->playSoundEffectOnOpen();
}

void showShortOfCoinsNote(GameObject* note, const Wallet* wallet, int cost) {
    // A missing wallet counts as short, matching the test in buyItem.
    if (note) note->setActive(!wallet || wallet->iCoinsCount < cost);
}

PurchaseOutcome buyItem(const ShopPurchase& purchase, Wallet* wallet, GameObject* dialog, Transform& shop) {
    if (dialog) dialog->setActive(false);
    SavedState saves = savedState();
    const std::string owned = saves.indexList(purchase.unlockedListKey);
    if (indexListContains(owned, purchase.itemId)) {
        // Only reachable through a stale dialog; charging again would take coins for nothing.
        Log::warning("shop: item " + std::to_string(purchase.itemId) +
                     " is owned already; chosen without a charge");
        saves.setChosen(purchase.currentKey, purchase.itemId);
        return PurchaseOutcome::alreadyOwned;
    }
    if (!wallet || wallet->iCoinsCount < purchase.cost) {
        if (!wallet) Log::warning("shop: no wallet to pay with");
        closeShopWindow(shop);
        return PurchaseOutcome::shortOfCoins;
    }
    // One group of writes: a crash can leave neither the coins taken without the item nor the
    // item without its price.
    bool paid = false;
    const int chosenBefore = saves.chosen(purchase.currentKey);
    const bool saved = saves.writeAtomically([&] {
        paid = wallet->deductFromICoins(purchase.cost);
        if (!paid) return;
        saves.setIndexList(purchase.unlockedListKey, appendToIndexList(owned, purchase.itemId));
        saves.setChosen(purchase.currentKey, purchase.itemId);
    });
    if (!saved) {
        // A purchase that cannot be kept is not made: the coins come back, nothing is unlocked.
        if (paid) {
            wallet->addToICoins(purchase.cost);
            saves.setIndexList(purchase.unlockedListKey, owned);
            saves.setChosen(purchase.currentKey, chosenBefore);
        }
        Log::warning("shop: the purchase of item " + std::to_string(purchase.itemId) +
                     " could not be saved; nothing was charged");
        if (dialog) dialog->setActive(true); // still open, to tell the player and let them try again
        return PurchaseOutcome::notSaved;
    }
    return paid ? PurchaseOutcome::bought : PurchaseOutcome::shortOfCoins;
}

} // namespace game
