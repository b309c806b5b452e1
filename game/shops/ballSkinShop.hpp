#pragma once
// The ball skin shop: which skins are owned, the purchase dialog, and the purchase itself.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/sprite.hpp"
#include "platform/ui/text.hpp"

#include <string>
#include <vector>

namespace game {

class Wallet;
class BallSkinShowcase;
class HomeManager;

class BallSkinShop : public Component {
  public:
    Ref<GameObject> ballSkinPurchaseDialog;
    std::vector<Ref<GameObject>> allBallSkinsForShowcase; // the skinShowcase keeps its own list
    Ref<Text> costLabelObject;
    Ref<GameObject> shortOfCoinsNote; // in the dialog, under the price
    Ref<Image> ballSkinInFocusIcon;
    Ref<Wallet> wallet;
    Ref<BallSkinShowcase> ballSkinShowcase;
    Ref<HomeManager> homeManager;
    int skinInFocus = 0;
    int costOfSkinInFocus = 0;
    Ref<GameObject> skinButtonInFocus;

    static bool ballSkinIsUnlocked(int skinID);
    void activateSkinPurchaseDialog(GameObject& skinButtonObject, const Sprite& skinSprite, int skinID,
                                    int cost);
    void purchaseSkinClicked();
    void cancelSkinPurchase();
    static std::string addComma(int amount);
};

} // namespace game
