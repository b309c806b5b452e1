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
    Ref<GameObject> ballskinPurchase_DialogBox;
    std::vector<Ref<GameObject>> AllBallSkinsForShowcase; // the showcaser keeps its own list
    Ref<Text> cost_textObject;
    Ref<GameObject> shortOfCoinsNote; // in the dialog, under the price
    Ref<Image> ballSkinINFOCUSicon;
    Ref<Wallet> ICoinsMgr;
    Ref<BallSkinShowcase> ballShowcaser;
    Ref<HomeManager> game_mgr_homeScene;
    int skinINFOCUS = 0;
    int CostOfskinINFOCUS = 0;
    Ref<GameObject> skinButtonObjectINFOCUS;

    static bool BallskinIsUnlocked(int skinID);
    void ActivateSkinPurchaseDialogBox(GameObject& skinButtonObject, const Sprite& skinSprite, int skinID,
                                       int Cost);
    void PurchaseSkin_Clicked();
    void CancelSkinPurchase();
    static std::string AddComma(int amount);
};

} // namespace game
