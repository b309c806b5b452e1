/*
 * Once ActivateTransition sets the flag, each update slides the graphic toward finalPosition, and
 * on arrival shows up to two loading icons and loads the home menu scene. The flag is cleared on
 * arrival, so one activation asks for the scene once.
 */
#include "game/flow/LoadingGraphic_Property_InitSide.hpp"

#include "game/audio_lang/MusicManager.hpp"
#include "game/audio_lang/Window_Sfx_property.hpp"
#include "game/flow/gameManager_InitSide.hpp"
#include "game/scenes/sceneRegistry.hpp"

namespace game {

void LoadingGraphic_Property_InitSide::start() {
    rectTransform = Ref<Transform>(transform());
}

void LoadingGraphic_Property_InitSide::ActivateTransition() {
    activateLoadingTransition = true;
}

void LoadingGraphic_Property_InitSide::update() {
    if (!activateLoadingTransition) return;
    Transform* rect = rectTransform.get();
    // Falls back to this component's own transform while rectTransform is unset, for instance
    // before start has run.
    if (!rect) rect = &transform();
    rect->anchoredPosition =
        moveTowards(rect->anchoredPosition, finalPosition, transitionSpeed * Time::deltaTime());
    if (!approximately(rect->anchoredPosition, finalPosition)) return;
    for (size_t i = 0; i < loadingIcons.size() && i < 2; ++i)
        if (GameObject* icon = loadingIcons[i].get()) icon->setActive(true);
    activateLoadingTransition = false;
    Engine::current().loadScene(homeMenuSceneName);
}

} // namespace game
