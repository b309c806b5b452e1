/*
 * Hands the runner the scene registration, the first scene and a factory that makes an
 * AutoplaySession only when autoplay is asked for.
 */
#include "game/autoplay/gameDefinition.hpp"

#include "game/autoplay/autoplaySession.hpp"
#include "game/scenes/sceneRegistry.hpp"

#include <memory>

namespace game {

platform::GameDefinition makeGameDefinition() {
    platform::GameDefinition definition;
    definition.registerScenes = registerScenes;
    definition.firstScene = initSceneName;
    definition.startSession = [](platform::EngineHost&,
                                 const platform::Options& options) -> std::unique_ptr<platform::GameSession> {
        if (!options.autoplay) return nullptr;
        // Without a seed option the dice start from 1, so their draws repeat between launches.
        return std::make_unique<AutoplaySession>(options.seed.value_or(1));
    };
    return definition;
}

} // namespace game
