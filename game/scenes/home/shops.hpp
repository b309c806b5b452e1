#pragma once
// The two shop windows of the home menu (ball skins and world types), both built by one builder:
// a home window with a paged grid of items and its purchase dialog.
//
// The scene wires what lives elsewhere: `shop->wallet` (the wallet), `shop->homeManager` and,
// for skins, the showcase that shows each chosen or bought skin (setShowcase).

#include "game/prelude.hpp"
#include "game/scenes/home/windows.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/scrollSnapRect.hpp"

#include <vector>

namespace game {

class BallSkinShowcase;
class Shop;
class ShopItem;
class Wallet;

struct PurchaseDialog {
    DialogFrame frame;
    Button* buyButton = nullptr;
    Button* cancelButton = nullptr;
    GameObject* shortOfCoinsNote = nullptr; // shown while the balance falls short of the price
    GameObject* notSavedNote = nullptr;     // in the same place, after a purchase that was not saved
    Text* itemName = nullptr;               // the item's name, written when the dialog opens
};

struct ShopWindow {
    HomeWindow window;
    Shop* shop = nullptr;         // on the window object
    std::vector<ShopItem*> items; // by item number
    ScrollSnapRect* pages = nullptr;
    PurchaseDialog dialog;

    // The showcase shows every skin the shop's player chooses or buys.
    void setShowcase(BallSkinShowcase* showcase);
};
ShopWindow buildSkinShopWindow(Transform& canvas, Wallet* wallet = nullptr, SoundEffectGate* sfx = nullptr);
ShopWindow buildWorldShopWindow(Transform& canvas, Wallet* wallet = nullptr, SoundEffectGate* sfx = nullptr);

} // namespace game
