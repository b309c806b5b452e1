#pragma once
// A shop of the home menu (ball skins, world types): which of its items are owned and which is
// chosen (two saved values, named by the scene), the purchase dialog, and the purchase itself.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/event.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

#include <string_view>

namespace game {

class HomeManager;
class Wallet;

// An item's button, as its shop tells it that the item was bought (the ShopItem).
class PurchasableItem : public Component {
  public:
    virtual void refreshUnlockedStatus() = 0;
    virtual void showPurchasedAnimation() = 0;
};

class Shop : public Component {
  public:
    std::string_view ownedListKey; // the saved list of owned item numbers ("0,1,...")
    std::string_view chosenKey;    // the saved number of the chosen item
    Ref<GameObject> purchaseDialog;
    Ref<Text> costLabelObject;
    Ref<GameObject> shortOfCoinsNote;   // in the dialog, under the price
    Ref<GameObject> notSavedNote;       // in its place, while a purchase could not be saved
    RefList<GameObject> dialogPictures; // the dialog's picture of each item, by item number
    Ref<Text> itemInFocusName;          // the dialog's line naming the item
    Ref<Image> buyFace;                 // BUY: shown in buyShortColor while the price is out of reach
    Color buyColor{1.f};
    Color buyShortColor{1.f};
    Ref<Wallet> wallet;
    Ref<HomeManager> homeManager;
    // An owned item was chosen with a tap or an item was bought (the skin showcase shows it).
    Event<int> onItemChosen;

    bool owns(int itemId) const;
    bool canAfford(int cost) const; // false without a wallet
    int chosenItem() const;
    void choose(int itemId);

    // The dialog for one item: its number, price and (translated) name label; `button` is told
    // once it is bought.
    void openPurchaseDialog(PurchasableItem& button, int itemId, int cost, const Text* nameLabel);
    void purchaseClicked();
    void cancelPurchase();

    int itemInFocus() const { return itemInFocus_; }
    int costOfItemInFocus() const { return costOfItemInFocus_; }

  private:
    int itemInFocus_ = 0;
    int costOfItemInFocus_ = 0;
    Ref<PurchasableItem> itemButtonInFocus_;

    HOPLINE_FIELDS(ownedListKey, chosenKey, purchaseDialog, costLabelObject, shortOfCoinsNote, notSavedNote,
                   dialogPictures, itemInFocusName, buyFace, buyColor, buyShortColor, wallet, homeManager,
                   onItemChosen, itemInFocus_, costOfItemInFocus_, itemButtonInFocus_)
};

} // namespace game
