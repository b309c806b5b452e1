#include "game/autoplay/gameDefinition.hpp"

#include "game/replay/replaySession.hpp"
#include "game/scenes/sceneRegistry.hpp"

#include <memory>

namespace game {

platform::GameDefinition makeGameDefinition() {
    platform::GameDefinition definition;
    definition.registerScenes = registerScenes;
    definition.firstScene = initSceneName;
    definition.startSession = [](platform::EngineHost& host,
                                 const platform::Options& options) -> std::unique_ptr<platform::GameSession> {
        return std::make_unique<ReplaySession>(host, options);
    };
    definition.verify = verifyReplayFile;
    return definition;
}

} // namespace game
