#pragma once
// The purchase both shops make, written once: test the balance, take the price, add the item to
// the owned list and choose it, all saved together; or, when the balance falls short, close the
// dialog and the shop window. Also the dialog's opening.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"

#include <string_view>

namespace game {

class Wallet;

struct ShopPurchase {
    std::string_view unlockedListKey; // the owned list ("0,1,...")
    std::string_view currentKey;      // the chosen item
    int itemId = 0;
    int cost = 0;
};

enum class PurchaseOutcome { bought, alreadyOwned, shortOfCoins, notSaved };

// Shows the dialog and plays its opening sound.
void openPurchaseDialog(GameObject* dialog);
// Shows the dialog's "not enough" note when the balance falls short of `cost`, so the player
// knows before tapping BUY that it will not buy the item.
void showShortOfCoinsNote(GameObject* note, const Wallet* wallet, int cost);
// The dialog is hidden but after a purchase the store could not save. An item that is owned
// already is chosen without taking its price again. Short of the price (or without a wallet)
// nothing is bought and the shop's window, the nearest ancestor of `shop` with a
// "Background_graphic" child, plays its closing animation. A purchase the store could not save
// (notSaved) is undone and charges nothing; its dialog stays up, for the caller to say why and the
// player to try again.
PurchaseOutcome buyItem(const ShopPurchase& purchase, Wallet* wallet, GameObject* dialog, Transform& shop);

} // namespace game
