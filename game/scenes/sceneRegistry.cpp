#include "game/scenes/sceneRegistry.hpp"

#include "game/scenes/gameScene.hpp"
#include "platform/render/camera.hpp"

namespace game {
namespace {

// Until the start-up scene is built, the first scene is an empty stage with a camera so every
// front end has something to run.
void buildStartStage(platform::Scene& scene) {
    auto& cameraObject = scene.createGameObject("Main Camera");
    cameraObject.setTag("MainCamera");
    cameraObject.addComponent<platform::Camera>();
}

} // namespace

void registerScenes(platform::Engine& engine) {
    engine.registerScene(initSceneName, buildStartStage);
    engine.registerScene(gameSceneName, buildGameScene);
}

} // namespace game
