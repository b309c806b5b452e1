/*
 * Builds the services' part of a home menu on a test engine and reads its state back through
 * object paths and the managers' process-wide instances. Construction writes first-run values,
 * load() builds the scene and runs one frame, and the accessors are for use after that. Scripted
 * service answers wanted at start belong between the two.
 */
#pragma once
// A small home-like scene for the services' tests: the two process-wide managers, a canvas with
// the games-service section and the new-version dialog.

#include "game/audio/soundEffectGate.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/home/gamesServiceSection.hpp"
#include "game/scenes/home/menuAudio.hpp"
#include "game/scenes/home/newVersionDialog.hpp"
#include "tests/support/testGame.hpp"

#include <string>

namespace servicesTest {

using namespace game;

// These must match the names the builders give their objects, since the accessors below use what
// find() returns without a null check.
inline constexpr const char* sectionPath = "Canvas/Games Service Section";
inline constexpr const char* loginPath = "Canvas/Games Service Section/Login Button";
inline constexpr const char* achievementsPath = "Canvas/Games Service Section/Achievements Button";
inline constexpr const char* leaderboardPath = "Canvas/Games Service Section/Leaderboard Button";
inline constexpr const char* dialogPath = "Canvas/New Version/Dialog";

inline void buildServicesScene(platform::Scene& scene) {
    buildGamesServiceManager(scene);
    buildRemoteSettingsManager(scene);
    platform::GameObject& canvas = ui::canvas(scene, "Canvas", 0);
    buildGamesServiceSection(canvas.transform());
    NewVersionDialog dialog = buildNewVersionDialog(canvas.transform());
    platform::GameObject& sfxObject = scene.createGameObject("Sfx Manager");
    sfxObject.addComponent<platform::AudioSource>();
    // Comes last because it needs both the finished dialog and the gate.
    attachWindowSounds(*dialog.dialog, sfxObject.addComponent<SoundEffectGate>());
}

struct ServicesScene {
    testSupport::TestGame game;

    ServicesScene() { writeFirstRunValues(game.store()); }

    // Loaded, with every start run.
    void load() {
        game.loadScene(buildServicesScene, "ServicesScene");
        game.step();
    }

    // Reached through the static instance, not the scene, so it must exist before this is called.
    GamesServiceManager& manager() const { return *GamesServiceManager::instance(); }
    RemoteSettingsManager& remote() const { return *RemoteSettingsManager::instance(); }
    std::string loginLabel() const {
        return game.find(loginPath)
            ->transform()
            .find("Label")
            ->gameObject()
            .getComponent<platform::Text>()
            ->text;
    }
    bool loginInteractable() const {
        return game.find(loginPath)->getComponent<platform::Button>()->interactable;
    }
    // Reads the icon's own active flag, so an inactive parent makes no difference.
    bool loadingIconShown() const {
        return game.find(loginPath)->transform().find("Loading Icon")->gameObject().activeSelf();
    }
    // Likewise the dialog's own flag, whatever the state of the object that holds it.
    bool dialogShown() const { return game.find(dialogPath)->activeSelf(); }
};

} // namespace servicesTest
