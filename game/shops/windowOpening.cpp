/*
 * Shows a home window and holds gameManager::allowedToQuit false until closeHomeWindow sets it
 * true again; closing restores only that flag and does not hide the window itself.
 */
#include "game/shops/windowOpening.hpp"

#include "game/audio_lang/Window_Sfx_property.hpp"
#include "game/flow/gameManager.hpp"
#include "platform/core/log.hpp"

namespace game {

void openHomeWindow(GameObject* window) {
    if (!window) {
        Log::warning("home window button: no window to open");
        return;
    }
    gameManager::allowedToQuit = false;
    window->setActive(true);
    if (auto* sfx = window->getComponent<Window_Sfx_property>()) sfx->PlaySoundEffect_OnOpen();
}

void closeHomeWindow() {
    gameManager::allowedToQuit = true;
}

} // namespace game
