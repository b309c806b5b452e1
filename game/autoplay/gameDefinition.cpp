#include "game/autoplay/gameDefinition.hpp"

#include "game/replay/replayFilm.hpp"
#include "game/replay/replaySession.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/core/log.hpp"

#include <memory>

namespace game {

platform::GameDefinition makeGameDefinition() {
    platform::GameDefinition definition;
    definition.registerScenes = registerScenes;
    definition.firstScene = initSceneName;
    definition.startSession = [](platform::EngineHost& host,
                                 const platform::Options& options) -> std::unique_ptr<platform::GameSession> {
        if (!options.replay.empty() || !options.replayData.empty()) {
            std::string error;
            if (std::optional<Replay> replay = ReplayFilm::load(options, error))
                return std::make_unique<ReplayFilm>(host, std::move(*replay));
            platform::Log::warning("replay: " + error);
        }
        return std::make_unique<ReplaySession>(host, options);
    };
    definition.verify = verifyReplayFile;
    definition.checkOptions = [](const platform::Options& options) -> std::string {
        if (options.replay.empty() && options.replayData.empty()) return {};
        std::string error;
        if (ReplayFilm::load(options, error)) return {};
        return "hopline: --replay: " + error;
    };
    definition.filmScene = gameSceneName;
    return definition;
}

} // namespace game
