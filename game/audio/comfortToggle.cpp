/*
 * Maps each comfort setting onto its PlayerComfort getter and setter, so the toggle holds no
 * on/off state of its own. A press writes the opposite of what is read now, then redraws the face.
 */
#include "game/audio/comfortToggle.hpp"

#include "game/audio/playerComfort.hpp"

namespace game {

bool ComfortToggle::isOn(ComfortSetting setting) {
    switch (setting) {
    case ComfortSetting::vibration:
        return PlayerComfort::hapticsOn();
    case ComfortSetting::lessMotion:
        return PlayerComfort::reducedMotion();
    case ComfortSetting::largerText:
        return PlayerComfort::largerText();
    }
    return false;
}

void ComfortToggle::set(ComfortSetting setting, bool on) {
    switch (setting) {
    case ComfortSetting::vibration:
        PlayerComfort::setHapticsOn(on);
        // Felt as it comes on: the player learns at once what the setting does.
        if (on) PlayerComfort::feel(HapticPattern::tick);
        break;
    case ComfortSetting::lessMotion:
        PlayerComfort::setReducedMotion(on);
        break;
    case ComfortSetting::largerText:
        PlayerComfort::setLargerText(on);
        break;
    }
}

void ComfortToggle::awake() {
    show();
}

void ComfortToggle::toggle() {
    set(setting, !isOn(setting));
    show();
}

void ComfortToggle::show() {
    // Read back rather than taken from the press: while the settings file or the system also asks
    // for reduced motion, turning the saved choice off still reads as on, and so the face stays
    // on.
    const bool on = isOn(setting);
    if (Image* image = face.get()) image->color = on ? faceOn : faceOff;
    if (GameObject* mark = offMark.get()) mark->setActive(!on);
}

} // namespace game
