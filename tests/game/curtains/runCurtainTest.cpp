// The run scene's curtain: the reveal when a run starts, the sweep for each destination, and the
// two continues, with what each does to the run and when.

#include "game/audio/musicManager.hpp"
#include "game/audio/soundEffectGate.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/ball/ballBounceController.hpp"
#include "game/content/soundLibrary.hpp"
#include "game/run/continuationOffer.hpp"
#include "game/world/boxSpawner.hpp"
#include "tests/support/transitionFixture.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace transitionTest;

namespace {

float curtainX(const TransitionFixture& f) {
    return f.curtain().transform().anchoredPosition.x;
}

TEST(RunCurtain, ARunOpensCoveredAndTheCurtainLeavesToTheLeft) {
    TransitionFixture f;
    // Loads the scene directly so the opening can be examined before the curtain has moved.
    f.game.loadScene(gameSceneName);
    EXPECT_TRUE(f.canvas().activeSelf());
    EXPECT_EQ(curtainX(f), 0.f);
    f.game.step(3);
    EXPECT_LT(curtainX(f), 0.f);
    // The canvas is switched off only when the reveal is over, so it serves as the signal that the
    // curtain is at rest.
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
        // Checked before any step, so this is the side the sweep starts from: negative x for
        // "toHome", the right side for "toReplay".
        EXPECT_EQ(curtainX(f) < 0.f, c.fromLeft);
        bool ballShown = false, spinnerShown = false;
        // Watching has to begin before the first step, and the flags keep the answer after the
        // scene with the icons has gone.
        watchShown(f.game, "Loading Screen Canvas/Curtain/Loading Ball", ballShown);
        watchShown(f.game, "Loading Screen Canvas/Curtain/Loading Spinner", spinnerShown);
        f.game.step();
        EXPECT_FALSE(ballShown) << "the icons wait for the screen to be covered";
        const int builds = sceneBuilds;
        ASSERT_TRUE(f.game.stepUntil([&] { return sceneBuilds != builds; }, 2.f));
        EXPECT_TRUE(ballShown);
        EXPECT_TRUE(spinnerShown);
        // The destination is built once, even for "toReplay", where the scene name alone could not
        // tell a reload from no load.
        EXPECT_EQ(sceneBuilds, builds + 1);
        EXPECT_EQ(f.sceneName(), c.scene);
    }
}

TEST(RunCurtain, PayingToContinuePreparesOnceLeftOfTheCentreAndResumesWhenTheSweepEnds) {
    TransitionFixture f;
    f.startRun();
    RunManager& manager = f.manager();
    int prepared = 0;
    float preparedAtX = 0.f;
    float xBeforePrepare = 0.f;
    // Counts the preparation of the run through the event that clears the obstacles, and notes
    // where the curtain was at that moment. The lambda refers to locals of this test, which
    // outlive the scene's use of it here.
    manager.boxSpawner->disableAllObstacles.add(&f.curtain(), [&] {
        ++prepared;
        preparedAtX = curtainX(f);
    });
    manager.gameStarted = false; // as after the loss of the ball
    f.activate("toContinue");
    EXPECT_GT(curtainX(f), 0.f);
    // The position is stored before each step, so on leaving the loop it holds the last frame
    // before the preparation. The loop also ends when the sweep does, so a preparation that never
    // comes fails the check below instead of hanging.
    while (f.curtain().activateLoadingTransition && prepared == 0) {
        xBeforePrepare = curtainX(f);
        f.game.step();
    }
    EXPECT_EQ(prepared, 1);
    EXPECT_GE(xBeforePrepare, 0.f) << "the frame before was not yet left of the centre";
    // Together with the check above, this fixes the moment: the first frame in which the curtain
    // is left of the centre.
    EXPECT_LT(preparedAtX, 0.f);
    // Preparing and resuming are separate steps; play starts again only once the sweep has ended.
    EXPECT_FALSE(manager.gameStarted);
    ASSERT_TRUE(f.game.stepUntil([&] { return !f.curtain().activateLoadingTransition; }, 2.f));
    // The rest of the sweep is also left of the centre, so this shows the preparation does not
    // repeat on each frame.
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(manager.gameStarted);
    EXPECT_FALSE(f.canvas().activeSelf());
    EXPECT_EQ(f.sceneName(), gameSceneName);
}

// Loses the ball and waits for the continuation offer, then presses its watch-advert button.
ContinuationOffer& openOfferAndWatch(TransitionFixture& f) {
    // The offer opens some time after the loss, so the button is pressed only once the menu is
    // active. The check is an EXPECT because a fatal assertion cannot be used in a function that
    // returns a value.
    f.manager().ballDestroyed();
    ContinuationOffer& offer = *f.manager().continuationOffer;
    EXPECT_TRUE(f.game.stepUntil([&] { return offer.activatedContinuationMenu; }, 2.f));
    offer.playAds();
    return offer;
}

TEST(RunCurtain, AContinueByAdvertHoldsOverTheScreenWhileItPlaysAndResumesTheRunAfterIt) {
    TransitionFixture f;
    // A count of 3 would make the run end below play a compulsory advert, which is what the
    // watched one has to prevent.
    f.game.store().setInt(keys::playCount, 3);
    f.game.adverts().setReady(AdvertPlacements::rewarded, true);
    f.startRun();
    int prepared = 0;
    f.manager().boxSpawner->disableAllObstacles.add(&f.curtain(), [&] { ++prepared; });
    openOfferAndWatch(f);
    ASSERT_TRUE(f.game.stepUntil([&] { return f.game.adverts().showing().has_value(); }, 2.f));
    EXPECT_EQ(*f.game.adverts().showing(), AdvertPlacements::rewarded);
    const float heldAt = curtainX(f);
    // The frame that reaches the centre may overshoot a little, so the curtain can be held
    // slightly left of zero.
    EXPECT_LE(heldAt, 0.f);
    EXPECT_GT(heldAt, -100.f) << "it holds where it reached the centre";
    // Two seconds with the advert up: the curtain must not drift, and the run must not be prepared
    // before the result is known.
    f.game.stepSeconds(2.f);
    EXPECT_EQ(curtainX(f), heldAt);
    EXPECT_EQ(prepared, 0);
    EXPECT_EQ(platform::Time::timeScale(), 0.f);

    // Only a finished advert leads on to the preparation and the resumed run.
    ASSERT_TRUE(f.game.adverts().completeShow(platform::AdvertResult::finished));
    ASSERT_TRUE(f.game.stepUntil([&] { return !f.curtain().activateLoadingTransition; }, 3.f));
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(f.manager().gameStarted);
    EXPECT_FALSE(f.canvas().activeSelf());
    EXPECT_TRUE(RunCurtain::playerHasWatchedAnAd);

    // This run end is a third one, but the run was continued by the advert: none follows.
    const size_t shows = f.game.adverts().shows().size();
    EXPECT_TRUE(f.leaveRun("toHome"));
    EXPECT_EQ(f.game.adverts().shows().size(), shows);
    // The cycle starts over although no advert was shown, so the following run end is not due
    // either.
    EXPECT_EQ(f.game.store().getInt(keys::playCount), 1);
}

TEST(RunCurtain, AContinuationAdvertNotWatchedFinishesTheSweepAndOpensTheOfferAgain) {
    struct Case {
        const char* name;
        bool readyAtTheCentre;
        platform::AdvertResult result;
    };
    // The third row loses its advert between the button press and the centre, so no show starts
    // and its result is never used.
    const std::vector<Case> cases{{"failed", true, platform::AdvertResult::failed},
                                  {"skipped", true, platform::AdvertResult::skipped},
                                  {"no longer ready", false, platform::AdvertResult::failed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransitionFixture f;
        f.game.adverts().setReady(AdvertPlacements::rewarded, true);
        f.startRun();
        int prepared = 0;
        f.manager().boxSpawner->disableAllObstacles.add(&f.curtain(), [&] { ++prepared; });
        ContinuationOffer& offer = openOfferAndWatch(f);
        MusicManager& music = *f.curtain().musicManager;
        platform::AudioSource& musicSource = *music.soundPlayer;
        auto& offerSounds = *offer.continuationMenu->getComponent<WindowSounds>();
        auto& gate = platform::createGameObject("Sfx").addComponent<SoundEffectGate>();
        gate.soundIsAllowed = true;
        // An open gate replaces the offer's own, so the sound does not depend on the stored
        // setting.
        offerSounds.soundEffects = platform::Ref<SoundEffectGate>(gate);
        // Silences the first opening, so that a playing source at the end can only come from the
        // offer opening again.
        offerSounds.audioplayer->stop();
        // Withdrawn after the button was pressed but before the curtain arrives, so the readiness
        // is lost during the sweep.
        if (!c.readyAtTheCentre) f.game.adverts().setReady(AdvertPlacements::rewarded, false);
        ASSERT_TRUE(f.game.stepUntil([&] { return curtainX(f) <= 0.f; }, 2.f));
        if (c.readyAtTheCentre) {
            // One more frame lets the show begin before it is completed.
            f.game.step();
            ASSERT_TRUE(f.game.adverts().completeShow(c.result));
        }
        ASSERT_TRUE(f.game.stepUntil([&] { return !f.curtain().activateLoadingTransition; }, 3.f));
        // Without a watched advert the sweep still runs to its end, but the run is neither
        // prepared nor resumed.
        EXPECT_EQ(prepared, 0);
        EXPECT_FALSE(f.manager().gameStarted);
        EXPECT_FALSE(f.canvas().activeSelf());
        EXPECT_FALSE(RunCurtain::playerHasWatchedAnAd);
        EXPECT_TRUE(offer.activatedContinuationMenu) << "a fresh countdown";
        EXPECT_NEAR(offer.currentCountValue, offer.countdownFrom, 0.05f);
        EXPECT_EQ(platform::Time::timeScale(), 1.f);
        // Reopened as it first opened: heard, and the music back up from the curtain's fade to
        // the loss level.
        EXPECT_TRUE(offerSounds.audioplayer->isPlaying());
        // Gives the music time to climb back before its level is compared.
        f.game.stepSeconds(0.3f);
        EXPECT_NEAR(musicSource.volume(), music.startingVolume * RunManager::lossMusicVolume, 1e-4f);
    }
}

// A curtain wears the world current when it starts to cover the screen: the run chose the next
// run's world when it began, and the scene after the sweep opens in that world's colours.
TEST(RunCurtain, LeavingARunTheCurtainWearsTheWorldTheNextSceneOpensIn) {
    for (const char* gameState : {"toHome", "toReplay"}) {
        SCOPED_TRACE(gameState);
        TransitionFixture f;
        // Stored before the run starts, because the curtain takes its opening colours from this
        // value.
        f.game.store().setInt(keys::currentWorldType, 1);
        f.startRun();
        auto& face = *f.curtain().gameObject().getComponent<platform::Image>();
        EXPECT_EQ(face.color, curtainColours(1).bottom) << "the run opens in its own world";
        f.game.store().setInt(keys::currentWorldType, 0); // as the next run's draw leaves it
        f.activate(gameState);
        // No frame is stepped in between: the colour has to change on activation, before the
        // curtain starts to cover the screen.
        EXPECT_EQ(face.color, curtainColours(0).bottom);
    }
}

TEST(RunCurtain, AnUnknownDestinationChangesNothingButStartsTheMove) {
    TransitionFixture f;
    f.startRun();
    // Both values are taken after the reveal, so finalPosition is the place where the curtain
    // already rests.
    const glm::vec3 finalBefore = f.curtain().finalPosition;
    const int modeBefore = f.curtain().isToGamePlay;
    f.activate("toNowhere");
    EXPECT_EQ(f.curtain().isToGamePlay, modeBefore);
    EXPECT_EQ(f.curtain().finalPosition, finalBefore);
    EXPECT_TRUE(f.curtain().activateLoadingTransition);
    const int builds = sceneBuilds;
    // A second is enough for a sweep to end: no scene is built and the canvas goes away again, so
    // a wrong name cannot leave the screen covered.
    f.game.stepSeconds(1.f);
    EXPECT_EQ(sceneBuilds, builds);
    EXPECT_FALSE(f.canvas().activeSelf());
}

TEST(RunCurtain, EverySweepPlaysTheCurtainSoundAndOnlyTheContinueKeepsTheMusicUp) {
    struct Case {
        const char* gameState;
        bool fades;
    };
    // Paying to continue stays in the same run with no advert, so its music is left alone; the
    // other three fade it.
    const std::vector<Case> cases{
        {"toHome", true}, {"toReplay", true}, {"toContinue", false}, {"toWatchAdToContinue", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameState);
        TransitionFixture f;
        f.startRun();
        RunCurtain& curtain = f.curtain();
        platform::GameObject& musicObject = platform::createGameObject("Music");
        // The test brings its own music source, so the volume it compares is driven by the manager
        // added to the same object.
        auto& musicSource = musicObject.addComponent<platform::AudioSource>(SoundLibrary::get(MusicId::run));
        auto& music = musicObject.addComponent<MusicManager>();
        curtain.musicManager = platform::Ref<MusicManager>(music);
        auto& gate = platform::createGameObject("Sfx").addComponent<SoundEffectGate>();
        gate.soundIsAllowed = true;
        // The scene gives the curtain its swoosh; the open gate here makes it heard whatever the
        // stored sound setting.
        auto* scenesSounds = curtain.gameObject().getComponent<WindowSounds>();
        ASSERT_NE(scenesSounds, nullptr);
        WindowSounds& sounds = *scenesSounds;
        EXPECT_EQ(sounds.openingSound, SoundLibrary::get(SoundId::curtainSwoosh));
        ASSERT_TRUE(sounds.audioplayer);
        platform::AudioSource& swooshSource = *sounds.audioplayer;
        // Replaced before the activation, since the sound is played at that moment.
        sounds.soundEffects = platform::Ref<SoundEffectGate>(gate);

        f.activate(c.gameState);
        // Checked before any step: the sound starts with the activation, not with the first
        // movement.
        EXPECT_TRUE(swooshSource.isPlaying());
        EXPECT_EQ(swooshSource.clip(), sounds.openingSound);
        // Six frames are enough for a fade to bring the volume below 1, while in the "toContinue"
        // case it must still be at full level.
        f.game.step(6);
        EXPECT_EQ(musicSource.volume() < 1.f, c.fades);
    }
}

} // namespace
