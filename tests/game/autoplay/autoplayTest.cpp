// The Autoplayer over twenty seeds: every run ends by a real loss (the offer runs out and the
// game-end menu opens), never by a run that sits still, and the replay starts a fresh run.

#include "game/autoplay/autoplayer.hpp"
#include "game/run/runManager.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "game/score/scoreCounter.hpp"
#include "tests/support/testGame.hpp"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using game::Autoplayer;

class AutoplaySeed : public testing::TestWithParam<int> {};

TEST_P(AutoplaySeed, EndsItsRunByARealLossAndReplays) {
    const auto seed = static_cast<uint64_t>(GetParam());
    testSupport::TestGame game({.seed = seed});
    game::writeFirstRunValues(game.store());
    // The first seed plays the first run after installation: the tutorial.
    if (seed != 1) game.store().setString(game::keys::tutorialMode, game::savedFalse);
    Autoplayer player({.seed = seed, .missProbability = 0.05});
    game.loadScene(game::gameSceneName);

    const int maxFrames = 60 * 60 * 20; // far beyond any run at this miss rate
    for (int frame = 0; frame < maxFrames && player.runs().empty(); ++frame) {
        player.beforeFrame();
        game.step();
    }
    ASSERT_EQ(player.runs().size(), 1u) << "the run never ended";
    const Autoplayer::Run& run = player.runs().front();
    std::printf("autoplay seed %d: %s\n", GetParam(), Autoplayer::describe(run).c_str());
    EXPECT_NE(run.loss, Autoplayer::Loss::stuck) << Autoplayer::describe(run);
    EXPECT_GE(run.score, 10) << "the starter groups need no steering";
    EXPECT_EQ(run.continues, 0) << "the offer's no path";
    EXPECT_TRUE(game.find("Canvas/Game End Menu")->activeSelf());

    // The replay: a fresh run scene whose ball is in play.
    EXPECT_TRUE(game.stepUntil(
        [&] {
            player.beforeFrame();
            auto* manager = platform::findObjectOfType<game::RunManager>();
            auto* counter = platform::findObjectOfType<game::ScoreCounter>();
            return manager && counter && manager->gameStarted && counter->countedScore == 0 &&
                   !game.find("Canvas/Game End Menu")->activeSelf();
        },
        3.f));
}

INSTANTIATE_TEST_SUITE_P(TwentySeeds, AutoplaySeed, testing::Range(1, 21));

} // namespace
