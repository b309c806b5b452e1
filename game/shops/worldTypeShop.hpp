#pragma once
// The world type shop: which world types are owned, the purchase dialog, and the purchase. The
// chosen world is "Current_Worldtype", which the next run uses.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/ui/text.hpp"

#include <string>

namespace game {

class Wallet;
class HomeManager;

class WorldTypeShop : public Component {
  public:
    Ref<GameObject> WorldtypePurchase_DialogBox;
    Ref<Text> cost_textObject;
    Ref<GameObject> shortOfCoinsNote; // in the dialog, under the price
    Ref<Wallet> ICoinsMgr;
    Ref<HomeManager> game_mgr_homeScene;
    int WorldtypeINFOCUS = 0;
    int CostOfWorldINFOCUS = 0;
    Ref<GameObject> WorldtypeButtonObjectINFOCUS;

    static bool WorldtypeIsUnlocked(int WorldtypeID);
    void ActivateWorldtypePurchaseDialogBox(GameObject& worldtypeButtonObject, int worldtypeID, int Cost);
    void PurchaseWorldtype_Clicked();
    void CancelWorldtypePurchase();
    static std::string AddComma(int amount);
};

} // namespace game
