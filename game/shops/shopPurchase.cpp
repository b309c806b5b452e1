#include "game/shops/shopPurchase.hpp"

#include "game/audio_lang/Window_Sfx_property.hpp"
#include "game/flow/indexList.hpp"
#include "game/progress/iCoinsManager.hpp"
#include "game/shops/background_1_behaviour.hpp"
#include "game/shops/windowOpening.hpp"
#include "platform/store/store.hpp"

namespace game {

namespace {

void closeShopWindow(Transform& shop) {
    for (Transform* t = &shop; t; t = t->parent()) {
        if (Transform* background = t->find("Background_graphic")) {
            if (auto* animation = background->gameObject().getComponent<background_1_behaviour>())
                animation->CloseWindowGraphic();
            break;
        }
    }
    closeHomeWindow();
}

} // namespace

void openPurchaseDialog(GameObject* dialog) {
    if (!dialog) return;
    dialog->setActive(true);
    if (auto* sfx = dialog->getComponent<Window_Sfx_property>()) sfx->PlaySoundEffect_OnOpen();
}

void showShortOfCoinsNote(GameObject* note, const iCoinsManager* wallet, int cost) {
    if (note) note->setActive(!wallet || wallet->iCoinsCount < cost);
}

PurchaseOutcome buyItem(const ShopPurchase& purchase, iCoinsManager* wallet, GameObject* dialog,
                        Transform& shop) {
    if (dialog) dialog->setActive(false);
    Store& store = Store::active();
    const std::string owned = store.getString(purchase.unlockedListKey);
    if (indexListContains(owned, purchase.itemId)) {
        // Only reachable through a stale dialog; charging again would take coins for nothing.
        Log::warning("shop: item " + std::to_string(purchase.itemId) +
                     " is owned already; chosen without a charge");
        store.setInt(purchase.currentKey, purchase.itemId);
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
    store.writeAtomically([&] {
        paid = wallet->deductFromICoins(purchase.cost);
        if (!paid) return;
        store.setString(purchase.unlockedListKey, appendToIndexList(owned, purchase.itemId));
        store.setInt(purchase.currentKey, purchase.itemId);
    });
    return paid ? PurchaseOutcome::bought : PurchaseOutcome::shortOfCoins;
}

} // namespace game
