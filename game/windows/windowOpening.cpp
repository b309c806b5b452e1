/*
 * Ties the home menu's quit permission to a window being open. Opening takes the permission away
 * and pushes a back key handler that goes through the window's own close button, so both ways of
 * closing run the same click handlers.
 */
#include "game/windows/windowOpening.hpp"

#include "game/audio/windowSounds.hpp"
#include "game/home/homeManager.hpp"
#include "platform/core/log.hpp"
#include "platform/input/backKey.hpp"
#include "platform/ui/button.hpp"

namespace game {

void openHomeWindow(GameObject* window) {
    if (!window) {
        Log::warning("home window button: no window to open");
        return;
    }
    HomeManager::allowedToQuit = false;
    window->setActive(true);
    // Back closes it as its own close button does (a window without one is simply hidden).
    platform::BackKey::push(*window, [opened = Ref<GameObject>(window)] {
        GameObject* w = opened.get();
        if (!w) return;
        Transform* close = w->transform().find(closeButtonPath);
        if (Button* button = close ? close->gameObject().getComponent<Button>() : nullptr) {
            button->onClick.invoke();
            return;
        }
        // No button means no click handlers to give the permission back, so it happens here.
        closeHomeWindow();
        w->setActive(false);
    });
    if (auto* sfx = window->getComponent<WindowSounds>()) sfx->playSoundEffectOnOpen();
}

void closeHomeWindow() {
    HomeManager::allowedToQuit = true;
}

} // namespace game
