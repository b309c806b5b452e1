#include "game/curtains/homeCurtain.hpp"

#include "game/audio/musicManager.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/curtains/curtainLook.hpp"
#include "game/home/homeManager.hpp"
#include "game/scenes/sceneNames.hpp"
#include "platform/ui/canvasGroup.hpp"

namespace game {

void HomeCurtain::start() {
    rectTransform = Ref<Transform>(transform());
    if (Transform* parent = transform().parent()) parentCanvas = Ref<GameObject>(parent->gameObject());
    activateLoadingTransition = true;
    // The icons are found by child order, so the curtain's first two children must stay the
    // loading icons or arrive() will show the wrong objects.
    for (int i = 0; i < 2; ++i)
        if (Transform* child = transform().getChild(i))
            loadingIcons[i] = Ref<GameObject>(child->gameObject());
}

glm::vec3 HomeCurtain::position() const {
    return glm::vec3(transform().anchoredPosition, 0.f);
}

void HomeCurtain::setPosition(glm::vec3 position) {
    transform().anchoredPosition = glm::vec2(position);
}

void HomeCurtain::letTouchesThrough() {
    // On its way out the curtain takes no touches: what it uncovers is the player's, and a tap on
    // PLAY while it still slides away starts the run rather than being lost on it. Coming in, it
    // takes them all.
    if (auto* group = getComponent<CanvasGroup>()) group->blocksRaycasts = isToGamePlay != reveal;
}

void HomeCurtain::update() {
    letTouchesThrough();
    if (!activateLoadingTransition) return;
    setPosition(moveTowards(position(), finalPosition, transitionSpeed * Time::deltaTime()));
    if (approximately(position(), finalPosition)) arrive();
}

void HomeCurtain::arrive() {
    activateLoadingTransition = false;
    if (isToGamePlay == reveal) {
        if (GameObject* canvas = parentCanvas.get()) canvas->setActive(false);
        return;
    }
    for (const Ref<GameObject>& icon : loadingIcons)
        if (GameObject* o = icon.get()) o->setActive(true);
    if (isToGamePlay == toGame)
        Engine::current().loadScene(gameSceneName);
    else
        eraseEveryData();
}

void HomeCurtain::activateTransition(std::string_view gameState) {
    // The caller shows the canvas; showing it here too keeps a forgotten call from leaving a
    // curtain that never moves.
    if (GameObject* canvas = parentCanvas.get()) canvas->setActive(true);
    if (gameState == "toGame" || gameState == "toEraseData") {
        fadeOutMusic();
        isToGamePlay = gameState == "toGame" ? toGame : toEraseData;
        if (auto* look = getComponent<CurtainLook>()) look->wearCurrentWorld();
        setPosition(finalPosition);
        finalPosition = glm::vec3(0.f);
    }
    letTouchesThrough();
    playOpeningSound();
    activateLoadingTransition = true;
}

void HomeCurtain::fadeOutMusic() {
    if (MusicManager* music = musicManager.get()) music->fadeOutMusic();
}

void HomeCurtain::playOpeningSound() {
    if (auto* sounds = getComponent<WindowSounds>()) sounds->playSoundEffectOnOpen();
}

void HomeCurtain::eraseEveryData() {
    if (HomeManager* home = homeManager.get()) {
        home->totallyEraseEveryData();
        return;
    }
    Log::error("HomeCurtain: no home controller to erase the data");
}

} // namespace game
