/*
 * Turns the saved comfort choices into the answers and multipliers the game asks for. Nothing is
 * cached here: each query reads the saved state again, so a change counts from the next call. Each
 * scale is 1 while its setting is off, which leaves the multiplied value as it was.
 */
#include "game/audio/playerComfort.hpp"

#include "game/saves/savedState.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/application.hpp"
#include "platform/ui/text.hpp"

namespace game {

namespace {
// A fifth keeps the hit readable as a nudge without the swing that makes some players ill.
constexpr float reducedShake = 0.2f;
constexpr float reducedSceneryMotion = 0.3f;
constexpr float reducedPullBack = 1.f;
constexpr float reducedPullBackTime = 1.6f;
constexpr float largerTextScale = 1.25f;
} // namespace

bool PlayerComfort::hapticsOn() {
    // The saved flag means off, so reading and writing both negate it.
    return !savedState().hapticsOff();
}

void PlayerComfort::setHapticsOn(bool on) {
    savedState().setHapticsOff(!on);
}

void PlayerComfort::feel(HapticPattern pattern) {
    if (hapticsOn()) Haptics::play(pattern);
}

bool PlayerComfort::reducedMotion() {
    return savedState().reducedMotion() || Settings::active().getFlag("reduced_motion") ||
           Application::systemPrefersReducedMotion();
}

void PlayerComfort::setReducedMotion(bool on) {
    savedState().setReducedMotion(on);
}

float PlayerComfort::shakeScale() {
    return reducedMotion() ? reducedShake : 1.f;
}

float PlayerComfort::sceneryMotionScale() {
    return reducedMotion() ? reducedSceneryMotion : 1.f;
}

float PlayerComfort::pullBackScale() {
    return reducedMotion() ? reducedPullBack : 1.f;
}

float PlayerComfort::pullBackTimeScale() {
    return reducedMotion() ? reducedPullBackTime : 1.f;
}

bool PlayerComfort::largerText() {
    return savedState().largerText();
}

void PlayerComfort::setLargerText(bool on) {
    savedState().setLargerText(on);
    // Comes after the save because textScale() reads the saved flag; refreshed earlier, labels
    // would take the old scale.
    Text::refreshSizeScale();
}

float PlayerComfort::textScale() {
    return largerText() ? largerTextScale : 1.f;
}

} // namespace game
