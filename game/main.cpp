#include "game/scenes/sceneRegistry.hpp"
#include "platform/app/gameRunner.hpp"

int main(int argc, char* argv[]) {
    platform::GameDefinition game;
    game.registerScenes = game::registerScenes;
    game.firstScene = game::initSceneName;
    return platform::runGame(argc, argv, game);
}
