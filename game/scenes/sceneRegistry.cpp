/*
 * Ties each scene name to the function that builds it, and hands the platform layer two game
 * hooks: the wording for a store that cannot write and the scale for text sizes.
 */
#include "game/scenes/sceneRegistry.hpp"

#include "game/audio/playerComfort.hpp"
#include "game/language/savedLanguageText.hpp"
#include "game/scenes/gameScene.hpp"
#include "game/scenes/homeMenuScene.hpp"
#include "game/scenes/iconScene.hpp"
#include "game/scenes/initScene.hpp"
#include "platform/app/storeKeeper.hpp"
#include "platform/ui/text.hpp"

namespace game {

void registerScenes(platform::Engine& engine) {
    engine.registerScene(initSceneName, buildInitScene);
    engine.registerScene(homeMenuSceneName, buildHomeMenuScene);
    engine.registerScene(gameSceneName, buildGameScene);
    engine.registerScene(iconSceneName, buildIconScene);
    // The engine's line for a store that cannot write, in the saved language.
    platform::StoreKeeper::setNotSavingText(
        [] { return savedLanguageText("store.notSaving", platform::StoreKeeper::notSavingText); });
    // Passes the function itself, not its present result, so the scale can be asked for again
    // later.
    platform::Text::setSizeScaleSource(&PlayerComfort::textScale);
}

} // namespace game
