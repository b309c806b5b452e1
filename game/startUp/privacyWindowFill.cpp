/*
 * Moves the window's background through opening, resting and closing with three flags: isReading
 * marks that an opening has begun, fillingGraphic1 that the fill is moving, movingIn its
 * direction. The open window rests until acceptedShortPrivacyPolicy reverses the fill. Once
 * closed, isReading is false again, so showing the window later starts a fresh opening.
 */
#include "game/startUp/privacyWindowFill.hpp"

#include "game/audio/windowSounds.hpp"
#include "game/startUp/startUpManager.hpp"

namespace game {

void PrivacyWindowFill::update() {
    Image* graphic = graphic1.get();
    if (!graphic) return;
    if (!isReading) {
        isReading = true;
        graphic->fillAmount = graphicInitialFill;
        fillingGraphic1 = true;
        movingIn = true;
    }
    if (!fillingGraphic1) return;
    // At the default speed of 3, the way from 0 to 1 takes about 0.33 s.
    const float step = speed * Time::deltaTime();
    if (movingIn) {
        graphic->fillAmount = moveTowards(graphic->fillAmount, graphicFinalFill, step);
        if (graphic->fillAmount == graphicFinalFill) {
            fillingGraphic1 = false;
            if (GameObject* panel = innerPrivacyPanel.get()) panel->setActive(true);
        }
    } else {
        graphic->fillAmount = moveTowards(graphic->fillAmount, graphicInitialFill, step);
        if (graphic->fillAmount == graphicInitialFill) {
            isReading = false;
            fillingGraphic1 = false;
            if (Transform* root = transform().parent()) root->gameObject().setActive(false);
        }
    }
}

void PrivacyWindowFill::acceptedShortPrivacyPolicy() {
    if (Transform* root = transform().parent())
        if (auto* sounds = root->gameObject().getComponent<WindowSounds>()) sounds->playSoundEffectOnClose();
    if (GameObject* panel = innerPrivacyPanel.get()) panel->setActive(false);
    fillingGraphic1 = true;
    movingIn = false;
    // The manager waits delayAfterAccepting, 0.6 s by default, which outlasts the closing fill at
    // its default speed.
    if (StartUpManager* manager = startUpManager.get()) manager->acceptedPrivacyPolicy();
}

} // namespace game
