/*
 * Steps a playback by hand and checks its clock, its play state and the voices it would hand to a
 * device. No device takes part: advance() moves time by the seconds given, and appendVoices()
 * shows the result. Clips are silent and come either ready or through a future, and the last tests
 * cover what play(), stop() and setClip() mean while such a future is still open.
 */
#include "platform/audio/audioPlayback.hpp"

#include <chrono>
#include <cmath>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;

namespace {

// At 1000 samples per second the lengths stay round: 0.5 seconds is 500 samples, all silent.
AudioClipPtr clipOfSeconds(double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<size_t>(seconds * 1000), 0);
    return clip;
}

// appendVoices() adds to the list it is given, so each call starts from an empty one.
std::vector<AudioVoice> voicesOf(const AudioPlayback& p) {
    std::vector<AudioVoice> out;
    p.appendVoices(out);
    return out;
}

} // namespace

TEST(AudioPlayback, VolumeIsKeptBetweenZeroAndOne) {
    struct Case {
        float in, out;
    };
    // NaN needs its own case because it compares false with everything, so a plain clamp would let
    // it through; here it must become 0.
    for (Case c : {Case{-0.5f, 0.f}, Case{0.25f, 0.25f}, Case{3.f, 1.f}, Case{NAN, 0.f}}) {
        AudioPlayback p;
        p.setVolume(c.in);
        EXPECT_EQ(p.volume(), c.out) << c.in;
    }
}

TEST(AudioPlayback, NonLoopingClipStopsAtItsEndAndLoopingOneWraps) {
    AudioPlayback once;
    once.setClip(clipOfSeconds(0.5));
    once.play();
    once.advance(0.3);
    EXPECT_TRUE(once.isPlaying());
    EXPECT_NEAR(once.time(), 0.3, 1e-9);
    // 0.3 + 0.3 passes the clip's end at 0.5.
    once.advance(0.3);
    EXPECT_FALSE(once.isPlaying());
    EXPECT_TRUE(voicesOf(once).empty());

    AudioPlayback looping;
    looping.setClip(clipOfSeconds(0.5));
    looping.setLoop(true);
    looping.play();
    // 0.7 runs past the end of the 0.5 second clip, and looping carries the remaining 0.2 over as
    // the new position.
    looping.advance(0.7);
    EXPECT_TRUE(looping.isPlaying());
    EXPECT_NEAR(looping.time(), 0.2, 1e-9);
}

TEST(AudioPlayback, PauseHoldsThePositionAndUnPauseCarriesOn) {
    AudioPlayback p;
    p.setClip(clipOfSeconds(2.0));
    p.play();
    p.advance(0.5);
    p.pause();
    EXPECT_FALSE(p.isPlaying());
    p.advance(1.0);
    EXPECT_NEAR(p.time(), 0.5, 1e-9);
    // A paused voice stays in the list with its flag set. Leaving it out would tell a device such
    // as the OpenAL one to release its source.
    ASSERT_EQ(voicesOf(p).size(), 1u);
    EXPECT_TRUE(voicesOf(p)[0].paused);

    p.unPause();
    EXPECT_TRUE(p.isPlaying());
    EXPECT_NEAR(p.time(), 0.5, 1e-9);
    p.advance(0.25);
    EXPECT_NEAR(p.time(), 0.75, 1e-9);
}

TEST(AudioPlayback, PlayRestartsFromTheBeginningAndBumpsTheSerial) {
    AudioPlayback p;
    p.setClip(clipOfSeconds(2.0));
    p.play();
    // The serial lets a device tell a fresh play() from the same voice carrying on, so only the
    // change matters, not the number.
    const uint32_t first = voicesOf(p)[0].playSerial;
    p.advance(1.0);
    p.play();
    EXPECT_EQ(p.time(), 0.0);
    EXPECT_NE(voicesOf(p)[0].playSerial, first);
}

TEST(AudioPlayback, OneShotsMixOverTheMainVoiceAndEndOnTheirOwn) {
    AudioPlayback p;
    p.setClip(clipOfSeconds(5.0));
    p.setLoop(true);
    p.setVolume(0.5f);
    p.play();
    // A one-shot's scale is multiplied by the playback's volume and only then limited: 0.5 * 0.5
    // gives 0.25, and 4 * 0.5 gives 2, which becomes 1.
    p.playOneShot(clipOfSeconds(0.2), 0.5f);
    p.playOneShot(clipOfSeconds(0.2), 4.f);

    auto voices = voicesOf(p);
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(voices[2].volume, 1.f);
    EXPECT_NE(voices[1].sourceId, voices[0].sourceId);
    EXPECT_NE(voices[1].sourceId, voices[2].sourceId);

    // Long enough to outlast both 0.2 second one-shots, while the looping main voice goes on.
    p.advance(0.25);
    EXPECT_EQ(voicesOf(p).size(), 1u);
    EXPECT_TRUE(p.isPlaying());
}

TEST(AudioPlayback, StopSilencesEverythingAndANewClipStopsTheOld) {
    AudioPlayback p;
    p.setClip(clipOfSeconds(1.0));
    p.play();
    p.playOneShot(clipOfSeconds(1.0));
    p.stop();
    EXPECT_TRUE(voicesOf(p).empty());

    p.play();
    p.advance(0.5);
    p.setClip(clipOfSeconds(1.0));
    EXPECT_FALSE(p.isPlaying());
    EXPECT_EQ(p.time(), 0.0);
}

namespace {

// The promise must be declared before the future, since members are initialised in that order and
// the future is taken from the promise.
struct ClipOnItsWay {
    std::promise<AudioClipPtr> promise;
    AudioClipFuture future{promise.get_future().share()};
};

} // namespace

TEST(AudioPlayback, AClipStillOnItsWayPlaysSilenceThenStartsFromItsBeginningFadedIn) {
    ClipOnItsWay music;
    AudioPlayback p;
    p.setClip(music.future);
    p.setVolume(0.8f);
    p.setLoop(true);
    p.play();
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_TRUE(p.isPlaying()) << "a play() while the clip is made counts";
        EXPECT_TRUE(voicesOf(p).empty()) << "nothing to hand the device yet";
        p.advance(0.3);
        EXPECT_EQ(p.time(), 0.0) << "the clip's time starts when it is there";
    }

    const AudioClipPtr clip = clipOfSeconds(2.0);
    music.promise.set_value(clip);
    // The step that finds the clip ready does not count towards its position, so the first voice
    // starts at exactly 0 with volume 0.
    p.advance(1.0 / 60);
    ASSERT_EQ(voicesOf(p).size(), 1u);
    EXPECT_EQ(voicesOf(p)[0].clip, clip.get());
    EXPECT_EQ(voicesOf(p)[0].position, 0.0);
    EXPECT_EQ(voicesOf(p)[0].volume, 0.f) << "the late start fades in";
    const uint32_t serial = voicesOf(p)[0].playSerial;

    // Halfway through the fade the volume is half of 0.8, that is 0.4. The next step brings the
    // total to one and a half fades, so the full 0.8 is reached.
    p.advance(AudioPlayback::lateStartFadeSeconds / 2);
    EXPECT_NEAR(voicesOf(p)[0].volume, 0.4f, 1e-4f);
    EXPECT_NEAR(p.time(), AudioPlayback::lateStartFadeSeconds / 2, 1e-9);
    p.advance(AudioPlayback::lateStartFadeSeconds);
    EXPECT_FLOAT_EQ(voicesOf(p)[0].volume, 0.8f);
    EXPECT_EQ(voicesOf(p)[0].playSerial, serial) << "the device keeps playing the voice it started";
    EXPECT_FLOAT_EQ(p.volume(), 0.8f) << "the fade is not the game's volume";
}

TEST(AudioPlayback, AClipOnItsWayIsWaitedForWhenAskedAndDroppedWhenReplacedOrStopped) {
    {
        ClipOnItsWay music;
        AudioPlayback p;
        p.setClip(music.future);
        const AudioClipPtr clip = clipOfSeconds(1.0);
        // The delay gives clip() time to start waiting before the value is set.
        std::thread maker([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            music.promise.set_value(clip);
        });
        EXPECT_EQ(p.clip(), clip) << "asking for the clip waits for it";
        maker.join();
        EXPECT_FALSE(p.isPlaying()) << "nobody asked it to play";
        p.play();
        p.advance(0.1);
        EXPECT_EQ(voicesOf(p)[0].volume, 1.f) << "an ordinary start is not faded";
    }
    {
        ClipOnItsWay music;
        AudioPlayback p;
        p.setClip(music.future);
        p.play();
        p.stop();
        music.promise.set_value(clipOfSeconds(1.0));
        p.advance(0.1);
        EXPECT_FALSE(p.isPlaying()) << "a stop before the clip arrives holds";
        EXPECT_TRUE(voicesOf(p).empty());
    }
    {
        ClipOnItsWay music;
        AudioPlayback p;
        p.setClip(music.future);
        p.play();
        const AudioClipPtr other = clipOfSeconds(1.0);
        // Setting another clip drops both the pending future and the play() made for it.
        p.setClip(other);
        music.promise.set_value(clipOfSeconds(1.0));
        p.advance(0.1);
        EXPECT_EQ(p.clip(), other) << "the late clip does not replace the one set after it";
        EXPECT_FALSE(p.isPlaying());
    }
}
