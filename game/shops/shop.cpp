#include "game/shops/shop.hpp"

#include "game/saves/indexList.hpp"
#include "game/score/numberForms.hpp"
#include "game/shops/shopItem.hpp"
#include "game/shops/shopPurchase.hpp"
#include "game/wallet/wallet.hpp"
#include "platform/store/store.hpp"

namespace game {

bool Shop::owns(int itemId) const {
    return indexListContains(Store::active().getString(ownedListKey), itemId);
}

int Shop::chosenItem() const {
    return Store::active().getInt(chosenKey);
}

void Shop::choose(int itemId) {
    Store::active().setInt(chosenKey, itemId);
}

void Shop::openPurchaseDialog(ShopItem& item) {
    itemInFocus_ = item.itemId;
    costOfItemInFocus_ = item.cost;
    itemButtonInFocus_ = Ref<ShopItem>(item);
    if (Text* price = costLabelObject.get()) price->text = thousandsForm(item.cost);
    // The dialog shows the item as its card does: the same shape, colours and gradient.
    if (Image* picture = itemInFocusArt.get())
        if (const Image* itemArt = item.art.get()) {
            picture->sprite = itemArt->sprite;
            picture->color = itemArt->color;
        }
    showShortOfCoinsNote(shortOfCoinsNote.get(), wallet.get(), item.cost);
    game::openPurchaseDialog(purchaseDialog.get());
}

void Shop::purchaseClicked() {
    const ShopPurchase purchase{ownedListKey, chosenKey, itemInFocus_, costOfItemInFocus_};
    if (buyItem(purchase, wallet.get(), purchaseDialog.get(), transform()) == PurchaseOutcome::shortOfCoins)
        return;
    if (ShopItem* item = itemButtonInFocus_.get()) {
        item->refreshUnlockedStatus();
        item->showPurchasedAnimation();
    }
    onItemChosen.invoke(itemInFocus_);
}

void Shop::cancelPurchase() {
    if (GameObject* dialog = purchaseDialog.get()) dialog->setActive(false);
}

} // namespace game
