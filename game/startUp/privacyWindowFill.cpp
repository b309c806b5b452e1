#include "game/startUp/privacyWindowFill.hpp"

#include "game/audio/windowSounds.hpp"
#include "game/startUp/startUpManager.hpp"

namespace game {

void PrivacyWindowFill::update() {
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
        if (graphic->fillAmount == GraphicFinalFill) {
            fillingGraphic1 = false;
            if (GameObject* panel = innerPrivacyPanel.get()) panel->setActive(true);
        }
    } else {
        graphic->fillAmount = moveTowards(graphic->fillAmount, GraphicInitialFill, step);
        if (graphic->fillAmount == GraphicInitialFill) {
            isReading = false;
            fillingGraphic1 = false;
            if (Transform* root = transform().parent()) root->gameObject().setActive(false);
        }
    }
}

void PrivacyWindowFill::AcceptedShortPrivacyPolicy() {
    if (Transform* root = transform().parent())
        if (auto* sounds = root->gameObject().getComponent<WindowSounds>()) sounds->PlaySoundEffect_OnClose();
    if (GameObject* panel = innerPrivacyPanel.get()) panel->setActive(false);
    fillingGraphic1 = true;
    moving_in = false;
    if (StartUpManager* manager = gameMgr_initSide.get()) manager->Accepted_privacyPolicy();
}

} // namespace game
