#include "game/autoplay/gameDefinition.hpp"

#include "game/autoplay/autoplaySession.hpp"
#include "game/content/gameResources.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/scenes/sceneRegistry.hpp"

#include <memory>

namespace game {

platform::GameDefinition makeGameDefinition() {
    platform::GameDefinition definition;
    definition.registerScenes = registerScenes;
    definition.firstScene = initSceneName;
    const platform::FontPaths fonts = GameResources::builtInFonts();
    definition.textFont = fonts.textBytes;
    definition.iconFont = fonts.iconBytes;
    definition.startSession = [](platform::EngineHost&,
                                 const platform::Options& options) -> std::unique_ptr<platform::GameSession> {
        // A start straight into a scene passes by the start-up scene, which makes every effect
        // ahead and keeps them in the file cache for the next start: make them here instead.
        if (!options.scene.empty()) SoundLibrary::warmUpInBackground();
        if (!options.autoplay) return nullptr;
        return std::make_unique<AutoplaySession>(options.seed.value_or(1));
    };
    return definition;
}

} // namespace game
