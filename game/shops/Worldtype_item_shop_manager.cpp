/*
 * Carries a world-type purchase across two clicks. Opening the dialog records the item's number,
 * cost and button in the INFOCUS fields, and the buy click builds its purchase from them, so the
 * dialog must have been opened first. The store holds the owned list that the unlock test reads,
 * while buyItem does the paying and saving.
 */
#include "game/shops/Worldtype_item_shop_manager.hpp"

#include "game/flow/indexList.hpp"
#include "game/flow/savedState.hpp"
#include "game/progress/iCoinsManager.hpp"
#include "game/progress/numberForms.hpp"
#include "game/shops/Worldtype_item_property.hpp"
#include "game/shops/shopPurchase.hpp"

namespace game {

bool Worldtype_item_shop_manager::WorldtypeIsUnlocked(int WorldtypeID) {
    return indexListContains(Store::active().getString(keys::All_Unlocked_Worldtypes_IDs), WorldtypeID);
}

void Worldtype_item_shop_manager::ActivateWorldtypePurchaseDialogBox(GameObject& worldtypeButtonObject,
                                                                     int worldtypeID, int Cost) {
    WorldtypeINFOCUS = worldtypeID;
    CostOfWorldINFOCUS = Cost;
    // Held as a Ref because the button is needed again only when the buy click arrives; an empty
    // one there just skips the item's update.
    WorldtypeButtonObjectINFOCUS = Ref<GameObject>(worldtypeButtonObject);
    if (Text* price = cost_textObject.get()) price->text = AddComma(Cost);
    showShortOfCoinsNote(shortOfCoinsNote.get(), ICoinsMgr.get(), Cost);
    openPurchaseDialog(WorldtypePurchase_DialogBox.get());
}

void Worldtype_item_shop_manager::PurchaseWorldtype_Clicked() {
    const ShopPurchase purchase{keys::All_Unlocked_Worldtypes_IDs, keys::Current_Worldtype, WorldtypeINFOCUS,
                                CostOfWorldINFOCUS};
    if (buyItem(purchase, ICoinsMgr.get(), WorldtypePurchase_DialogBox.get(), transform()) ==
        PurchaseOutcome::shortOfCoins)
        return;
    if (GameObject* button = WorldtypeButtonObjectINFOCUS.get())
        if (auto* item = button->getComponent<Worldtype_item_property>()) {
            // The item caches its unlocked state, so it has to read the list again before its cost
            // gives way to the status line.
            item->refreshUnlockedStatus();
            item->showWorldPurchasedAnimation();
        }
}

void Worldtype_item_shop_manager::CancelWorldtypePurchase() {
    if (GameObject* dialog = WorldtypePurchase_DialogBox.get()) dialog->setActive(false);
}

std::string Worldtype_item_shop_manager::AddComma(int amount) {
    return thousandsForm(amount);
}

} // namespace game
