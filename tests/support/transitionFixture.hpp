#pragma once
// A run scene with its curtain, compulsory advert manager and advert wrapper, as the player gets
// it, and a stand-in home menu, so a test can leave runs by the curtain again and again.

#include "game/curtains/compulsoryAdvert.hpp"
#include "game/curtains/runCurtain.hpp"
#include "game/run/runManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/gameCurtain.hpp"
#include "game/scenes/gameScene.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/services/advertPlayer.hpp"
#include "tests/support/testGame.hpp"

#include <string>

namespace transitionTest {

using namespace game;
using platform::AdvertPlacements;

// Notes whether an object was shown in some frame, checked after every update: the frame a curtain
// arrives in also loads the next scene, so nothing of the old one is left to look at afterwards.
struct ShownWatch : platform::Component {
    platform::Ref<platform::GameObject> watched;
    bool* seen = nullptr;
    void lateUpdate() override {
        if (watched && watched->activeInHierarchy() && seen) *seen = true;
    }
};

// Watches the object at `path` from a new root object of the loaded scene.
inline void watchShown(testSupport::TestGame& game, const char* path, bool& seen) {
    auto& watch = platform::createGameObject("Shown Watch").addComponent<ShownWatch>();
    watch.watched = platform::Ref<platform::GameObject>(game.find(path));
    watch.seen = &seen;
}

// Scene builds since the process began: a load has happened when this changes.
inline int sceneBuilds = 0;

inline platform::GameObject* rootNamed(platform::Scene& scene, std::string_view name) {
    for (platform::GameObject* root : scene.rootObjects())
        if (root->name() == name) return root;
    return nullptr;
}

// "GameScene" with the curtain, its advert manager and the advert wrapper, whether or not the
// scene's own builder places them yet.
inline void buildRunWithCurtain(platform::Scene& scene) {
    ++sceneBuilds;
    buildGameScene(scene);
    if (!rootNamed(scene, "Loading Screen Canvas")) {
        RunManager* manager = rootNamed(scene, "Game Manager")->getComponent<RunManager>();
        buildGameCurtain(scene, manager);
    }
    if (!rootNamed(scene, "Ads Player")) buildAdvertPlayer(scene);
}

inline void buildHomeStandIn(platform::Scene& scene) {
    ++sceneBuilds;
    buildAdvertPlayer(scene);
    scene.createGameObject("Home Stand-in");
}

struct TransitionFixture {
    testSupport::TestGame game;

    TransitionFixture() {
        writeFirstRunValues(game.store());
        game.engine().registerScene(gameSceneName, buildRunWithCurtain);
        game.engine().registerScene(homeMenuSceneName, buildHomeStandIn);
        game.adverts().setReady(AdvertPlacements::interstitial, true);
    }

    std::string sceneName() { return game.engine().activeScene().name(); }

    // Loads the run and lets its opening reveal finish.
    void startRun() {
        game.loadScene(gameSceneName);
        game.stepSeconds(1.f);
    }

    RunCurtain& curtain() const {
        return *game.find("Loading Screen Canvas/Curtain")->getComponent<RunCurtain>();
    }
    RunManager& manager() const { return *game.find("Game Manager")->getComponent<RunManager>(); }
    platform::GameObject& canvas() const { return *game.find("Loading Screen Canvas"); }

    // Shows the curtain's canvas and starts its sweep, as the run's callers do.
    void activate(const char* gameState) {
        canvas().setActive(true);
        curtain().activateTransition(gameState);
    }

    // Sweeps the curtain to leave the run ("toHome" or "toReplay") and steps until the next scene
    // has loaded or an advert is showing. True when the next scene loaded.
    bool leaveRun(const char* gameState) {
        const int before = sceneBuilds;
        activate(gameState);
        game.stepUntil([&] { return sceneBuilds != before || game.adverts().showing().has_value(); }, 3.f);
        return sceneBuilds != before;
    }

    // Ends the advert being shown and steps until the next scene has loaded.
    bool finishAdvert(platform::AdvertResult result) {
        const int before = sceneBuilds;
        if (!game.adverts().completeShow(result)) return false;
        game.stepUntil([&] { return sceneBuilds != before; }, 1.f);
        return sceneBuilds != before;
    }
};

} // namespace transitionTest
