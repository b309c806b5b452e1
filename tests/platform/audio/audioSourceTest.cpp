/*
 * Runs an audio source inside a ticking engine, with an audio module that feeds a null device. The
 * fixture's build() registers the module and loads a scene with one speaker, so it must come
 * before source is used; run() then steps frames of 1/60 second. Tests compare the source's own
 * state with the voices that last reached the device.
 */
#include "platform/audio/audioSource.hpp"

#include "platform/audio/audioModule.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/time.hpp"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr float frame = 1.f / 60;

AudioClipPtr clipOfSeconds(double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "tone";
    clip->sampleRate = 8000;
    clip->samples.assign(static_cast<size_t>(seconds * 8000), 0);
    return clip;
}

struct AudioFixture : ::testing::Test {
    NullAudioDevice device;
    Engine engine;
    AudioModule module{device};
    AudioSource* source = nullptr;

    void build(AudioClipPtr clip, bool loop) {
        engine.addModule(&module);
        engine.loadSceneNow([&](Scene& scene) {
            source = &scene.createGameObject("speaker").addComponent<AudioSource>(clip, 1.f, loop);
        });
    }
    void run(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.tick(frame);
    }
};

} // namespace

TEST_F(AudioFixture, PositionFollowsRealTimeEvenWhenTheGameIsFrozen) {
    build(clipOfSeconds(10), false);
    for (float scale : {1.f, 0.f, 3.f}) {
        Time::setTimeScale(scale);
        // play() starts again from zero, so each round expects about 60 / 60 = 1 second whatever
        // the time scale. The tolerance of one and a half frames allows for the frame in which
        // playback starts.
        source->play();
        run(60);
        EXPECT_NEAR(source->time(), 1.f, 1.5f * frame) << "time scale " << scale;
        EXPECT_TRUE(source->isPlaying());
    }
}

TEST_F(AudioFixture, NonLoopingClipStopsAtItsEndAndLeavesTheDevice) {
    build(clipOfSeconds(0.5), false);
    source->play();
    run(1);
    EXPECT_EQ(device.lastVoiceCount, 1u);
    ASSERT_EQ(module.lastVoices().size(), 1u);
    EXPECT_EQ(module.lastVoices()[0].position, 0.0); // the device starts it from the beginning
    // 35 more frames are about 0.58 seconds, past the clip's 0.5.
    run(35);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.lastVoiceCount, 0u);
}

TEST_F(AudioFixture, PausedSourceKeepsItsPlaceAcrossFrames) {
    build(clipOfSeconds(4), true);
    source->play();
    run(30);
    source->pause();
    const float held = source->time();
    run(60);
    EXPECT_EQ(source->time(), held);
    source->unPause();
    run(30);
    EXPECT_NEAR(source->time(), held + 0.5f, 1.5f * frame);
}

TEST_F(AudioFixture, HiddenObjectSilencesItsSourceAndCannotStartIt) {
    build(clipOfSeconds(4), true);
    source->play();
    run(2);
    source->gameObject().setActive(false);
    EXPECT_FALSE(source->isPlaying());
    // A play() on a hidden object must have no effect, so neither the source nor the device shows
    // a voice afterwards.
    source->play();
    run(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(device.lastVoiceCount, 0u);
}
