/*
 * Puts a home menu on a whole test engine and lets a test read it back by object path.
 * Construction sets the saved values and process-wide flags, visit() builds the scene and runs a
 * frame, and the accessors then look at the live objects. Other saved values must be written
 * between construction and visit().
 */
#pragma once
// A small home scene made of the home menu's own templates (the panel, the erase dialog and the
// sound objects) around the home controller, for its tests.

#include "game/home/homeManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/home/homePanel.hpp"
#include "game/scenes/home/menuAudio.hpp"
#include "game/scenes/uiKit.hpp"
#include "tests/support/testGame.hpp"

namespace homeTest {

using namespace game;

struct HomeFixture {
    testSupport::TestGame game;

    HomeFixture() {
        // The first-run values go in first, so the accepted policy written after them is the value
        // that stays.
        writeFirstRunValues(game.store());
        game.store().setInt(keys::acceptedPrivacyPolicy, 1);
        // Static state outlasts a fixture, so it is set again for each one.
        HomeManager::allowedToQuit = true;
        platform::Application::clearQuitRequest();
    }

    // A visit to the home menu (its starts have run).
    void visit() {
        game.loadScene(
            [](platform::Scene& scene) {
                // Built first because the panel and the dialog both take its sound effects.
                MenuAudio audio = buildMenuAudio(scene, MusicId::home);
                auto& manager = scene.createGameObject("Home Manager").addComponent<HomeManager>();
                platform::GameObject& canvas = ui::canvas(scene, "Canvas", 0);
                buildHomePanel(canvas.transform(), manager, *audio.sfx);
                buildEraseDialog(canvas.transform(), manager, *audio.sfx);
            },
            "HomeTest");
        game.step();
    }

    HomeManager& manager() const { return *game.find("Home Manager")->getComponent<HomeManager>(); }
    // A missing object counts as not shown, as does one under an inactive parent.
    bool shown(std::string_view path) const {
        const platform::GameObject* object = game.find(path);
        return object && object->activeInHierarchy();
    }
    // Needs an existing object with a Text: nothing here checks for null.
    std::string text(std::string_view path) const {
        return game.find(path)->getComponent<platform::Text>()->text;
    }
};

inline constexpr const char* rankPanel = "Canvas/Home Panel/Score Card/Rank Panel";
inline constexpr const char* rankHint = "Canvas/Home Panel/Score Card/Rank Hint";
inline constexpr const char* rankText = "Canvas/Home Panel/Score Card/Rank Panel/Rank";
inline constexpr const char* highScoreText = "Canvas/Home Panel/Score Card/High Score";
inline constexpr const char* rankUpSignal = "Canvas/Home Panel/Rank Up Signal";
inline constexpr const char* newBestSignal = "Canvas/Home Panel/New Best Signal";
inline constexpr const char* eraseDialog = "Canvas/Erase Dialog";

} // namespace homeTest
