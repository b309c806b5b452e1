/*
 * Pairs each scene's name with its builder, which is handed over here, not called; the icon
 * scene's name comes from its own header.
 */
#include "game/scenes/sceneRegistry.hpp"

#include "game/scenes/gameScene.hpp"
#include "game/scenes/homeMenuScene.hpp"
#include "game/scenes/iconScene.hpp"
#include "game/scenes/initScene.hpp"

namespace game {

void registerScenes(platform::Engine& engine) {
    engine.registerScene(initSceneName, buildInitScene);
    engine.registerScene(homeMenuSceneName, buildHomeMenuScene);
    engine.registerScene(gameSceneName, buildGameScene);
    engine.registerScene(iconSceneName, buildIconScene);
}

} // namespace game
