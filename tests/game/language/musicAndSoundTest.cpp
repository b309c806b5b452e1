// One sound setting for music and effects: the music manager's start, volume changes and fades,
// the effect gate, the window sounds and the settings toggle.

#include "platform/core/time.hpp"
#include "tests/support/audioLangScene.hpp"

#include <gtest/gtest.h>

using namespace audioLangTest;

namespace {

TEST(MusicAndSound, TheSavedSettingDecidesWhetherTheSceneStartsWithSound) {
    // Only 1 means on. The 2 stands for any other stored value and must be as silent as 0.
    for (int status : {1, 0, 2}) {
        AudioLangScene scene(status);
        scene.load();
        scene.game.step();
        const bool on = status == 1;
        EXPECT_EQ(scene.musicSource().isPlaying(), on) << status;
        EXPECT_EQ(scene.sfx().soundIsAllowed, on) << status;
        // The scene's volume is remembered even when the music does not start, so that sound
        // turned on later has a volume to return to.
        EXPECT_FLOAT_EQ(scene.music().startingVolume, sceneMusicVolume);

        scene.sfx().playButtonClick3();
        EXPECT_EQ(scene.soundSource().isPlaying(), on) << status;
        // The clip is looked at only when something was played.
        if (on) {
            EXPECT_EQ(scene.soundSource().clip()->name, "click3");
        }

        auto& window = scene.component<WindowSounds>("Canvas/Window");
        // The window plays through its own AudioSource, so it is checked apart from the button
        // clicks, though the same setting governs both.
        window.playSoundEffectOnClose();
        const AudioSource& windowSource = scene.component<AudioSource>("Canvas/Window");
        EXPECT_EQ(windowSource.isPlaying(), on) << status;
        if (on) {
            EXPECT_EQ(windowSource.clip()->name, "close");
        }
    }
}

TEST(MusicAndSound, TheToggleStopsTheMusicAndRestartsItFromTheBeginning) {
    AudioLangScene scene;
    scene.load();
    scene.game.stepSeconds(1.f);
    auto& handler = scene.component<SoundToggle>(AudioLangScene::togglePath);
    const Image& glyph =
        scene.component<Image>("Canvas/Window/Settings Content/Sound Toggle/Icon Slot/Toggle Image");
    EXPECT_EQ(glyph.sprite.icon, handler.toggleOn.icon);
    // The music must be well past its start here, or the later check for a time under 0.1 would
    // not prove a restart.
    ASSERT_GT(scene.musicSource().time(), 0.5f);

    ASSERT_TRUE(scene.game.tap(AudioLangScene::togglePath));
    EXPECT_EQ(scene.game.store().getInt(keys::soundStatus), 0);
    EXPECT_FALSE(scene.musicSource().isPlaying()) << "the music stops at once";
    EXPECT_FALSE(scene.sfx().soundIsAllowed);
    EXPECT_FALSE(scene.soundSource().isPlaying()) << "turning sound off makes no click";
    EXPECT_EQ(glyph.sprite.icon, handler.toggleOff.icon);
    EXPECT_FALSE(SoundToggle::soundOn);

    // The pause would let the position move on if the music had only been muted.
    scene.game.stepSeconds(0.5f);
    ASSERT_TRUE(scene.game.tap(AudioLangScene::togglePath));
    EXPECT_EQ(scene.game.store().getInt(keys::soundStatus), 1);
    EXPECT_TRUE(scene.musicSource().isPlaying());
    EXPECT_LT(scene.musicSource().time(), 0.1f) << "from the start of the loop";
    EXPECT_TRUE(scene.sfx().soundIsAllowed);
    EXPECT_TRUE(scene.soundSource().isPlaying()) << "turning sound on is heard";
    EXPECT_EQ(glyph.sprite.icon, handler.toggleOn.icon);

    // With sound off at the start, the toggle turns it on and the music begins.
    AudioLangScene silent(0);
    // This scene starts silent, so the toggle has to start music that never played, not restart
    // music it stopped.
    silent.load();
    silent.game.step();
    ASSERT_FALSE(silent.musicSource().isPlaying());
    ASSERT_TRUE(silent.game.tap(AudioLangScene::togglePath));
    EXPECT_TRUE(silent.musicSource().isPlaying());
}

TEST(MusicAndSound, VolumeChangesAreFractionsOfTheScenesVolume) {
    AudioLangScene scene;
    scene.load();
    scene.game.step();
    MusicManager& music = scene.music();
    struct Step {
        const char* event;
        float fraction;
    };
    // A pause in power-up mode goes to 40 %, and the resume back to 100 %, not 60 %.
    const Step steps[] = {{"power-up", 0.6f}, {"pause", 0.4f}, {"resume", 1.f}, {"ball destroyed", 0.14f}};
    for (const Step& step : steps) {
        // Each fraction applies to the scene's volume and not to the current one. With a scene
        // volume of 0.8, the pause gives 0.8 * 0.4 = 0.32; taken from the power-up's 0.48 it would
        // give 0.192.
        music.changeVolume(step.fraction);
        EXPECT_FLOAT_EQ(scene.musicSource().volume(), sceneMusicVolume * step.fraction) << step.event;
    }

    // With false the game-end loop plays at 40 % of the scene's volume, and with true at the full
    // volume.
    music.playGameEndSoundtrack(false);
    EXPECT_EQ(scene.musicSource().clip()->name, "end");
    EXPECT_FLOAT_EQ(scene.musicSource().volume(), sceneMusicVolume * 0.4f);
    EXPECT_TRUE(scene.musicSource().isPlaying());
    music.playGameEndSoundtrack(true);
    EXPECT_FLOAT_EQ(scene.musicSource().volume(), sceneMusicVolume);
    music.playGamePlaySoundtrack();
    EXPECT_EQ(scene.musicSource().clip()->name, "run");
    EXPECT_LT(scene.musicSource().time(), 0.05f);

    // The store is written directly, without the toggle, so the manager sees the change only by
    // reading the setting when it starts a loop.
    scene.game.store().setInt(keys::soundStatus, 0);
    music.playGameEndSoundtrack(true);
    EXPECT_FALSE(scene.musicSource().isPlaying()) << "a new loop obeys the setting too";
}

TEST(MusicAndSound, TheGameEndLoopIsAskedForWhenTheGameFirstEnds) {
    AudioLangScene scene;
    scene.load();
    scene.game.step();
    MusicManager& music = scene.music();
    // The loop is cleared so that the manager has to ask for it through the callback, which counts
    // the requests.
    music.gameEndSoundtrack = {};
    int requests = 0;
    music.requestGameEndSoundtrack = [&requests] {
        ++requests;
        // The future is made from a clip that already exists, so the loop can be checked without
        // stepping the game.
        return platform::AudioClipFuture(testClip("end"));
    };
    music.playGamePlaySoundtrack();
    EXPECT_EQ(requests, 0) << "a run that has not ended holds no game-end loop";
    music.playGameEndSoundtrack(false);
    music.playGameEndSoundtrack(true);
    // Two calls make one request, so the clip is kept after the first.
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(scene.musicSource().clip()->name, "end");
}

TEST(MusicAndSound, FadesMoveInGameTimeAndTheMusicPlaysOnAtZero) {
    AudioLangScene scene;
    scene.load();
    scene.game.step();
    MusicManager& music = scene.music();
    AudioSource& source = scene.musicSource();

    // With game time stopped, a whole second of frames must not move the fade. The one step of
    // 2/60 takes the volume from 0.8 to about 0.767.
    Time::setTimeScale(0.f);
    music.fadeOutMusic();
    scene.game.stepSeconds(1.f);
    EXPECT_NEAR(source.volume(), sceneMusicVolume - 2.f / 60.f, 1e-4f)
        << "only the first step, taken as the fade starts";
    Time::setTimeScale(1.f);

    // The rest of 0.8 at 2 per second: under 0.4 s.
    scene.game.stepSeconds(0.3f);
    // After 0.3 s the volume has dropped by 0.6 to about 0.167. The next 0.15 s would take off 0.3
    // more, so it must stop at 0 and not go below.
    EXPECT_GT(source.volume(), 0.f);
    scene.game.stepSeconds(0.15f);
    EXPECT_FLOAT_EQ(source.volume(), 0.f);
    EXPECT_TRUE(source.isPlaying()) << "faded out, not stopped";

    music.fadeInMusic();
    music.changeVolume(0.5f); // jumps, and the fade carries on from there
    EXPECT_FLOAT_EQ(source.volume(), 0.4f);
    scene.game.step();
    EXPECT_FLOAT_EQ(source.volume(), 0.4f + 2.f / 60.f);
    // About 0.367 is left to climb, which takes some 0.18 s at 2 per second. The 0.25 s are more
    // than enough, so the volume must stop at the scene's own.
    scene.game.stepSeconds(0.25f);
    EXPECT_FLOAT_EQ(source.volume(), sceneMusicVolume);
    // A fade in each direction leaves the speed as it was.
    EXPECT_FLOAT_EQ(music.transitionSpeed, 2.f);
}

TEST(MusicAndSound, TheEffectGateFollowsItsSwitches) {
    AudioLangScene scene;
    scene.load();
    scene.game.step();
    SoundEffectGate& sfx = scene.sfx();
    // One switch silences both the button clicks and the window's sound, which play from different
    // sources.
    sfx.turnOffSoundEffects();
    sfx.playButtonClick1();
    scene.component<WindowSounds>("Canvas/Window").playSoundEffectOnOpen();
    EXPECT_FALSE(scene.soundSource().isPlaying());
    EXPECT_FALSE(scene.component<AudioSource>("Canvas/Window").isPlaying());
    sfx.turnOnSoundEffects();
    struct Click {
        void (SoundEffectGate::*play)();
        const char* clip;
    };
    for (const Click& click : {Click{&SoundEffectGate::playButtonClick1, "click1"},
                               Click{&SoundEffectGate::playButtonClick2, "click2"},
                               Click{&SoundEffectGate::playButtonClick3, "click3"}}) {
        (sfx.*click.play)();
        EXPECT_TRUE(scene.soundSource().isPlaying());
        // The source may still be playing the click before, so the clip's name is what proves that
        // this call played its own.
        EXPECT_EQ(scene.soundSource().clip()->name, click.clip);
    }
}

} // namespace
