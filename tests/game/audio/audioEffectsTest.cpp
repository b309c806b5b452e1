// The run's effects ask the scene's sound gate, not the stored setting: a gate closed during the
// run silences the ball at once, and a run started with sound off stays silent.

#include "game/audio/soundEffectGate.hpp"
#include "game/content/soundLibrary.hpp"
#include "tests/support/runFixture.hpp"

#include <gtest/gtest.h>

namespace {

using namespace runTest;
using platform::AudioSource;

TEST(RunEffects, TheBallAndTheWindowsSoundOnlyWhileTheGateIsOpen) {
    struct Case {
        const char* name;
        int soundStatus;
        bool closeGateDuringRun;
        bool heard;
    };
    for (const Case& c : {Case{"sound on", 1, false, true}, Case{"sound off", 0, false, false},
                          Case{"gate closed in the run", 1, true, false}}) {
        RunFixture run;
        run.game.store().setInt(keys::soundStatus, c.soundStatus);
        run.load();
        run.game.step();
        ASSERT_TRUE(run.revealed()) << c.name; // the pause button is under the curtain until then
        auto& gate = *run.component<SoundEffectGate>("Sfx Manager");
        if (c.closeGateDuringRun) gate.turnOffSoundEffects();
        ASSERT_TRUE(run.flyTo(0.1f)) << c.name;

        run.ball().moveBallRightClicked();
        const AudioSource& ballSource = *run.component<AudioSource>("Ball");
        EXPECT_EQ(ballSource.isPlaying(), c.heard) << c.name;
        if (c.heard) {
            EXPECT_EQ(ballSource.clip(), SoundLibrary::get(SoundId::hop)) << c.name;
        }

        ASSERT_TRUE(run.game.tap("Canvas/HUD/Pause Button")) << c.name;
        EXPECT_EQ(run.component<AudioSource>("Canvas/Pause Menu")->isPlaying(), c.heard) << c.name;
    }
}

} // namespace
