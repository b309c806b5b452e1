/*
 * Gathers what the platform needs to run the game: the scenes, the fonts and the callbacks for
 * sessions, replay verification and option checks. The session callback picks a ReplayFilm when
 * the options name a replay that loads, and a ReplaySession otherwise. The option check goes
 * through the same ReplayFilm::load, so both judge a replay alike.
 */
#include "game/autoplay/gameDefinition.hpp"

#include "game/content/gameResources.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/replay/replayFilm.hpp"
#include "game/replay/replaySession.hpp"
#include "game/replay/replayVerify.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/core/log.hpp"

#include <memory>

namespace game {

platform::GameDefinition makeGameDefinition() {
    platform::GameDefinition definition;
    definition.registerScenes = registerScenes;
    definition.firstScene = initSceneName;
    const platform::FontPaths fonts = GameResources::builtInFonts();
    definition.textFont = fonts.textBytes;
    definition.iconFont = fonts.iconBytes;
    definition.startSession = [](platform::EngineHost& host,
                                 const platform::Options& options) -> std::unique_ptr<platform::GameSession> {
        // A start straight into a scene passes by the start-up scene, which makes every effect
        // ahead and keeps them in the file cache for the next start: make them here instead.
        if (!options.scene.empty()) SoundLibrary::warmUpInBackground();
        if (!options.replay.empty() || !options.replayData.empty()) {
            std::string error;
            if (std::optional<Replay> replay = ReplayFilm::load(options, error))
                return std::make_unique<ReplayFilm>(host, std::move(*replay));
            // A failed load does not end the start: control falls through to the ReplaySession
            // below.
            platform::Log::warning("replay: " + error);
        }
        return std::make_unique<ReplaySession>(host, options);
    };
    definition.verify = verifyReplayFile;
    // Returns an empty string when no replay is asked for or it loads, else the message. The
    // replay loaded here is dropped; startSession loads its own.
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
