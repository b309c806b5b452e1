/*
 * Slides the curtain to its final position and then loads the home menu. Nothing moves until
 * activateTransition sets the flag that update checks each frame.
 */
#include "game/curtains/startUpCurtain.hpp"

#include "game/audio/musicManager.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/curtains/curtainLook.hpp"
#include "game/scenes/sceneNames.hpp"

namespace game {

void StartUpCurtain::start() {
    rectTransform = Ref<Transform>(transform());
}

void StartUpCurtain::activateTransition() {
    // As the home and run curtains do: the music fades under the sweep and the sweep is heard.
    if (MusicManager* music = musicManager.get()) music->fadeOutMusic();
    if (auto* sounds = getComponent<WindowSounds>()) sounds->playSoundEffectOnOpen();
    if (auto* look = getComponent<CurtainLook>()) look->wearCurrentWorld();
    activateLoadingTransition = true;
}

void StartUpCurtain::update() {
    if (!activateLoadingTransition) return;
    Transform* rect = rectTransform.get();
    // Falls back to the component's own transform while the reference is empty, for example before
    // start has run.
    if (!rect) rect = &transform();
    rect->anchoredPosition =
        moveTowards(rect->anchoredPosition, finalPosition, transitionSpeed * Time::deltaTime());
    if (!approximately(rect->anchoredPosition, finalPosition)) return;
    // The icons appear only once the curtain has arrived, and at most two are shown.
    for (size_t i = 0; i < loadingIcons.size() && i < 2; ++i)
        if (GameObject* icon = loadingIcons[i].get()) icon->setActive(true);
    // Cleared on arrival so that a further update does not load the scene again.
    activateLoadingTransition = false;
    Engine::current().loadScene(homeMenuSceneName);
}

} // namespace game
