/*
 * Uses one curtain in two directions: start sets it going to uncover the scene, and
 * ActivateTransition later brings it back to cover it. update steps towards finalPosition and
 * hands over to arrive, which chooses by isToGamePlay whether to hide the canvas, load the run or
 * have the data erased. activateLoadingTransition says whether a sweep is under way.
 */
#include "game/flow/LoadingGraphic_Property.hpp"

#include "game/audio_lang/MusicManager.hpp"
#include "game/audio_lang/Window_Sfx_property.hpp"
#include "game/flow/gameManager.hpp"
#include "game/scenes/sceneRegistry.hpp"

namespace game {

void LoadingGraphic_Property::start() {
    rectTransform = Ref<Transform>(transform());
    if (Transform* parent = transform().parent()) parentCanvas = Ref<GameObject>(parent->gameObject());
    activateLoadingTransition = true;
    for (int i = 0; i < 2; ++i)
        if (Transform* child = transform().getChild(i))
            loadingIcons[i] = Ref<GameObject>(child->gameObject());
}

glm::vec3 LoadingGraphic_Property::position() const {
    return glm::vec3(transform().anchoredPosition, 0.f);
}

// Drops z, and position reads it back as 0, so finalPosition needs a z of 0 for the arrival test
// to match.
void LoadingGraphic_Property::setPosition(glm::vec3 position) {
    transform().anchoredPosition = glm::vec2(position);
}

void LoadingGraphic_Property::update() {
    if (!activateLoadingTransition) return;
    setPosition(moveTowards(position(), finalPosition, transitionSpeed * Time::deltaTime()));
    if (approximately(position(), finalPosition)) arrive();
}

void LoadingGraphic_Property::arrive() {
    // Cleared first, so arrive runs once for each sweep.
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

void LoadingGraphic_Property::ActivateTransition(std::string_view gameState) {
    // The caller shows the canvas; showing it here too keeps a forgotten call from leaving a
    // curtain that never moves.
    if (GameObject* canvas = parentCanvas.get()) canvas->setActive(true);
    if (gameState == "toGame" || gameState == "toEraseData") {
        fadeOutMusic();
        isToGamePlay = gameState == "toGame" ? toGame : toEraseData;
        // Starts where the opening sweep was heading, so this must come before finalPosition is
        // overwritten; the curtain then returns to the origin.
        setPosition(finalPosition);
        finalPosition = glm::vec3(0.f);
    }
    playOpeningSound();
    activateLoadingTransition = true;
}

void LoadingGraphic_Property::fadeOutMusic() {
    if (MusicManager* music = musicManager.get()) music->FadeOutMusic();
}

void LoadingGraphic_Property::playOpeningSound() {
    if (auto* sounds = getComponent<Window_Sfx_property>()) sounds->PlaySoundEffect_OnOpen();
}

void LoadingGraphic_Property::eraseEveryData() {
    if (gameManager* home = gameMgr.get()) {
        home->TotallyEraseEveryData();
        return;
    }
    Log::error("LoadingGraphic_Property: no home controller to erase the data");
}

} // namespace game
