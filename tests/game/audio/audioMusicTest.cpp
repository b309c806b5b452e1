// The run's music as the player hears it: the run loop from the start when sound is on, the dip
// under the pause menu and after a loss, and the game-end loop once the offer to continue runs out.

#include "game/audio/musicManager.hpp"
#include "game/audio/windowSounds.hpp"
#include "game/content/soundLibrary.hpp"
#include "tests/support/runFixture.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace {

using namespace runTest;
using platform::AudioSource;

// Loads the run scene with the given sound setting. The setting is stored before load(), since the
// music is expected to be playing or silent already after the single step taken here.
struct RunAudioFixture : RunFixture {
    explicit RunAudioFixture(int soundStatus = 1) {
        game.store().setInt(keys::soundStatus, soundStatus);
        load();
        game.step();
    }

    MusicManager& music() const { return *component<MusicManager>("Music Manager"); }
    AudioSource& musicSource() const { return *component<AudioSource>("Music Manager"); }
    float fullVolume() const { return music().startingVolume; }
    // Null when either the object or its AudioSource is missing, so tests assert on the result
    // before using it.
    const AudioSource* windowSource(const char* path) const {
        platform::GameObject* o = game.find(path);
        return o ? o->getComponent<AudioSource>() : nullptr;
    }

    // Takes both boxes away from the group the ball flies to next, so the ball falls.
    void loseTheBall() {
        // Returns void because the ASSERT_ macros need that. Both boxes go, so no steering can
        // save the ball, and the helper ends once gameStarted turns false.
        game.stepSeconds(1.f); // past the first groups' layout
        ASSERT_TRUE(game.stepUntil([&] { return manager().gameStarted && ball().canBounce; }, 3.f));
        // Groups are looked up at multiples of 6. A ball at z 13 rounds to 12 and gives 18; from
        // 15 on it rounds to 18 and gives 24.
        const float next = std::round(ball().transform().position().z / 6.f) * 6.f + 6.f;
        BoxGroup* group = groupAtZ(next);
        ASSERT_NE(group, nullptr);
        group->rightBox->gameObject().setActive(false);
        group->leftBox->gameObject().setActive(false);
        ASSERT_TRUE(game.stepUntil([&] { return !manager().gameStarted; }, 3.f));
    }
};

TEST(RunMusic, TheRunLoopPlaysFromTheStartOnlyWhenSoundIsOn) {
    for (int status : {1, 0}) {
        RunAudioFixture run(status);
        EXPECT_EQ(run.musicSource().isPlaying(), status == 1) << status;
        // The clip and the loop flag are expected with sound off too; only playing depends on the
        // setting.
        EXPECT_EQ(run.musicSource().clip(), SoundLibrary::get(MusicId::run)) << status;
        EXPECT_TRUE(run.musicSource().loop());
        EXPECT_GT(run.fullVolume(), 0.f);
    }
}

TEST(RunMusic, PauseLowersTheMusicAndResumeRestoresItEvenAfterAPowerUpDip) {
    RunAudioFixture run;
    run.game.stepSeconds(0.5f);
    run.music().changeVolume(0.6f); // as a power-up pickup leaves it

    ASSERT_TRUE(run.game.tap("Canvas/HUD/Pause Button"));
    // The dip is a share of the starting volume, whatever level the 0.6 call left behind. Resuming
    // likewise has to reach the full volume, not the level from before the pause.
    EXPECT_FLOAT_EQ(run.musicSource().volume(), 0.4f * run.fullVolume());
    EXPECT_TRUE(run.musicSource().isPlaying()) << "the music goes on under the pause menu";
    const AudioSource* menu = run.windowSource("Canvas/Pause Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->isPlaying()) << "the pause menu opens with its sound";

    ASSERT_TRUE(run.game.tap("Canvas/Pause Menu/Resume"));
    EXPECT_FLOAT_EQ(run.musicSource().volume(), run.fullVolume());
    // The window has one source for both sounds, so the pointer taken while the menu was open now
    // shows the closing clip.
    EXPECT_EQ(menu->clip(), SoundLibrary::get(SoundId::windowClose));
}

TEST(RunMusic, ALossDipsTheMusicAndTheRunsEndSwitchesToTheGameEndLoop) {
    RunAudioFixture run;
    run.loseTheBall();
    // Checked in the very frame the loss is seen, so the dip must come at once. The clip stays the
    // run's until the end menu opens.
    EXPECT_FLOAT_EQ(run.musicSource().volume(), 0.14f * run.fullVolume());
    EXPECT_EQ(run.musicSource().clip(), SoundLibrary::get(MusicId::run));

    ASSERT_TRUE(
        run.game.stepUntil([&] { return run.game.find("Canvas/Continuation Menu")->activeSelf(); }, 2.f));
    const AudioSource* offer = run.windowSource("Canvas/Continuation Menu");
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->isPlaying()) << "the offer opens with its sound";

    // Nothing is tapped, so the offer runs out by itself within the 8 seconds. The new loop must
    // also undo the 0.14 dip.
    ASSERT_TRUE(run.game.stepUntil([&] { return run.game.find("Canvas/Game End Menu")->activeSelf(); }, 8.f));
    EXPECT_EQ(run.musicSource().clip(), SoundLibrary::get(MusicId::gameEnd));
    EXPECT_TRUE(run.musicSource().isPlaying());
    EXPECT_FLOAT_EQ(run.musicSource().volume(), run.fullVolume());
    const AudioSource* menu = run.windowSource("Canvas/Game End Menu/Card");
    ASSERT_NE(menu, nullptr) << "the menu's first child carries its opening sound";
    EXPECT_TRUE(menu->isPlaying());
}

} // namespace
