/*
 * Wipes the privacy background in by its fill amount, shows the inner panel once the wipe is
 * complete, and after acceptance wipes it out and hides the parent object. isReading marks a
 * showing in progress, fillingGraphic1 a wipe in motion, and moving_in its direction.
 */
#include "game/flow/privacy_background_1_behaviour.hpp"

#include "game/audio_lang/Window_Sfx_property.hpp"
#include "game/flow/gameManager_InitSide.hpp"

namespace game {

void privacy_background_1_behaviour::update() {
    Image* graphic = Graphic1.get();
    if (!graphic) return;
    if (!isReading) {
        isReading = true;
        graphic->fillAmount = GraphicInitialFill;
        fillingGraphic1 = true;
        moving_in = true;
    }
    if (!fillingGraphic1) return;
    const float step = speed * Time::deltaTime();
    if (moving_in) {
        graphic->fillAmount = moveTowards(graphic->fillAmount, GraphicFinalFill, step);
        // The exact comparison relies on moveTowards landing on the target itself instead of
        // stopping just short of it.
        if (graphic->fillAmount == GraphicFinalFill) {
            fillingGraphic1 = false;
            if (GameObject* panel = innerPrivacyPanel.get()) panel->setActive(true);
        }
    } else {
        graphic->fillAmount = moveTowards(graphic->fillAmount, GraphicInitialFill, step);
        if (graphic->fillAmount == GraphicInitialFill) {
            // Makes the next update after the parent is shown again start a fresh wipe from
            // GraphicInitialFill.
            isReading = false;
            fillingGraphic1 = false;
            if (Transform* root = transform().parent()) root->gameObject().setActive(false);
        }
    }
}

// The manager hears of the acceptance at once, while the wipe out is still to be played by update.
void privacy_background_1_behaviour::AcceptedShortPrivacyPolicy() {
    if (Transform* root = transform().parent())
        if (auto* sounds = root->gameObject().getComponent<Window_Sfx_property>())
            sounds->PlaySoundEffect_OnClose();
    if (GameObject* panel = innerPrivacyPanel.get()) panel->setActive(false);
    fillingGraphic1 = true;
    moving_in = false;
    if (gameManager_InitSide* manager = gameMgr_initSide.get()) manager->Accepted_privacyPolicy();
}

} // namespace game
