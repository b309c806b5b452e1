// Replays: a run recorded in the real run scene steps again to the same score, an edit to what
// the run saw makes it diverge, and a damaged or foreign file is refused with one line.

#include "game/autoplay/autoplayer.hpp"
#include "game/replay/replayFile.hpp"
#include "game/replay/replayLink.hpp"
#include "game/replay/replayRecorder.hpp"
#include "game/replay/replaySession.hpp"
#include "game/replay/replayVerify.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/sceneRegistry.hpp"
#include "platform/app/frameClock.hpp"
#include "platform/core/random.hpp"
#include "platform/services/adverts.hpp"
#include "tests/support/testGame.hpp"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace {

using game::RecordedRun;
using game::Replay;
using game::ReplayVerdictKind;

// Records runs played by an autoplayer or by scripted taps, and gives the recorded bytes to the
// verifier, which plays them again and returns a verdict. A recorder attached to the engine before
// the run scene loads hands over a RecordedRun when the run ends. Tests verify those bytes as they
// are, or decode them to a Replay, change it, encode it and verify the result. Saved values must
// be set before the scene loads, since the run is played with them and the replay carries them.
// The remaining tests cover the session that keeps, shares and shows the best run, the file's
// round trip, and the clock that turns display times into steps.
struct RunSetUp {
    int world = 0;
    int skin = 0;
    int controlType = 1; // 0 swipes, 1 buttons
    bool tutorial = false;
    // Left empty, no seed is passed to the recorder; the seed the run was played with can still be
    // read from the RecordedRun.
    std::optional<uint64_t> seed;
    float frameTime = 1.f / 60.f;
};

// Call it before loading the run scene. The first-run values go in first so that the settings
// written after them have the last word. Tutorial mode is saved as text, unlike the other three,
// which are integers.
void prepare(testSupport::TestGame& game, const RunSetUp& setUp) {
    game::writeFirstRunValues(game.store());
    game.store().setInt(game::keys::currentWorldType, setUp.world);
    game.store().setInt(game::keys::currentBallSkin, setUp.skin);
    game.store().setInt(game::keys::controlType, setUp.controlType);
    game.store().setString(game::keys::tutorialMode, setUp.tutorial ? game::savedTrue : game::savedFalse);
}

// One autoplayed run, recorded from its build to its game-end menu.
RecordedRun recordAutoplayedRun(const RunSetUp& setUp, uint64_t playerSeed, double missProbability = 0.05) {
    // Declared outside the inner block because the recorder's callback writes to it by reference
    // and the result has to survive the game. The block ends the game, recorder and player before
    // the caller starts verifying.
    std::optional<RecordedRun> recorded;
    {
        testSupport::TestGame game({.seed = playerSeed, .frameTime = setUp.frameTime});
        prepare(game, setUp);
        game::ReplayRecorder recorder(game.engine());
        // Has to come before loadScene, since it is the next run to be built that takes this seed.
        if (setUp.seed) recorder.setNextRunSeed(*setUp.seed);
        recorder.runFinished.add(&recorder, [&](const RecordedRun& run) {
            // Keeps the first finished run, so a later one could not replace it before the loop
            // sees the result.
            if (!recorded) recorded = run;
        });
        game::Autoplayer player({.seed = playerSeed, .missProbability = missProbability, .replay = false});
        game.loadScene(game::gameSceneName);
        // A cap for runs that do not end: 72,000 frames, which is 20 minutes at 1/60 s a frame and
        // 500 seconds at 1/144 s.
        for (int frame = 0; frame < 60 * 60 * 20 && !recorded; ++frame) {
            // The player acts before the step, so that its input belongs to the frame about to be
            // stepped and recorded.
            player.beforeFrame();
            game.step();
        }
    }
    EXPECT_TRUE(recorded.has_value()) << "the run never ended";
    // GoogleTest's fatal assertions cannot be used in a function that returns a value, so a run
    // that never ended is marked as a failure above and an empty RecordedRun goes back. Callers
    // that assert on its bytes stop there.
    return recorded.value_or(RecordedRun{});
}

// Does not stop the test on a file that fails to decode: the failure is recorded and the replay is
// returned as far as it was read.
Replay decoded(const RecordedRun& run) {
    game::ReplayReadResult read = game::decodeReplay(run.bytes);
    EXPECT_EQ(read.status, game::ReplayReadResult::Status::ok) << read.error;
    return read.replay;
}

TEST(ReplayVerify, AutoplayedRunsOfEveryWorldAndControlTypeVerifyToTheirScores) {
    const int worlds = int(game::catalogue::worldTypes().size());
    // World w is played with skin and control type w % 2, so two worlds are the fewest that cover
    // both controls: world 0 with swipes and player seed 10, world 1 with buttons and player seed
    // 11.
    ASSERT_GE(worlds, 2);
    struct Case {
        RunSetUp setUp;
        uint64_t playerSeed;
    };
    std::vector<Case> cases;
    for (int world = 0; world < worlds; ++world)
        cases.push_back(
            {{.world = world, .skin = world % 2, .controlType = world % 2}, uint64_t(10 + world)});
    cases.push_back({{.tutorial = true}, 3});                           // the first run: the tutorial
    cases.push_back({{.controlType = 0, .frameTime = 1.f / 144.f}, 4}); // a 144 Hz display's steps
    for (const Case& c : cases) {
        SCOPED_TRACE("world " + std::to_string(c.setUp.world) + ", control " +
                     std::to_string(c.setUp.controlType) + (c.setUp.tutorial ? ", tutorial" : ""));
        const RecordedRun run = recordAutoplayedRun(c.setUp, c.playerSeed);
        ASSERT_FALSE(run.bytes.empty());
        // A run lost at once would give the verifier next to nothing to compare, so a minimum
        // score is asked for.
        EXPECT_GE(run.score, 10);
        const game::ReplayVerdict verdict = game::verifyReplay(run.bytes);
        EXPECT_EQ(verdict.kind, ReplayVerdictKind::Consistent) << verdict.reason;
        EXPECT_EQ(verdict.score, run.score);
        EXPECT_EQ(verdict.coins, run.coins);
        EXPECT_EQ(verdict.frames, run.frames);
        EXPECT_EQ(verdict.seed, run.seed);
        // Counts and the seed must match exactly; only the time, a floating-point value, is given
        // a tolerance.
        EXPECT_NEAR(verdict.gameSeconds, run.gameSeconds, 1e-9);
        EXPECT_TRUE(verdict.outcome == "fell" || verdict.outcome == "hit an obstacle") << verdict.outcome;
        EXPECT_TRUE(verdict.reason.empty());
    }
}

TEST(ReplayVerify, TheCallersSeedPlaysTheRunAndTheSameSeedPlaysTheSameBoxes) {
    const RecordedRun a = recordAutoplayedRun({.seed = 424242}, 5);
    // The player's seed is 5 in both runs too. The player's misses depend on it, so with another
    // one the steps and checksums could differ although the boxes were the same.
    const RecordedRun b = recordAutoplayedRun({.seed = 424242}, 5);
    EXPECT_EQ(a.seed, 424242u);
    const Replay ra = decoded(a), rb = decoded(b);
    EXPECT_EQ(ra.steps, rb.steps);
    EXPECT_EQ(ra.checksums, rb.checksums) << "one seed and one player give one run";
    EXPECT_EQ(a.score, b.score);
}

// A player's own presses: the steering buttons tapped where they are on screen, a few times a
// second, whatever the boxes say.
RecordedRun recordTappedRun() {
    std::optional<RecordedRun> recorded;
    {
        testSupport::TestGame game({.seed = 9});
        prepare(game, {.controlType = 1});
        game::ReplayRecorder recorder(game.engine());
        recorder.runFinished.add(&recorder, [&](const RecordedRun& run) {
            if (!recorded) recorded = run;
        });
        game.loadScene(game::gameSceneName);
        const char* buttons[] = {"Canvas/HUD/Left Button", "Canvas/HUD/Right Button"};
        for (int i = 0; i < 4000 && !recorded; ++i) {
            const char* button = buttons[(i / 37) % 2];
            // One tap in every 37 frames, on alternating sides: left at frame 20, right at 57,
            // left again at 94. A button that is not on screen has no centre, and its tap is left
            // out.
            if (i % 37 == 20 && game.screenCenterOf(button)) game.tap(button);
            game.step();
        }
    }
    EXPECT_TRUE(recorded.has_value());
    return recorded.value_or(RecordedRun{});
}

TEST(ReplayVerify, ATappedRunVerifiesAndAnyEditToWhatItSawDivergesOrIsRefused) {
    const RecordedRun run = recordTappedRun();
    ASSERT_FALSE(run.bytes.empty());
    const Replay original = decoded(run);
    // The first two edits below change touches; in a replay without any they would alter nothing
    // and could not be noticed.
    ASSERT_GE(original.events.size(), 4u) << "the taps are in the replay";
    const game::ReplayVerdict verdict = game::verifyReplay(run.bytes);
    // The unedited run has to verify first, otherwise a verdict against an edited copy would say
    // nothing about the edit.
    ASSERT_EQ(verdict.kind, ReplayVerdictKind::Consistent) << verdict.reason;
    EXPECT_EQ(verdict.score, run.score);

    struct Edit {
        const char* what;
        std::function<void(Replay&)> apply;
    };
    const Edit edits[] = {
        {"a tap moved to the other button",
         [](Replay& r) {
             for (game::ReplayEvent& e : r.events)
                 if (e.kind == game::ReplayEvent::Kind::touchDown) {
                     // Mirrors the touch about the middle of a screen 1080 wide, with x8 counted
                     // in eighths: x 270 is stored as 2160 and becomes 8640 - 2160 = 6480, which
                     // is x 810. Only the first press moves; its release stays where it was.
                     e.x8 = 1080 * 8 - e.x8;
                     break;
                 }
         }},
        {"a tap a second later",
         [](Replay& r) {
             // Press and release move by the same 60 frames, so a tap keeps its length, except
             // near the end, where both stop at the last step's index: with 1000 steps, frame 950
             // becomes 999 and not 1010.
             for (game::ReplayEvent& e : r.events)
                 if (e.kind == game::ReplayEvent::Kind::touchDown ||
                     e.kind == game::ReplayEvent::Kind::touchUp)
                     e.frame = std::min<std::uint32_t>(e.frame + 60, std::uint32_t(r.steps.size() - 1));
         }},
        {"one frame's step longer", [](Replay& r) { r.steps[r.steps.size() / 3] = 2.f / 60.f; }},
        {"another seed", [](Replay& r) { r.seed ^= 1; }},
        {"another skin",
         [](Replay& r) {
             // The run was recorded with skin 0, the default of RunSetUp, so 1 is a real change.
             for (game::ReplaySavedValue& v : r.savedValues)
                 if (v.key == game::keys::currentBallSkin) v.intValue = 1;
         }},
        {"a higher score", [](Replay& r) { r.score += 1; }},
    };
    for (const Edit& edit : edits) {
        // Starts from a fresh copy each time, so that every edit is judged alone and none builds
        // on the one before.
        Replay edited = original;
        edit.apply(edited);
        // Encoding again writes a complete file around the edit, unlike the flipped bit in the
        // refusal test further down, so it is the altered content that has to give it away.
        const game::ReplayVerdict v = game::verifyReplay(game::encodeReplay(edited));
        EXPECT_NE(v.kind, ReplayVerdictKind::Consistent) << edit.what << " went unnoticed";
        EXPECT_FALSE(v.reason.empty()) << edit.what;
    }
}

// A continue bought by watching a rewarded advert: what the run learnt of the advert (ready, its
// end) is in the replay, and the verifier's stand-in service tells the run the same.
TEST(ReplayVerify, ARunContinuedByARewardedAdvertVerifies) {
    constexpr const char* watchPath = "Canvas/Continuation Menu/Card/Watch Ad To Continue";
    std::optional<RecordedRun> recorded;
    {
        testSupport::TestGame game({.seed = 14});
        prepare(game, {.controlType = 1});
        // Set before the scene loads, so the advert is there by the time the run comes to offer
        // it.
        game.adverts().setReady(platform::AdvertPlacements::rewarded, true);
        game::ReplayRecorder recorder(game.engine());
        recorder.runFinished.add(&recorder, [&](const RecordedRun& run) {
            if (!recorded) recorded = run;
        });
        game::Autoplayer player({.seed = 14, .missProbability = 0.3, .replay = false});
        game.loadScene(game::gameSceneName);
        bool watched = false;
        int offerFrames = 0; // the offer comes in for a moment before its buttons take taps
        for (int frame = 0; frame < 60 * 60 * 20 && !recorded; ++frame) {
            // The order of the conditions matters: the counter goes up only in frames where the
            // button is on screen and the advert has not been watched, so the tap falls on the
            // 61st such frame.
            if (!watched && game.screenCenterOf(watchPath) && ++offerFrames > 60) {
                watched = true;
                ASSERT_TRUE(game.tap(watchPath));
                // The advert does not appear with the tap itself, so the game is stepped for up to
                // two seconds until it shows. The player is not asked for input in these steps or
                // in the half second after them.
                ASSERT_TRUE(game.stepUntil([&] { return game.adverts().showing().has_value(); }, 2.f));
                game.stepSeconds(0.5f);
                ASSERT_TRUE(game.adverts().completeShow(platform::AdvertResult::finished));
            }
            player.beforeFrame();
            game.step();
        }
        ASSERT_TRUE(watched) << "the run never offered the advert";
    }
    ASSERT_TRUE(recorded.has_value());
    EXPECT_EQ(recorded->outcome == game::ReplayOutcome::leftTheRun, false);
    const game::ReplayVerdict verdict = game::verifyReplay(recorded->bytes);
    EXPECT_EQ(verdict.kind, ReplayVerdictKind::Consistent) << verdict.reason;
    EXPECT_EQ(verdict.continues, 1);
    EXPECT_EQ(verdict.score, recorded->score);
    const Replay r = decoded(*recorded);
    // Looks into the file itself: the advert's end must be there as an event of its own, with the
    // result in field b, because that is what the verifier has to pass on to the run.
    EXPECT_TRUE(std::any_of(r.events.begin(), r.events.end(), [](const game::ReplayEvent& e) {
        return e.kind == game::ReplayEvent::Kind::advertFinished &&
               e.b == int(platform::AdvertResult::finished);
    }));
}

// Anything a well-formed file may say, said at random: inputs of every kind at any frame, odd
// steps, advert outcomes nobody asked for. The verifier steps them all to a verdict (under the
// sanitizers: without a fault), and never past the replay's own length.
TEST(ReplayVerify, RandomWellFormedInputsAlwaysComeToAVerdict) {
    const RecordedRun run = recordAutoplayedRun({}, 8, 0.3);
    const Replay original = decoded(run);
    // A fixed seed gives the same 60 altered replays each time, so a failure can be repeated.
    platform::Random::Generator dice(77);
    for (int round = 0; round < 60; ++round) {
        Replay r = original;
        const auto frames = std::uint32_t(r.steps.size());
        for (int i = 0; i < 12; ++i) {
            game::ReplayEvent e;
            e.frame = dice.below(frames);
            e.kind = game::ReplayEvent::Kind(dice.below(game::ReplayEvent::kindCount));
            e.finger = int(dice.below(4));
            // Reaches half a screen past either edge: x8 runs from -4320 to 12959, which is x from
            // -540 to just under 1620 on a screen 1080 wide. The next line does the same for the
            // height of 1920.
            e.x8 = int(dice.below(1080 * 8 * 2)) - 1080 * 4;
            e.y8 = int(dice.below(1920 * 8 * 2)) - 1920 * 4;
            e.a = int(dice.below(16));
            e.b = int(dice.below(4));
            r.events.push_back(e);
        }
        // The new events were appended, so the list is put back in frame order. The sort is
        // stable: within one frame the recorded events stay in their order and ahead of the added
        // ones.
        std::stable_sort(
            r.events.begin(), r.events.end(),
            [](const game::ReplayEvent& x, const game::ReplayEvent& y) { return x.frame < y.frame; });
        // Changes up to five steps, fewer if an index is drawn twice, to lengths between zero and
        // a third of a second, the cut that the frame clock test below expects for a stall.
        for (int i = 0; i < 5; ++i)
            r.steps[dice.below(frames)] = dice.range(0.f, 1.f / 3.f);
        const game::ReplayVerdict v = game::verifyReplay(game::encodeReplay(r));
        // Matching and diverging are both acceptable ends here. A refused file would mean that the
        // changes had made it malformed, and the run would not have been stepped at all.
        EXPECT_NE(v.kind, ReplayVerdictKind::BadFile) << v.reason;
        EXPECT_LE(v.frames, frames);
    }
}

TEST(ReplayVerify, ADamagedForeignOrOversizedFileIsRefusedWithOneLine) {
    const RecordedRun run = recordAutoplayedRun({}, 6, 0.5);
    ASSERT_FALSE(run.bytes.empty());
    const std::vector<uint8_t>& good = run.bytes;
    Replay foreign = decoded(run);
    // Only the build id differs from a good recording, so nothing else can be the cause of the
    // refusal.
    foreign.buildId = "0.0.1-0123456789abcdef";

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "not a replay"});
    cases.push_back({"cut short", std::vector<uint8_t>(good.begin(), good.end() - 7), "cut short"});
    auto flipped = good;
    // Flips a single bit of the middle byte and keeps the length, so the file cannot be taken for
    // one cut short.
    flipped[flipped.size() / 2] ^= 0x10;
    cases.push_back({"one bit flipped", flipped, "damaged"});
    auto newer = good;
    // Byte 4 is read as the format number. The reason must speak of a newer game, not of damage,
    // although just one byte differs from a good file.
    newer[4] = 9;
    cases.push_back({"a newer format", newer, "newer game"});
    cases.push_back({"oversized", std::vector<uint8_t>(Replay::maxFileBytes + 1, 0), "larger than"});
    cases.push_back({"another build", game::encodeReplay(foreign), "another build"});
    for (const Case& c : cases) {
        const game::ReplayVerdict v = game::verifyReplay(c.bytes);
        EXPECT_EQ(v.kind, ReplayVerdictKind::BadFile) << c.what;
        // Looks for a fragment, so the rest of the sentence may change freely; the line after it
        // holds the reason to a single line.
        EXPECT_NE(v.reason.find(c.says), std::string::npos) << c.what << ": " << v.reason;
        EXPECT_EQ(v.reason.find('\n'), std::string::npos) << c.what;
    }
}

// The game's own session: a finished run becomes the best run in the saved state, the home menu
// offers it, and watching it plays the run again and leaves the player's saved state as it was.
TEST(ReplaySession, TheBestRunIsKeptOfferedAtHomeAndWatchedWithoutTouchingTheSave) {
    testSupport::TestGame game({.seed = 21});
    prepare(game, {.controlType = 1});
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "hopline-replay-session-test";
    // Clears what an earlier run of the test may have left. A failed assertion returns before the
    // removal at the end, and a best run still lying here could be taken up by the new session.
    std::filesystem::remove_all(dir);
    platform::Options options;
    options.dataDir = dir;
    game::ReplaySession session(game.host(), options);
    game::Autoplayer player({.seed = 21, .missProbability = 0.05, .replay = false});
    game.loadScene(game::gameSceneName);
    // Steps through the session and not through game.step(), because it is the session that
    // records, keeps the best run and plays the film.
    const auto frame = [&] { session.runFrame(game.host(), 1.f / 60.f); };
    for (int i = 0; i < 60 * 60 * 20 && game::ReplaySession::lastReplay().empty(); ++i) {
        player.beforeFrame();
        frame();
    }
    const std::optional<Replay> best = game::ReplaySession::bestRun();
    ASSERT_TRUE(best.has_value()) << "the finished run is kept as the best";
    EXPECT_TRUE(std::filesystem::exists(dir / "best-run.hlr"));
    // Shared as a link to the web build's page that carries the whole file, and as a file.
    const std::string link = session.shareBestRun();
    const std::string page = "https://example.com/hopline/play/?replay=";
    // rfind with position 0 can only match at the very start, so this asks that the link begin
    // with the page. The text after it is then turned back into the bytes of a file.
    ASSERT_EQ(link.rfind(page, 0), 0u) << link;
    std::vector<uint8_t> linked;
    ASSERT_TRUE(game::replayFromLinkText(link.substr(page.size()), linked));
    const game::ReplayReadResult fromLink = game::decodeReplay(linked);
    ASSERT_EQ(fromLink.status, game::ReplayReadResult::Status::ok) << fromLink.error;
    EXPECT_EQ(fromLink.replay.score, best->score);
    EXPECT_EQ(fromLink.replay.checksums, best->checksums);
    EXPECT_TRUE(std::filesystem::exists(dir / "shared" /
                                        ("hopline-best-run-" + std::to_string(best->score) + ".hlr")));

    game.loadScene(game::homeMenuSceneName);
    // Gives the home menu 240 frames, four seconds, to come up before its button is looked for.
    for (int i = 0; i < 240; ++i)
        frame();
    ASSERT_TRUE(game.find("Canvas/Home Panel/Best Run Button")->activeInHierarchy());
    // Read after the finished run has been counted and before the film starts, so any difference
    // at the end would come from watching.
    const int highscore = game.store().getInt(game::keys::highScore);
    const int coins = game.store().getInt(game::keys::iCoinsAvailable);
    const auto at = game.screenCenterOf("Canvas/Home Panel/Best Run Button");
    ASSERT_TRUE(at.has_value());
    // Press and release are separate, with a session frame between them, so that the frame with
    // the finger down also goes through the session.
    game.pressAt(*at);
    frame();
    game.releaseAt(*at);
    for (int i = 0; i < 3; ++i)
        frame();
    ASSERT_EQ(game.engine().activeScene().name(), game::gameSceneName) << "the film plays the run scene";
    ASSERT_NE(game.find("Replay Film"), nullptr);
    // The film uses one recorded step a frame, so this many frames play it whole, and the ten more
    // let it come to its end and show the final status.
    for (std::size_t i = 0; i < best->steps.size() + 10; ++i)
        frame();
    // A find result of 0 asks that the status begin with this text and leaves open what follows.
    EXPECT_EQ(game.find("Replay Film/Status")
                  ->getComponent<platform::Text>()
                  ->text.find("REPLAY  score " + std::to_string(best->score)),
              0u);
    game.pushKey(platform::Key::Escape);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(game.engine().activeScene().name(), game::homeMenuSceneName)
        << "Escape leaves the film for home";
    EXPECT_EQ(game.store().getInt(game::keys::highScore), highscore) << "watching is no play";
    EXPECT_EQ(game.store().getInt(game::keys::iCoinsAvailable), coins);
    std::filesystem::remove_all(dir);
}

TEST(ReplayFile, EncodesEveryFieldAndReadsItBack) {
    Replay r;
    r.buildId = "1.2.3-abc";
    // The top bit is set and all 64 bits matter, so a seed cut to 32 bits or squeezed through a
    // signed conversion would show.
    r.seed = 0xFEDCBA9876543210ull;
    r.time = 12.5;
    r.unscaledTime = 13.25;
    r.frameCount = 777;
    r.timeScale = 0.f;
    r.fixedAccumulator = 0.0125;
    r.flags = 0x35;
    // One saved integer and one saved string: the flag in second place tells which of the two
    // values counts.
    r.savedValues = {{"Highscore", false, -5, ""}, {"TutorialMode", true, 0, "False"}};
    // Two equal steps followed by three different ones, so both a run longer than one and runs of
    // a single step are written, with zero and a third of a second among them.
    r.steps = {1.f / 60.f, 1.f / 60.f, 0.0173f, 0.f, 1.f / 3.f};
    // The values stand for frame, kind, finger, x8, y8, a and b. The first event has a negative
    // y8, which must keep its sign.
    r.events = {{0, game::ReplayEvent::Kind::touchDown, 2, 800, -16, 0, 0},
                {3, game::ReplayEvent::Kind::advertFinished, 0, 0, 0, 1, 2}};
    r.score = 99;
    r.coins = -3;
    r.continues = 2;
    r.outcome = game::ReplayOutcome::obstacle;
    const game::ReplayReadResult read = game::decodeReplay(game::encodeReplay(r));
    ASSERT_EQ(read.status, game::ReplayReadResult::Status::ok) << read.error;
    const Replay& b = read.replay;
    EXPECT_EQ(b.buildId, r.buildId);
    EXPECT_EQ(b.seed, r.seed);
    EXPECT_EQ(b.time, r.time);
    EXPECT_EQ(b.unscaledTime, r.unscaledTime);
    EXPECT_EQ(b.frameCount, r.frameCount);
    EXPECT_EQ(b.timeScale, r.timeScale);
    // Compared exactly, not nearly: 0.0125 has no exact binary form, so a double stored as a float
    // would come back different.
    EXPECT_EQ(b.fixedAccumulator, r.fixedAccumulator);
    EXPECT_EQ(b.flags, r.flags);
    ASSERT_EQ(b.savedValues.size(), 2u);
    EXPECT_EQ(b.savedValues[0].intValue, -5);
    EXPECT_EQ(b.savedValues[1].stringValue, "False");
    EXPECT_EQ(b.steps, r.steps);
    ASSERT_EQ(b.events.size(), 2u);
    EXPECT_EQ(b.events[0].finger, 2);
    EXPECT_EQ(b.events[0].x8, 800);
    EXPECT_EQ(b.events[0].y8, -16);
    EXPECT_EQ(b.events[1].frame, 3u);
    EXPECT_EQ(b.events[1].b, 2);
    EXPECT_EQ(b.score, 99);
    EXPECT_EQ(b.coins, -3);
    EXPECT_EQ(b.continues, 2);
    EXPECT_EQ(b.outcome, game::ReplayOutcome::obstacle);
}

// -0 and +0 are written alike (no ticks): a file that read back as one run must write as one,
// so what is written once writes the same every time after.
TEST(ReplayFile, StepsWrittenAlikeShareOneRunSoAReadFileWritesTheSameAgain) {
    Replay r;
    // The negative zeros equal 0.f in a comparison but differ in their bits. Runs split by bits
    // would be 2, 1 and 1 long at first, and 3 and 1 once the file is read back, so the second
    // encoding would not match.
    r.steps = {-0.f, -0.f, 0.f, 1.f / 60.f};
    const std::vector<std::uint8_t> once = game::encodeReplay(r);
    const game::ReplayReadResult read = game::decodeReplay(once);
    ASSERT_EQ(read.status, game::ReplayReadResult::Status::ok) << read.error;
    EXPECT_EQ(game::encodeReplay(read.replay), once);
}

TEST(FrameClock, ASteadyDisplayGivesOneStepAndTheStepsKeepToTheClock) {
    struct Case {
        double hz;
        double jitter; // seconds, alternating
        float step;    // expected steady step
    };
    // Steps are whole ticks of 1/720 s, which all four rates divide evenly: 720 / 60 = 12 ticks
    // and 720 / 144 = 5.
    const Case cases[] = {{60, 0.0004, 12.f / 720.f},
                          {90, 0.0003, 8.f / 720.f},
                          {120, 0.0002, 6.f / 720.f},
                          {144, 0.0002, 5.f / 720.f}};
    for (const Case& c : cases) {
        platform::FrameClock clock;
        double real = 0, stepped = 0;
        int changes = 0;
        float last = -1.f;
        for (int i = 0; i < 2000; ++i) {
            // The jitter changes sign each frame, so the average stays at the true rate. At 60 Hz
            // the deltas are about 16.27 and 17.07 ms, or 11.7 and 12.3 ticks, and both should
            // come out as 12.
            const double delta = 1.0 / c.hz + (i % 2 ? c.jitter : -c.jitter);
            const float step = clock.step(delta);
            real += delta;
            stepped += step;
            // The first three steps are left out while the clock finds its rate; last begins at
            // -1, which no step equals.
            if (i > 2 && step != last) ++changes;
            last = step;
            // Checked on every frame, so the stepped time may never stray more than 2.5 ticks,
            // about 3.5 ms, from the real time, even if it would catch up later.
            EXPECT_NEAR(stepped, real, 2.5 / 720.0) << c.hz << " Hz, frame " << i;
        }
        EXPECT_EQ(last, c.step) << c.hz << " Hz";
        EXPECT_LE(changes, 2) << c.hz << " Hz: the step should hold";
    }
    platform::FrameClock stall;
    EXPECT_LE(stall.step(5.0), 1.f / 3.f + 1e-6f) << "a stall is cut to a third of a second";
    // A 1/60 s frame is 12 ticks and one more is allowed. Had the clock kept the roughly 4.7 s cut
    // from the stall as a debt, this step would be far longer.
    EXPECT_LE(stall.step(1.0 / 60.0), 13.f / 720.f) << "and what was cut is not owed afterwards";
    // A clock that goes backwards gives a step of zero, so game time stands still and does not run
    // back.
    EXPECT_EQ(stall.step(-1.0), 0.f);
}

} // namespace
