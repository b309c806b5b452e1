// The autoplayer over twenty seeds: every run ends by a real loss (the offer runs out and the
// game-end menu opens), never by a run that sits still, and the replay starts a fresh run.

#include "game/autoplay/autoplayer.hpp"
#include "game/flow/gameManager_GameSide.hpp"
#include "game/flow/savedState.hpp"
#include "game/progress/game_collectablesCounter.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "tests/support/testGame.hpp"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using game::autoplayer;

class AutoplaySeed : public testing::TestWithParam<int> {};

TEST_P(AutoplaySeed, EndsItsRunByARealLossAndReplays) {
    const auto seed = static_cast<uint64_t>(GetParam());
    testsupport::TestGame game({.seed = seed});
    game::writeFirstRunValues(game.store());
    // The first seed plays the first run after installation: the tutorial.
    if (seed != 1) game.store().setString(game::keys::TutorialMode, game::savedFalse);
    autoplayer player({.seed = seed, .missProbability = 0.05});
    game.loadScene(game::gameSceneName);

    const int maxFrames = 60 * 60 * 20; // far beyond any run at this miss rate
    for (int frame = 0; frame < maxFrames && player.runs().empty(); ++frame) {
        player.beforeFrame();
        game.step();
    }
    ASSERT_EQ(player.runs().size(), 1u) << "the run never ended";
    const autoplayer::Run& run = player.runs().front();
    std::printf("autoplay seed %d: %s\n", GetParam(), autoplayer::describe(run).c_str());
    EXPECT_NE(run.loss, autoplayer::Loss::stuck) << autoplayer::describe(run);
    EXPECT_GE(run.score, 10) << "the starter groups need no steering";
    EXPECT_EQ(run.continues, 0) << "the offer's no path";
    EXPECT_TRUE(game.find("Canvas/Game End Menu")->activeSelf());

    // The replay: a fresh run scene whose ball is in play.
    EXPECT_TRUE(game.stepUntil(
        [&] {
            player.beforeFrame();
            auto* manager = platform::findObjectOfType<game::gameManager_GameSide>();
            auto* counter = platform::findObjectOfType<game::game_collectablesCounter>();
            return manager && counter && manager->gameStarted && counter->countedScore == 0 &&
                   !game.find("Canvas/Game End Menu")->activeSelf();
        },
        3.f));
}

INSTANTIATE_TEST_SUITE_P(TwentySeeds, AutoplaySeed, testing::Range(1, 21));

} // namespace
