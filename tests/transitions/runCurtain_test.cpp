// The run scene's curtain: the reveal when a run starts, the sweep for each destination, and the
// two continues, with what each does to the run and when.

#include "game/audio_lang/MusicManager.hpp"
#include "game/audio_lang/Sfx_Manager.hpp"
#include "game/audio_lang/Window_Sfx_property.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/world/boxSpawner.hpp"
#include "tests/transitions/transitionFixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace transitiontest;

namespace {

// Zero means the curtain is centred over the screen, and the sign tells which side it is on:
// negative for left, positive for right.
float curtainX(const TransitionFixture& f) {
    return f.curtain().transform().anchoredPosition.x;
}

// Loading the scene without waiting keeps the start of the reveal in view: centred at first, left
// of the centre after three frames, then hidden and resting exactly at finalPosition.
TEST(RunCurtain, ARunOpensCoveredAndTheCurtainLeavesToTheLeft) {
    TransitionFixture f;
    f.game.loadScene(gameSceneName);
    EXPECT_TRUE(f.canvas().activeSelf());
    EXPECT_EQ(curtainX(f), 0.f);
    f.game.step(3);
    EXPECT_LT(curtainX(f), 0.f);
    EXPECT_TRUE(f.game.stepUntil([&] { return !f.canvas().activeSelf(); }, 2.f));
    EXPECT_FALSE(f.curtain().activateLoadingTransition);
    EXPECT_EQ(curtainX(f), f.curtain().finalPosition.x);
}

TEST(RunCurtain, LeavingCoversTheScreenFromTheRightSideThenShowsTheIconsAndLoads) {
    struct Case {
        const char* gameState;
        bool fromLeft; // "toHome" comes back from the side the reveal left by
        const char* scene;
    };
    const std::vector<Case> cases{{"toHome", true, homeMenuSceneName}, {"toReplay", false, gameSceneName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameState);
        TransitionFixture f;
        f.startRun();
        f.activate(c.gameState);
        EXPECT_TRUE(f.canvas().activeSelf());
        // The side is read before any frame is stepped, so it is the start of the sweep and not a
        // point along it.
        EXPECT_EQ(curtainX(f) < 0.f, c.fromLeft);
        bool ballShown = false, spinnerShown = false;
        // The icons appear in the same frame that loads the next scene, so they cannot be looked
        // up afterwards. The watchers record them in these flags while the old scene still exists.
        watchShown(f.game, "Loading Screen Canvas/Curtain/Loading Ball", ballShown);
        watchShown(f.game, "Loading Screen Canvas/Curtain/Loading Spinner", spinnerShown);
        f.game.step();
        EXPECT_FALSE(ballShown) << "the icons wait for the screen to be covered";
        const int builds = sceneBuilds;
        ASSERT_TRUE(f.game.stepUntil([&] { return sceneBuilds != builds; }, 2.f));
        EXPECT_TRUE(ballShown);
        EXPECT_TRUE(spinnerShown);
        // Leaving must load the destination once. A sweep that asked for the load twice in its
        // last frame would give builds + 2.
        EXPECT_EQ(sceneBuilds, builds + 1);
        EXPECT_EQ(f.sceneName(), c.scene);
    }
}

TEST(RunCurtain, PayingToContinuePreparesOnceLeftOfTheCentreAndResumesWhenTheSweepEnds) {
    TransitionFixture f;
    f.startRun();
    gameManager_GameSide& manager = f.manager();
    int prepared = 0;
    float preparedAtX = 0.f;
    float xBeforePrepare = 0.f;
    // The obstacle event stands for the preparation of the run. Counting it shows that it happens
    // once, and the stored position shows where.
    manager.BoxSpawner->disableAllObstacles.add(&f.curtain(), [&] {
        ++prepared;
        preparedAtX = curtainX(f);
    });
    manager.gameStarted = false; // as after the loss of the ball
    f.activate("toContinue");
    EXPECT_GT(curtainX(f), 0.f);
    // The position is stored before each step, so when the event fires xBeforePrepare still holds
    // the frame before. Together the two values pin the preparation to the first frame left of the
    // centre.
    while (f.curtain().activateLoadingTransition && prepared == 0) {
        xBeforePrepare = curtainX(f);
        f.game.step();
    }
    EXPECT_EQ(prepared, 1);
    EXPECT_GE(xBeforePrepare, 0.f) << "the frame before was not yet left of the centre";
    EXPECT_LT(preparedAtX, 0.f);
    // Play must not resume with the preparation. gameStarted turns true only once the curtain has
    // finished its sweep.
    EXPECT_FALSE(manager.gameStarted);
    ASSERT_TRUE(f.game.stepUntil([&] { return !f.curtain().activateLoadingTransition; }, 2.f));
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(manager.gameStarted);
    EXPECT_FALSE(f.canvas().activeSelf());
    EXPECT_EQ(f.sceneName(), gameSceneName);
}

// The sweep is started directly with "toWatchAdToContinue", without the loss of a ball or an
// offer's button. It must come to its end by itself, with no preparation and no resumed play.
TEST(RunCurtain, AContinueByAdvertThatGetsNoAdvertFinishesItsSweepWithoutContinuing) {
    // With no continuation offer in the scene nobody shows the advert: the curtain must not hold
    // for one, nor resume play without a continue; the run ends instead of freezing.
    TransitionFixture f;
    f.startRun();
    gameManager_GameSide& manager = f.manager();
    int prepared = 0;
    manager.BoxSpawner->disableAllObstacles.add(&f.curtain(), [&] { ++prepared; });
    // Put in the state of a lost run first, so that finding it false at the end proves the sweep
    // did not resume play.
    manager.gameStarted = false;
    f.activate("toWatchAdToContinue");
    ASSERT_TRUE(f.game.stepUntil([&] { return !f.curtain().activateLoadingTransition; }, 2.f));
    EXPECT_EQ(prepared, 0);
    EXPECT_FALSE(manager.gameStarted);
    EXPECT_FALSE(f.canvas().activeSelf());
    // With the run stopped and the curtain gone, the end menu is what gives the player a way on.
    EXPECT_TRUE(f.game.find("Canvas/Game End Menu")->activeSelf());
}

// A name the curtain does not know must leave the mode and the target of the last sweep as they
// were. The move still starts, so it also has to finish and hide its canvas, or the screen would
// stay blocked.
TEST(RunCurtain, AnUnknownDestinationChangesNothingButStartsTheMove) {
    TransitionFixture f;
    f.startRun();
    const glm::vec3 finalBefore = f.curtain().finalPosition;
    const int modeBefore = f.curtain().isToGamePlay;
    f.activate("toNowhere");
    EXPECT_EQ(f.curtain().isToGamePlay, modeBefore);
    EXPECT_EQ(f.curtain().finalPosition, finalBefore);
    EXPECT_TRUE(f.curtain().activateLoadingTransition);
    const int builds = sceneBuilds;
    f.game.stepSeconds(1.f);
    EXPECT_EQ(sceneBuilds, builds);
    EXPECT_FALSE(f.canvas().activeSelf());
}

// Music source, sound gate and swoosh are all made here and attached to the curtain before
// activation, so the result does not depend on what the scene provides. Three destinations lower
// the music, and "toContinue" leaves it at full volume because the same run goes on.
TEST(RunCurtain, EverySweepPlaysTheCurtainSoundAndOnlyTheContinueKeepsTheMusicUp) {
    struct Case {
        const char* gameState;
        bool fades;
    };
    const std::vector<Case> cases{
        {"toHome", true}, {"toReplay", true}, {"toContinue", false}, {"toWatchAdToContinue", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameState);
        TransitionFixture f;
        f.startRun();
        LoadingGraphic_Property_GameSide& curtain = f.curtain();
        platform::GameObject& musicObject = platform::createGameObject("Music");
        auto& musicSource = musicObject.addComponent<platform::AudioSource>(SoundLibrary::get(MusicId::Run));
        auto& music = musicObject.addComponent<MusicManager>();
        curtain.musicManager = platform::Ref<MusicManager>(music);
        auto& gate = platform::createGameObject("Sfx").addComponent<Sfx_Manager>();
        gate.soundIsAllowed = true;
        auto& swooshSource = curtain.gameObject().addComponent<platform::AudioSource>();
        auto& sounds = curtain.gameObject().addComponent<Window_Sfx_property>();
        // The sound component plays through the source it is given, so the test can read the
        // playing state and the clip from swooshSource.
        sounds.audioplayer = platform::Ref<platform::AudioSource>(swooshSource);
        sounds.OpeningSound = SoundLibrary::get(SoundId::CurtainSwoosh);
        sounds.sfx_manager = platform::Ref<Sfx_Manager>(gate);

        f.activate(c.gameState);
        EXPECT_TRUE(swooshSource.isPlaying());
        EXPECT_EQ(swooshSource.clip(), sounds.OpeningSound);
        // The fade is gradual, so a few frames pass before the volume is compared with 1.
        f.game.step(6);
        EXPECT_EQ(musicSource.volume() < 1.f, c.fades);
    }
}

} // namespace
