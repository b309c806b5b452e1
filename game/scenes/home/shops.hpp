#pragma once
// The two shop windows of the home menu (ball skins and world types), each a home window with a
// paged grid of items and its purchase dialog, and the showcase of the chosen skin: one turning
// ball model per skin, of which the skinShowcase shows one at a time.
//
// The scene wires what lives elsewhere: `shop->wallet` (the wallet), `shop->homeManager`
// and, for skins, `shop->ballSkinShowcase` and every item's `ballSkinShowcase` (setShowcase does both).

#include "game/prelude.hpp"
#include "game/scenes/home/windows.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/scrollSnapRect.hpp"

#include <glm/glm.hpp>
#include <vector>

namespace game {

class BallSkinShop;
class BallSkinItem;
class WorldTypeShop;
class WorldTypeItem;
class BallSkinShowcase;
class Wallet;

struct PurchaseDialog {
    DialogFrame frame;
    Button* buyButton = nullptr;
    Button* cancelButton = nullptr;
    GameObject* shortOfCoinsNote = nullptr; // shown while the balance falls short of the price
};

struct SkinShopWindow {
    HomeWindow window;
    BallSkinShop* shop = nullptr;     // on the window object
    std::vector<BallSkinItem*> items; // by skin number
    ScrollSnapRect* pages = nullptr;
    PurchaseDialog dialog;

    void setShowcase(BallSkinShowcase* showcase);
};
SkinShopWindow buildSkinShopWindow(Transform& canvas, Wallet* wallet = nullptr,
                                   SoundEffectGate* sfx = nullptr);

struct WorldShopWindow {
    HomeWindow window;
    WorldTypeShop* shop = nullptr;
    std::vector<WorldTypeItem*> items; // by world type number
    ScrollSnapRect* pages = nullptr;
    PurchaseDialog dialog;
};
WorldShopWindow buildWorldShopWindow(Transform& canvas, Wallet* wallet = nullptr,
                                     SoundEffectGate* sfx = nullptr);

struct SkinShowcase {
    GameObject* root = nullptr;
    BallSkinShowcase* skinShowcase = nullptr;
    std::vector<GameObject*> models; // by skin number, all hidden until the skinShowcase starts
};
// One model per skin at `position`, each a holder (drag rotation) with the ball as its child
// (idle spin); `homeCamera` gives the drag its screen axes.
SkinShowcase buildSkinShowcase(Scene& scene, glm::vec3 position, float scale, Transform* homeCamera);

} // namespace game
