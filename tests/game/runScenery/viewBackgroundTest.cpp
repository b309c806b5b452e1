// The background along the run: the world type's sky and fog, the turn between owned world types
// from run to run, and the chain of pieces that keeps one or two ahead of the ball.

#include "game/runScenery/backgroundArtManager.hpp"
#include "game/runScenery/backgroundPiece.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/renderSettings.hpp"
#include "tests/support/runFixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace runTest;

namespace {

BackgroundArtManager& art(RunFixture& run) {
    return *run.component<BackgroundArtManager>("Background Art Manager");
}

// Sorted because the order in which objects are found is not relied on: front() is the piece
// farthest behind and back() the one farthest ahead.
std::vector<float> pieceZs() {
    std::vector<float> zs;
    for (BackgroundPiece* piece : platform::Engine::current().findObjectsOfType<BackgroundPiece>())
        zs.push_back(piece->transform().position().z);
    std::sort(zs.begin(), zs.end());
    return zs;
}

// At each landing, turn toward the side the next group shows, as a careful player does.
void steerForNextGroup(RunFixture& run) {
    BallBounceController& ball = run.ball();
    const BoxGroup* landed = ball.detectedBoxGroup.get();
    // Without a landed group, or with none linked after it, there is nothing to steer for and the
    // ball is left alone.
    const BoxGroup* next = landed ? landed->boxGroupAfterThis.get() : nullptr;
    if (!next) return;
    const float x = ball.transform().position().x;
    // Presses only when the ball is on the wrong side, so a group with both boxes, or one whose
    // box is already in line, gets no move.
    if (next->boxGroupState == BoxGroupState::leftSideOn && x > 0.f) ball.moveBallLeftClicked();
    if (next->boxGroupState == BoxGroupState::rightSideOn && x < 0.f) ball.moveBallRightClicked();
}

// Loads a run with `owned` unlocked and `current` chosen; returns what it saved for the next run.
int nextWorldAfterRun(std::string_view owned, int current, uint64_t seed = 1) {
    RunFixture run;
    run.game.store().setString(keys::unlockedWorldTypeIds, owned);
    run.game.store().setInt(keys::currentWorldType, current);
    // Seeded just before the load, so the pick made during the load or first frame can be repeated
    // for a given seed. The store is filled first for the same reason.
    platform::Random::setSeed(seed);
    run.load();
    run.game.step();
    EXPECT_EQ(art(run).currentWorldType, current) << "this run shows the chosen world";
    // Read after a single frame: the next run's world is saved as this one starts, not when it
    // ends. The store and currentWorldType may therefore already differ.
    return run.game.store().getInt(keys::currentWorldType);
}

TEST(ViewBackground, TheSkyAndFogTakeThisRunsWorldType) {
    for (int world : {0, 2, 4}) {
        RunFixture run;
        run.game.store().setInt(keys::currentWorldType, world);
        run.load();
        run.game.step();
        // The world type's number is also its index in the catalogue.
        const catalogue::WorldType& look = catalogue::worldTypes()[static_cast<size_t>(world)];
        const platform::Camera* camera = run.component<platform::Camera>("Game Camera/Main Camera");
        EXPECT_EQ(camera->backgroundColor, look.skyHorizon) << world;
        EXPECT_EQ(camera->backgroundTopColor, look.skyTop) << world;
        EXPECT_EQ(platform::RenderSettings::fog.color, glm::vec3(look.skyHorizon)) << world;
    }
}

TEST(ViewBackground, EachRunSavesAnotherOwnedWorldTypeForTheNext) {
    struct Case {
        std::string_view owned;
        int current;
        int next;
    };
    // With one world owned there is nothing to turn to, so it stays; with two they alternate.
    // "3,3" lists one world twice, which gives no second choice.
    for (const Case& c : {Case{"0", 0, 0}, Case{"0,3", 0, 3}, Case{"0,3", 3, 0}, Case{"3,3", 3, 3}})
        EXPECT_EQ(nextWorldAfterRun(c.owned, c.current), c.next) << c.owned << " from " << c.current;

    std::map<int, int> picks;
    for (uint64_t seed = 1; seed <= 40; ++seed)
        ++picks[nextWorldAfterRun("0,2,5", 2, seed)];
    // Uses count() because picks[2] would add an entry for 2 just by asking. The 40 picks are
    // shared by worlds 0 and 5, about 20 each if the draw is even, so a floor of 10 leaves room
    // for chance.
    EXPECT_EQ(picks.count(2), 0u) << "never the current one";
    EXPECT_GE(picks[0], 10);
    EXPECT_GE(picks[5], 10);
}

TEST(ViewBackground, ADamagedOwnedListNeverSavesAWorldTypeTheGameDoesNotHave) {
    struct Case {
        std::string_view owned;
        int current;
        int next;
    };
    // Numbers outside the catalogue drop out before the choice. "0,2147483647" leaves just 0, so 0
    // stays, while "2147483647,0,4" still has 4 to turn to.
    for (const Case& c : {Case{"0,2147483647", 0, 0}, Case{"3,-1,99", 3, 3}, Case{"2147483647,0,4", 0, 4}})
        EXPECT_EQ(nextWorldAfterRun(c.owned, c.current), c.next) << c.owned << " from " << c.current;
}

TEST(ViewBackground, AnUnknownWorldTypeShowsTheFirstWithAWarning) {
    RunFixture run;
    run.game.store().setInt(keys::currentWorldType, 17);
    run.load();
    run.game.step();
    EXPECT_EQ(art(run).currentWorldType, 0);
    EXPECT_TRUE(run.game.logged(platform::LogLevel::warning, "unknown world type 17"));
    EXPECT_FALSE(pieceZs().empty());
}

TEST(ViewBackground, PiecesAreLaidAheadOfTheBallAndRemovedBehindIt) {
    RunFixture run;
    run.load();
    run.game.step(2);
    EXPECT_EQ(pieceZs(), (std::vector<float>{0.f, 100.f})) << "the first piece asks for the next at once";
    while (run.ball().transform().position().z < 150.f) {
        ASSERT_TRUE(run.land());
        ASSERT_TRUE(run.manager().gameStarted) << "lost at z " << run.ball().transform().position().z;
        steerForNextGroup(run);
        const float ballZ = run.ball().transform().position().z;
        const std::vector<float> zs = pieceZs();
        ASSERT_FALSE(zs.empty());
        // The extra 6 is one hop, the distance the ball covers between two checks. With the ball
        // at z 150 nothing may lie below 89, and the newest piece has to be at 195 or more, so 100
        // stays and 200 must be there.
        EXPECT_GE(zs.front(), ballZ - 55.f - 6.f) << "nothing lingers far behind";
        EXPECT_GE(zs.back(), ballZ + 45.f) << "always a piece ahead";
        EXPECT_LE(zs.size(), 3u);
        ASSERT_TRUE(run.game.stepUntil([&] { return run.ball().canBounce; }, 1.f));
    }
    EXPECT_EQ(pieceZs().front(), 100.f);
}

TEST(ViewBackground, TheChainGoesOnFromTheNewestPieceAfterAWorldReset) {
    RunFixture run;
    run.load();
    run.game.step(2);
    BackgroundArtManager& manager = art(run);
    run.manager().worldIsAtFarthestPoint(600.f);
    EXPECT_EQ(manager.nextSpawnPoint, glm::vec3(0.f, 0.f, 100.f));
    // A piece asked for in the reset frame, before the frame's end, lands at (0, 0, 100).
    manager.spawnNextBackgroundArt();
    EXPECT_EQ(manager.newBackgroundObject->transform().position(), glm::vec3(0.f, 0.f, 100.f));
    run.game.step();
    // The piece just laid at 100 is now the newest, so the next one belongs 100 farther on.
    EXPECT_EQ(manager.nextSpawnPoint, glm::vec3(0.f, 0.f, 200.f));
}

TEST(ViewBackground, APieceLaidAfterTheBallIsGoneSaysSoOnceAndWaits) {
    RunFixture run;
    run.load();
    run.game.step(2);
    run.game.find("Ball")->setActive(false);
    art(run).spawnNextBackgroundArt();
    // Counts the log entries that hold the message, so the two readings below can be compared. The
    // first may be above 1, since more than one piece can report it.
    auto said = [&] {
        const auto& log = run.game.log();
        return std::count_if(log.begin(), log.end(), [](const platform::LogEntry& e) {
            return e.text.find("The ball is missing") != std::string::npos;
        });
    };
    run.game.step(3);
    const auto early = said();
    EXPECT_GE(early, 1);
    run.game.stepSeconds(2.f);
    EXPECT_EQ(said(), early) << "once per piece, not every frame the game-end menu stands";
}

} // namespace
