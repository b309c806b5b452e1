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
    Ref<GameObject> worldTypePurchaseDialog;
    Ref<Text> costLabelObject;
    Ref<GameObject> shortOfCoinsNote; // in the dialog, under the price
    Ref<Wallet> wallet;
    Ref<HomeManager> homeManager;
    int worldTypeInFocus = 0;
    int costOfWorldInFocus = 0;
    Ref<GameObject> worldTypeButtonInFocus;

    static bool worldTypeIsUnlocked(int WorldtypeID);
    void activateWorldTypePurchaseDialog(GameObject& worldtypeButtonObject, int worldtypeID, int cost);
    void purchaseWorldTypeClicked();
    void cancelWorldTypePurchase();
    static std::string addComma(int amount);
};

} // namespace game
