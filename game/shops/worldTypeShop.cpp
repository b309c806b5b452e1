#include "game/shops/worldTypeShop.hpp"

#include "game/saves/indexList.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/numberForms.hpp"
#include "game/shops/shopPurchase.hpp"
#include "game/shops/worldTypeItem.hpp"
#include "game/wallet/wallet.hpp"

namespace game {

bool WorldTypeShop::WorldtypeIsUnlocked(int WorldtypeID) {
    return indexListContains(Store::active().getString(keys::All_Unlocked_Worldtypes_IDs), WorldtypeID);
}

void WorldTypeShop::ActivateWorldtypePurchaseDialogBox(GameObject& worldtypeButtonObject, int worldtypeID,
                                                       int Cost) {
    WorldtypeINFOCUS = worldtypeID;
    CostOfWorldINFOCUS = Cost;
    WorldtypeButtonObjectINFOCUS = Ref<GameObject>(worldtypeButtonObject);
    if (Text* price = cost_textObject.get()) price->text = AddComma(Cost);
    showShortOfCoinsNote(shortOfCoinsNote.get(), ICoinsMgr.get(), Cost);
    openPurchaseDialog(WorldtypePurchase_DialogBox.get());
}

void WorldTypeShop::PurchaseWorldtype_Clicked() {
    const ShopPurchase purchase{keys::All_Unlocked_Worldtypes_IDs, keys::Current_Worldtype, WorldtypeINFOCUS,
                                CostOfWorldINFOCUS};
    if (buyItem(purchase, ICoinsMgr.get(), WorldtypePurchase_DialogBox.get(), transform()) ==
        PurchaseOutcome::shortOfCoins)
        return;
    if (GameObject* button = WorldtypeButtonObjectINFOCUS.get())
        if (auto* item = button->getComponent<WorldTypeItem>()) {
            item->refreshUnlockedStatus();
            item->showWorldPurchasedAnimation();
        }
}

void WorldTypeShop::CancelWorldtypePurchase() {
    if (GameObject* dialog = WorldtypePurchase_DialogBox.get()) dialog->setActive(false);
}

std::string WorldTypeShop::AddComma(int amount) {
    return thousandsForm(amount);
}

} // namespace game
