/*
 * Handles buying a ball skin in two steps. Opening the dialog stores the chosen skin's ID, cost
 * and button as the skin in focus, and the purchase click, which takes no arguments, works from
 * those stored values. ActivateSkinPurchaseDialogBox therefore has to run before
 * PurchaseSkin_Clicked.
 */
#include "game/shops/Ballskin_shop_manager.hpp"

#include "game/audio_lang/Window_Sfx_property.hpp"
#include "game/flow/indexList.hpp"
#include "game/flow/savedState.hpp"
#include "game/progress/iCoinsManager.hpp"
#include "game/progress/numberForms.hpp"
#include "game/shops/Ballskin_item_property.hpp"
#include "game/shops/background_1_behaviour.hpp"
#include "game/shops/ballSkinShowcaser.hpp"
#include "game/shops/shopPurchase.hpp"

namespace game {

// Reads the saved list on each call, so a changed list shows without any refresh here.
bool Ballskin_shop_manager::BallskinIsUnlocked(int skinID) {
    return indexListContains(Store::active().getString(keys::All_Unlocked_Ballskin_IDs), skinID);
}

void Ballskin_shop_manager::ActivateSkinPurchaseDialogBox(GameObject& skinButtonObject,
                                                          const Sprite& skinSprite, int skinID, int Cost) {
    skinINFOCUS = skinID;
    CostOfskinINFOCUS = Cost;
    // Kept as a Ref because the button may be gone by the time the purchase is clicked.
    skinButtonObjectINFOCUS = Ref<GameObject>(skinButtonObject);
    if (Text* price = cost_textObject.get()) price->text = AddComma(Cost);
    if (Image* icon = ballSkinINFOCUSicon.get()) {
        icon->sprite = skinSprite;
        // The item's icon colour travels with its sprite, so the dialog shows the same ball.
        if (const Transform* art = skinButtonObject.transform().find("skin_Image"))
            if (const Image* itemIcon = art->gameObject().getComponent<Image>())
                icon->color = itemIcon->color;
    }
    // Gets this skin's cost on every opening, as the same note serves whichever skin is in focus.
    showShortOfCoinsNote(shortOfCoinsNote.get(), ICoinsMgr.get(), Cost);
    openPurchaseDialog(ballskinPurchase_DialogBox.get());
}

void Ballskin_shop_manager::PurchaseSkin_Clicked() {
    // Carries the two save keys, for the unlocked list and for the current skin, along with the ID
    // and cost in focus.
    const ShopPurchase purchase{keys::All_Unlocked_Ballskin_IDs, keys::CurrentBall_skin, skinINFOCUS,
                                CostOfskinINFOCUS};
    const PurchaseOutcome outcome =
        buyItem(purchase, ICoinsMgr.get(), ballskinPurchase_DialogBox.get(), transform());
    // Too few coins leaves the item and the showcase as they were; any other outcome goes on to
    // update both.
    if (outcome == PurchaseOutcome::shortOfCoins) return;
    // The showcase below is updated even if the button or its item component is missing.
    if (GameObject* button = skinButtonObjectINFOCUS.get())
        if (auto* item = button->getComponent<Ballskin_item_property>()) {
            item->refreshUnlockedStatus();
            item->showSkinPurchasedAnimation();
        }
    if (ballSkinShowcaser* showcase = ballShowcaser.get()) showcase->showcaseBallSkin(skinINFOCUS);
}

// The skin in focus stays stored after cancelling; the next opening overwrites it.
void Ballskin_shop_manager::CancelSkinPurchase() {
    if (GameObject* dialog = ballskinPurchase_DialogBox.get()) dialog->setActive(false);
}

std::string Ballskin_shop_manager::AddComma(int amount) {
    return thousandsForm(amount);
}

} // namespace game
