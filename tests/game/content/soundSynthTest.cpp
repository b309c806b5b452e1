/*
 * Checks the building blocks of sound synthesis separately: envelope levels, oscillators, notes
 * that wrap round a loop, filters, clip making and looped echo and reverb. Apart from the envelope
 * table, the tests fill a Signal with a tone or a plain sine, run one function over it and measure
 * the outcome by sample comparison, peak or RMS. Expected figures come from the signal's own
 * period, length or level, so the choice of frequencies and times matters.
 */
#include "game/content/soundSynth.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace game {
namespace {

// The start index lets a caller leave out the opening samples. It has to be below the size: an
// equal one divides zero by zero, and a larger one wraps the unsigned subtraction.
double rms(const Signal& s, size_t from = 0) {
    double sum = 0.0;
    for (size_t i = from; i < s.size(); ++i)
        sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(s.size() - from));
}

TEST(SoundSynth, EnvelopeFollowsItsStages) {
    // The release falls along a curve, not a line. At t 1.2 with hold 1, half of the 0.4 s release
    // has gone; a straight fall from 0.5 would give 0.25, but the table expects 0.125, which is
    // 0.5 times a half squared.
    const Envelope env{.attack = 0.1f, .decay = 0.2f, .sustain = 0.5f, .release = 0.4f};
    struct Case {
        float t, hold, level;
    } cases[] = {
        {0.f, 1.f, 0.f},
        {0.05f, 1.f, 0.5f},
        {0.1f, 1.f, 1.f},
        {0.3f, 1.f, 0.5f},
        {0.9f, 1.f, 0.5f},
        {1.2f, 1.f, 0.125f},
        {1.4f, 1.f, 0.f},
        {2.f, 1.f, 0.f},
        {-0.1f, 1.f, 0.f},
        // Released during the attack: the release starts from where the attack had got to.
        {0.05f, 0.05f, 0.5f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(envelopeLevel(env, c.t, c.hold), c.level, 1e-3f) << "t " << c.t << " hold " << c.hold;
}

TEST(SoundSynth, OscillatorsPlayTheirPitchAtFullScale) {
    for (Wave wave : {Wave::sine, Wave::triangle, Wave::square, Wave::saw}) {
        Signal s;
        addTone(s, Tone{.wave = wave, .hz = 441.f, .hold = 1.f, .env = {0.f, 0.f, 1.f, 0.f}});
        // With no release the note lasts just its hold, so one second gives exactly synthRate
        // samples.
        ASSERT_EQ(s.size(), static_cast<size_t>(synthRate));
        // 441 Hz repeats every 100 samples.
        float worst = 0.f, peak = 0.f;
        // Stopping 100 samples short keeps the comparison one period ahead within the signal.
        for (size_t i = 100; i + 100 < s.size(); ++i) {
            worst = std::max(worst, std::abs(s[i] - s[i + 100]));
            peak = std::max(peak, std::abs(s[i]));
        }
        EXPECT_LT(worst, 0.05f) << static_cast<int>(wave);
        EXPECT_GT(peak, 0.9f) << static_cast<int>(wave);
        EXPECT_LT(peak, 1.2f) << static_cast<int>(wave);
    }
}

TEST(SoundSynth, ToneRunningPastALoopEndContinuesAtItsStart) {
    // The note runs from 0.9 s to 1.22 s (hold 0.3 plus release 0.02), so its last 0.22 s lies
    // past the one-second loop and must land at the start.
    const Tone tone{
        .wave = Wave::saw, .hz = 300.f, .at = 0.9f, .hold = 0.3f, .env = {0.01f, 0.05f, 0.7f, 0.02f}};
    Signal straight;
    addTone(straight, tone);
    const size_t loop = static_cast<size_t>(synthRate); // one second
    Signal wrapped(loop, 0.f);
    addTone(wrapped, tone, loop);
    ASSERT_EQ(wrapped.size(), loop);
    ASSERT_GT(straight.size(), loop);
    // Sample i of the unwrapped note belongs at i modulo the loop length, so index 44200 is looked
    // for at 100 when the loop has 44100 samples.
    for (size_t i = static_cast<size_t>(0.9f * synthRate); i < straight.size(); ++i)
        ASSERT_FLOAT_EQ(wrapped[i % loop], straight[i]) << i;
    // The wrapped tail is all the start holds.
    for (size_t i = straight.size() - loop; i < loop / 2; ++i)
        ASSERT_EQ(wrapped[i], 0.f) << i;
}

TEST(SoundSynth, FiltersPassTheirBandAndStopTheOther) {
    struct Case {
        FilterMode mode;
        float toneHz, cutoffHz;
        bool passes;
    } cases[] = {
        {FilterMode::lowPass, 200.f, 2000.f, true},   {FilterMode::lowPass, 8000.f, 500.f, false},
        {FilterMode::highPass, 8000.f, 1000.f, true}, {FilterMode::highPass, 100.f, 2000.f, false},
        {FilterMode::bandPass, 1000.f, 1000.f, true}, {FilterMode::bandPass, 60.f, 3000.f, false},
    };
    for (const Case& c : cases) {
        Signal s;
        addTone(s, Tone{.wave = Wave::sine, .hz = c.toneHz, .hold = 0.5f, .env = {0.f, 0.f, 1.f, 0.f}});
        // Both measurements leave out the first 2000 samples, about 45 ms, so the filter's
        // settling does not colour the ratio.
        const double before = rms(s, 2000);
        applyFilter(s, c.mode, c.cutoffHz);
        const double ratio = rms(s, 2000) / before;
        if (c.passes)
            EXPECT_GT(ratio, 0.6) << static_cast<int>(c.mode) << " " << c.toneHz;
        else
            EXPECT_LT(ratio, 0.1) << static_cast<int>(c.mode) << " " << c.toneHz;
    }
}

TEST(SoundSynth, OneShotClipIsScaledToItsPeakAndFadedAtBothEnds) {
    Signal s(4410, 0.f);
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    s.resize(s.size() + 4410, 0.f); // a silent tail to be trimmed
    const platform::AudioClip clip = makeClip("test", s, -3.f);
    EXPECT_EQ(clip.name, "test");
    EXPECT_EQ(clip.sampleRate, synthRate);
    EXPECT_EQ(clip.channels, 1);
    // Untrimmed, the clip would have 8820 samples; trimming may leave less than 441 samples, or 10
    // ms, beyond the sounding part.
    EXPECT_LT(clip.samples.size(), 4410u + 441u);
    EXPECT_EQ(clip.samples.front(), 0);
    EXPECT_EQ(clip.samples.back(), 0);
    int peak = 0;
    for (int16_t v : clip.samples)
        peak = std::max(peak, std::abs(static_cast<int>(v)));
    // A peak of -3 dB is about 0.708 of full scale, near 23200, so the sine's 0.5 has to be scaled
    // up.
    EXPECT_NEAR(20.0 * std::log10(peak / 32767.0), -3.0, 0.05);
}

TEST(SoundSynth, LoopedEchoAndReverbCarryTheEndOverTheStart) {
    const size_t loop = static_cast<size_t>(synthRate);
    for (bool reverb : {false, true}) {
        Signal s(loop, 0.f);
        // The note ends at 0.99 s, release included, so none of it wraps by itself. Whatever
        // sounds at the loop's start afterwards was put there by the effect.
        addTone(s,
                Tone{.wave = Wave::sine,
                     .hz = 500.f,
                     .at = 0.8f,
                     .hold = 0.15f,
                     .env = {0.005f, 0.1f, 0.5f, 0.04f}},
                loop);
        // 0.1 s to 0.3 s: where the first echo of the note lands once wrapped.
        auto early = [&] { return rms(Signal(s.begin() + 4410, s.begin() + 13230)); };
        // Measured before the effect runs, because the effect changes the signal in place.
        const double startBefore = early();
        if (reverb)
            addReverb(s, 0.5f, 1.f, true);
        else
            addEcho(s, 0.3f, 0.4f, 0.5f, true);
        EXPECT_EQ(s.size(), loop);
        EXPECT_EQ(startBefore, 0.0);
        EXPECT_GT(early(), 1e-3) << (reverb ? "reverb" : "echo");
    }
}

} // namespace
} // namespace game
