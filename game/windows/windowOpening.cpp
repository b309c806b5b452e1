/*
 * Opening checks for the window before touching the quit flag, so a missing window cannot leave
 * quitting blocked; closing only restores the flag.
 */
#include "game/windows/windowOpening.hpp"

#include "game/audio/windowSounds.hpp"
#include "game/home/homeManager.hpp"
#include "platform/core/log.hpp"

namespace game {

void openHomeWindow(GameObject* window) {
    if (!window) {
        Log::warning("home window button: no window to open");
        return;
    }
    HomeManager::allowedToQuit = false;
    window->setActive(true);
    if (auto* sfx = window->getComponent<WindowSounds>()) sfx->playSoundEffectOnOpen();
}

void closeHomeWindow() {
    HomeManager::allowedToQuit = true;
}

} // namespace game
