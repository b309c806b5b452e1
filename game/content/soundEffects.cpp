/*
 * Builds the waveform of a sound effect from layered tones and filtered noise bursts, then turns
 * it into an audio clip. renderSound is the way in: render picks the recipe for an id, the recipe
 * mixes its layers into a fresh Signal, and makeClip or makeLoopClip removes the mean, scales to a
 * peak level and converts to 16-bit samples. Because of that scaling, the gains in a recipe set
 * the balance between its layers, not the final loudness. Order matters inside a recipe, since a
 * filter, echo or reverb acts on what has been mixed in so far. Noise seeds are fixed and the
 * recipes share no mutable state, so an id gives the same waveform on whichever thread renders it.
 */
#include "game/content/soundEffects.hpp"

#include "game/content/soundSynth.hpp"

#include <cmath>
#include <cstdint>
#include <string>

namespace game {

namespace {

// Times are in seconds. Fields not set here, such as endHz, pulseWidth and the vibrato, keep their
// Tone defaults, so callers that need them change the returned tone before adding it.
Tone tone(Wave wave, float hz, float at, float hold, float gain, Envelope env) {
    Tone t;
    t.wave = wave;
    t.hz = hz;
    t.at = at;
    t.hold = hold;
    t.gain = gain;
    t.env = env;
    return t;
}

// The synth multiplies the frequency by a constant ratio per sample, so the glide covers equal
// musical intervals in equal times. Both frequencies must be above zero: the ratio comes from
// endHz / hz, and an endHz of 0 means no glide at all.
Tone sweep(Wave wave, float hz, float endHz, float at, float hold, float gain, Envelope env) {
    Tone t = tone(wave, hz, at, hold, gain, env);
    t.endHz = endHz;
    return t;
}

// A burst of noise shaped by a (possibly moving) filter, mixed into `out`.
void addNoise(Signal& out, float at, float hold, float gain, Envelope env, FilterMode mode, float hz,
              float endHz, float q, uint32_t seed) {
    // The burst gets its own signal so that the filter leaves the layers already in `out` alone.
    // It starts at time 0 there and is moved to `at` only when mixed, so a cutoff sweep spans the
    // burst itself and not the silence before it. An endHz of 0 keeps the cutoff fixed at hz.
    Signal noise;
    Tone t = tone(Wave::noise, 0.f, 0.f, hold, gain, env);
    t.seed = seed;
    addTone(noise, t);
    applyFilter(noise, mode, hz, endHz, q);
    mixInto(out, noise, at);
}

// Struck bell: inharmonic partials that die faster the higher they are.
void addBell(Signal& out, float hz, float at, float gain, float ring) {
    struct Partial {
        float ratio, level, decay;
    };
    static constexpr Partial partials[] = {
        {1.f, 1.f, 1.f}, {2.f, 0.45f, 0.6f}, {2.76f, 0.3f, 0.4f}, {5.4f, 0.12f, 0.2f}};
    // Hold and decay are the same length and sustain is 0, so a partial has practically faded out
    // when its release begins. With a ring of 0.5 s the fundamental takes 0.5 s to die and the 5.4
    // partial only 0.1 s.
    for (const Partial& p : partials)
        addTone(out, tone(Wave::sine, hz * p.ratio, at, ring * p.decay, gain * p.level,
                          {0.002f, ring * p.decay, 0.f, 0.02f}));
}

// A linear congruential step that advances the caller's state. The low bits of such a generator
// repeat quickly, so they are dropped and the upper 24 are returned.
uint32_t hashStep(uint32_t& s) {
    s = s * 1664525u + 1013904223u;
    return s >> 8;
}
// Dividing a 24-bit value by 2^24 gives a result in [0, 1); a float holds such values exactly, so
// rounding cannot produce 1.
float random01(uint32_t& s) {
    return static_cast<float>(hashStep(s)) / 16777216.f;
}

// The sine follows the triangle about an octave lower, giving body to the rising chirp.
Signal hop() {
    Signal s;
    addTone(s, sweep(Wave::triangle, 440.f, 900.f, 0.f, 0.07f, 0.8f, {0.002f, 0.06f, 0.f, 0.02f}));
    addTone(s, sweep(Wave::sine, 220.f, 450.f, 0.f, 0.07f, 0.6f, {0.002f, 0.06f, 0.f, 0.02f}));
    return s;
}

Signal landing() {
    Signal s;
    // A high tap and a low thud start together; the 10 ms of high-passed noise below adds the
    // contact click.
    addTone(s, sweep(Wave::sine, 1500.f, 900.f, 0.f, 0.03f, 0.7f, {0.001f, 0.03f, 0.f, 0.01f}));
    addTone(s, sweep(Wave::sine, 180.f, 110.f, 0.f, 0.05f, 0.6f, {0.001f, 0.05f, 0.f, 0.01f}));
    addNoise(s, 0.f, 0.01f, 0.5f, {0.0005f, 0.008f, 0.f, 0.002f}, FilterMode::highPass, 3000.f, 0.f, 0.7f,
             11);
    return s;
}

Signal death() {
    Signal s;
    addNoise(s, 0.f, 0.7f, 1.f, {0.003f, 0.7f, 0.f, 0.1f}, FilterMode::lowPass, 7000.f, 180.f, 1.2f, 7);
    addTone(s, sweep(Wave::square, 320.f, 55.f, 0.f, 0.6f, 0.35f, {0.003f, 0.6f, 0.f, 0.1f}));
    // Runs over the finished mix, so it mainly dulls the square's hard edges; the noise has
    // already had its own falling cutoff.
    applyFilter(s, FilterMode::lowPass, 3500.f);
    return s;
}

Signal coin() {
    Signal s;
    addBell(s, noteHz(83), 0.f, 0.7f, 0.2f);     // B5
    addBell(s, noteHz(88), 0.075f, 0.9f, 0.45f); // E6
    // A faint square doubles the start of the second bell note to give it an edge.
    addTone(s, tone(Wave::square, noteHz(88), 0.075f, 0.05f, 0.08f, {0.002f, 0.15f, 0.f, 0.05f}));
    return s;
}

Signal powerUp() {
    Signal s;
    const float notes[] = {72, 76, 79, 84, 88, 91}; // C major, rising over two octaves
    // Notes start 55 ms apart, so the last one enters at 0.275 s while earlier ones are still
    // releasing. The square gives the bite and the sine at the same pitch fills in the
    // fundamental.
    for (int i = 0; i < 6; ++i) {
        Tone t = tone(Wave::square, noteHz(notes[i]), 0.055f * i, 0.05f, 0.35f, {0.003f, 0.1f, 0.3f, 0.08f});
        t.pulseWidth = 0.3f;
        addTone(s, t);
        addTone(s, tone(Wave::sine, noteHz(notes[i]), 0.055f * i, 0.05f, 0.5f, {0.003f, 0.12f, 0.3f, 0.1f}));
    }
    // Filtering comes before the echo, so the repeats are copies of the softened sound.
    applyFilter(s, FilterMode::lowPass, 5000.f);
    addEcho(s, 0.11f, 0.35f, 0.35f);
    return s;
}

// Two seconds of hum whose every partial completes whole cycles in the loop, so it repeats
// without a seam; the 0.5 Hz beat between 110 and 110.5 Hz gives it a slow, living swell.
Signal auraLoop() {
    constexpr float loopSeconds = 2.f;
    const auto length = static_cast<size_t>(loopSeconds * synthRate);
    Signal s(length, 0.f);
    // In a 2 s loop a partial must be a multiple of 0.5 Hz to end on a whole cycle: 110.5 Hz makes
    // 221 cycles and 441 Hz makes 882.
    const struct {
        float hz, gain;
    } partials[] = {{110.f, 0.5f}, {110.5f, 0.4f}, {220.f, 0.3f}, {330.f, 0.12f}, {441.f, 0.06f}};
    for (const auto& p : partials) {
        // Full sustain without attack, decay or release keeps the level flat across the seam. A
        // release would run past the end, wrap round and pile up on the loop's start.
        Tone t = tone(Wave::sine, p.hz, 0.f, loopSeconds, p.gain, {0.f, 0.f, 1.f, 0.f});
        addTone(s, t, length);
    }
    // A gentle 4 Hz shimmer (eight cycles per loop) on top.
    for (size_t i = 0; i < length; ++i)
        s[i] *= 0.85f + 0.15f * std::sin(2.f * 3.14159265f * 4.f * static_cast<float>(i) / synthRate);
    return s;
}

Signal powerUpLanding() {
    Signal s;
    addTone(s, sweep(Wave::sine, 110.f, 32.f, 0.f, 0.9f, 1.f, {0.002f, 0.9f, 0.f, 0.2f}));
    addTone(s, sweep(Wave::triangle, 220.f, 60.f, 0.f, 0.25f, 0.3f, {0.002f, 0.25f, 0.f, 0.05f}));
    addNoise(s, 0.f, 0.6f, 0.6f, {0.002f, 0.6f, 0.f, 0.1f}, FilterMode::lowPass, 1500.f, 90.f, 0.9f, 5);
    // Comes last so that the boom, its overtone and the noise all ring in the same room.
    addReverb(s, 0.6f, 0.5f);
    return s;
}

Signal blast() {
    Signal s;
    // Attack and decay add up to the hold (0.18 + 0.37 = 0.55), so the noise swells, then reaches
    // silence just as the hold ends. The sine below is built the same way with 0.15 + 0.25 = 0.4.
    addNoise(s, 0.f, 0.55f, 1.f, {0.18f, 0.37f, 0.f, 0.15f}, FilterMode::bandPass, 250.f, 4500.f, 1.6f, 3);
    addTone(s, sweep(Wave::sine, 70.f, 140.f, 0.f, 0.4f, 0.25f, {0.15f, 0.25f, 0.f, 0.1f}));
    return s;
}

Signal glassBreak() {
    Signal s;
    addNoise(s, 0.f, 0.12f, 0.8f, {0.0005f, 0.12f, 0.f, 0.05f}, FilterMode::highPass, 2500.f, 0.f, 0.8f, 13);
    // The state runs on through all the shards, so adding, removing or reordering a random01 call
    // changes every shard after it.
    uint32_t r = 20261223u;
    for (int i = 0; i < 18; ++i) {
        // The product of two values in [0, 1) averages a quarter, so a shard starts at 0.075 s on
        // average and before 0.3 s at the latest.
        const float at = 0.3f * random01(r) * random01(r); // most shards fly at once, a few trail
        const float hz = 2200.f + 4800.f * random01(r);
        const float ring = 0.04f + 0.12f * random01(r);
        addTone(s, tone(Wave::sine, hz, at, ring, 0.25f + 0.2f * random01(r), {0.0005f, ring, 0.f, 0.02f}));
    }
    return s;
}

Signal plasmaBuzz() {
    constexpr float hold = 0.45f;
    Signal s;
    addTone(s, tone(Wave::saw, 98.f, 0.f, hold, 0.5f, {0.01f, 0.1f, 0.8f, 0.1f}));
    // The 0.7 Hz offset from the first saw makes the pair drift slowly in and out of phase.
    addTone(s, tone(Wave::saw, 98.7f, 0.f, hold, 0.5f, {0.01f, 0.1f, 0.8f, 0.1f}));
    Tone high = tone(Wave::square, 196.f, 0.f, hold, 0.2f, {0.01f, 0.1f, 0.8f, 0.1f});
    high.vibratoHz = 11.f;
    high.vibratoDepth = 0.4f;
    addTone(s, high);
    // The level throbs at 40 Hz, which a listener hears as the buzz of a live wire; a smooth
    // throb rather than a hard chop, which would click at every step.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] *= 0.72f + 0.28f * std::sin(2.f * 3.14159265f * 40.f * static_cast<float>(i) / synthRate);
    applyFilter(s, FilterMode::bandPass, 900.f, 1400.f, 0.9f);
    // Added after the throb and the band-pass, so the hiss stays steady and keeps its high
    // frequencies.
    addNoise(s, 0.f, hold, 0.12f, {0.01f, 0.1f, 0.6f, 0.1f}, FilterMode::highPass, 4000.f, 0.f, 0.7f, 17);
    return s;
}

Signal slideArrival() {
    Signal s;
    addNoise(s, 0.f, 0.12f, 0.7f, {0.02f, 0.1f, 0.f, 0.04f}, FilterMode::lowPass, 2500.f, 300.f, 1.f, 19);
    // The thud waits until 0.1 s, when the sliding noise has decayed to about 4% of its peak: 0.08
    // s into a 0.1 s decay leaves (1 - 0.8) squared.
    addTone(s, sweep(Wave::sine, 190.f, 85.f, 0.1f, 0.12f, 1.f, {0.001f, 0.12f, 0.f, 0.03f}));
    addTone(s, tone(Wave::triangle, 380.f, 0.1f, 0.02f, 0.25f, {0.001f, 0.03f, 0.f, 0.01f}));
    return s;
}

Signal alertChime() {
    Signal s;
    addBell(s, noteHz(84), 0.f, 0.7f, 0.5f);   // C6
    addBell(s, noteHz(88), 0.12f, 0.7f, 0.5f); // E6
    addBell(s, noteHz(91), 0.24f, 0.8f, 0.7f); // G6
    addReverb(s, 0.35f, 0.35f);
    return s;
}

Signal countTick() {
    Signal s;
    addTone(s, tone(Wave::sine, 2100.f, 0.f, 0.02f, 0.8f, {0.0005f, 0.02f, 0.f, 0.01f}));
    addTone(s, tone(Wave::triangle, 1050.f, 0.f, 0.015f, 0.4f, {0.0005f, 0.015f, 0.f, 0.01f}));
    return s;
}

// Sixteen ticks a second, alternating in pitch so a long count does not drone; each tick dies
// away well before the next, so the loop joins on silence.
Signal countUpLoop() {
    constexpr int ticks = 8;
    const auto length = static_cast<size_t>(synthRate / 2);
    Signal s(length, 0.f);
    for (int i = 0; i < ticks; ++i) {
        // Eight ticks in half a second are 0.0625 s apart. The last starts at 0.4375 s and is over
        // by about 0.46 s, inside the signal.
        const float at = static_cast<float>(i) * 0.5f / ticks;
        const float hz = i % 2 == 0 ? 2100.f : 2350.f;
        addTone(s, tone(Wave::sine, hz, at, 0.015f, 0.8f, {0.0005f, 0.015f, 0.f, 0.008f}), length);
        addTone(s, tone(Wave::triangle, hz * 0.5f, at, 0.01f, 0.35f, {0.0005f, 0.01f, 0.f, 0.008f}), length);
    }
    return s;
}

Signal click1() {
    Signal s;
    addTone(s, sweep(Wave::sine, 900.f, 380.f, 0.f, 0.035f, 1.f, {0.001f, 0.035f, 0.f, 0.01f}));
    return s;
}

Signal click2() {
    Signal s;
    addTone(s, tone(Wave::triangle, 1600.f, 0.f, 0.02f, 0.7f, {0.0005f, 0.02f, 0.f, 0.01f}));
    addNoise(s, 0.f, 0.006f, 0.4f, {0.0005f, 0.005f, 0.f, 0.002f}, FilterMode::highPass, 5000.f, 0.f, 0.7f,
             23);
    return s;
}

Signal click3() {
    Signal s;
    addTone(s, tone(Wave::triangle, noteHz(76), 0.f, 0.04f, 0.8f, {0.002f, 0.04f, 0.4f, 0.02f}));
    // A fifth above the first note, and starting 10 ms before that note's release ends, so the two
    // tones join without a gap.
    addTone(s, tone(Wave::triangle, noteHz(83), 0.05f, 0.05f, 0.8f, {0.002f, 0.05f, 0.3f, 0.04f}));
    return s;
}

// A rising or falling pair of frequencies sets the direction of the whole sound: the triangle
// moves an octave above the sine and the noise band at three times its pitch. For 320 to 720 Hz
// the band travels from 960 to 2160 Hz.
Signal windowSwoop(float fromHz, float toHz, uint32_t seed) {
    Signal s;
    const float hold = 0.11f;
    addTone(s, sweep(Wave::sine, fromHz, toHz, 0.f, hold, 0.7f, {0.01f, 0.1f, 0.3f, 0.05f}));
    addTone(s, sweep(Wave::triangle, fromHz * 2.f, toHz * 2.f, 0.f, hold, 0.15f, {0.01f, 0.1f, 0.3f, 0.05f}));
    addNoise(s, 0.f, hold, 0.35f, {0.03f, 0.08f, 0.f, 0.05f}, FilterMode::bandPass, fromHz * 3.f, toHz * 3.f,
             1.2f, seed);
    return s;
}

Signal curtainSwoosh() {
    Signal s;
    // Two noise layers with different seeds, so they are not the same samples filtered twice; the
    // duller one peaks slightly later, at 0.35 s against 0.3 s.
    addNoise(s, 0.f, 0.8f, 1.f, {0.3f, 0.5f, 0.f, 0.2f}, FilterMode::bandPass, 180.f, 2600.f, 1.1f, 29);
    addNoise(s, 0.f, 0.8f, 0.4f, {0.35f, 0.45f, 0.f, 0.2f}, FilterMode::lowPass, 400.f, 1200.f, 0.7f, 31);
    return s;
}

// A short fanfare: an arpeggio that lands on a held major chord.
Signal fanfare(const float* notes, int count, float step, float chordHold, float vibrato) {
    Signal s;
    for (int i = 0; i < count; ++i) {
        const bool last = i + 1 == count;
        const float hold = last ? chordHold : step;
        const float at = step * i;
        // Two squares 0.08 of a semitone apart beat against each other and sound fuller than one;
        // at note 84, about 1047 Hz, the beat is close to 5 Hz.
        for (float detune : {0.f, 0.08f}) {
            Tone t =
                tone(Wave::square, noteHz(notes[i] + detune), at, hold, 0.25f, {0.004f, 0.15f, 0.5f, 0.2f});
            t.pulseWidth = 0.35f;
            if (last) {
                t.vibratoHz = 5.5f;
                t.vibratoDepth = vibrato;
            }
            addTone(s, t);
        }
        addTone(s, tone(Wave::sine, noteHz(notes[i] - 12.f), at, hold, 0.3f, {0.004f, 0.2f, 0.5f, 0.2f}));
    }
    applyFilter(s, FilterMode::lowPass, 4200.f);
    addReverb(s, 0.3f, 0.4f);
    return s;
}

Signal rankUp() {
    const float notes[] = {72, 76, 79, 84}; // C E G C
    Signal s = fanfare(notes, 4, 0.09f, 0.45f, 0.15f);
    // Falls on the start of the held note, 3 * 0.09 = 0.27 s. It is added after fanfare has
    // filtered and reverberated its own notes, so the bell stays bright and dry.
    addBell(s, noteHz(88), 0.27f, 0.35f, 0.6f);
    return s;
}

Signal highScore() {
    const float notes[] = {67, 72, 76, 79, 84, 88}; // G C E G C E
    Signal s = fanfare(notes, 6, 0.075f, 0.8f, 0.25f);
    // Bells alternate between notes 91 and 96 from 0.45 to 0.81 s, over the final note that began
    // at 5 * 0.075 = 0.375 s.
    for (int i = 0; i < 4; ++i)
        addBell(s, noteHz(91.f + (i % 2) * 5.f), 0.45f + 0.12f * i, 0.25f, 0.5f);
    return s;
}

// There is no default case, so a compiler can warn when a new SoundId lacks a recipe. A value
// outside the enum falls through to an empty signal, which becomes a clip without samples.
Signal render(SoundId id) {
    switch (id) {
    case SoundId::hop:
        return hop();
    case SoundId::landing:
        return landing();
    case SoundId::death:
        return death();
    case SoundId::coin:
        return coin();
    case SoundId::powerUp:
        return powerUp();
    case SoundId::auraLoop:
        return auraLoop();
    case SoundId::powerUpLanding:
        return powerUpLanding();
    case SoundId::blast:
        return blast();
    case SoundId::glassBreak:
        return glassBreak();
    case SoundId::plasmaBuzz:
        return plasmaBuzz();
    case SoundId::slideArrival:
        return slideArrival();
    case SoundId::alertChime:
        return alertChime();
    case SoundId::countTick:
        return countTick();
    case SoundId::countUpLoop:
        return countUpLoop();
    case SoundId::click1:
        return click1();
    case SoundId::click2:
        return click2();
    case SoundId::click3:
        return click3();
    case SoundId::windowOpen:
        return windowSwoop(320.f, 720.f, 37);
    case SoundId::windowClose:
        return windowSwoop(720.f, 300.f, 41);
    case SoundId::curtainSwoosh:
        return curtainSwoosh();
    case SoundId::rankUp:
        return rankUp();
    case SoundId::highScore:
        return highScore();
    }
    return {};
}

} // namespace

// SoundLibrary::find compares these strings with the names in scene data, so renaming one breaks
// the lookup. They are literals, so the returned view stays valid for the whole run.
std::string_view soundName(SoundId id) {
    switch (id) {
    case SoundId::hop:
        return "hop";
    case SoundId::landing:
        return "landing";
    case SoundId::death:
        return "death";
    case SoundId::coin:
        return "coin";
    case SoundId::powerUp:
        return "powerUp";
    case SoundId::auraLoop:
        return "auraLoop";
    case SoundId::powerUpLanding:
        return "powerUpLanding";
    case SoundId::blast:
        return "blast";
    case SoundId::glassBreak:
        return "glassBreak";
    case SoundId::plasmaBuzz:
        return "plasmaBuzz";
    case SoundId::slideArrival:
        return "slideArrival";
    case SoundId::alertChime:
        return "alertChime";
    case SoundId::countTick:
        return "countTick";
    case SoundId::countUpLoop:
        return "countUpLoop";
    case SoundId::click1:
        return "click1";
    case SoundId::click2:
        return "click2";
    case SoundId::click3:
        return "click3";
    case SoundId::windowOpen:
        return "windowOpen";
    case SoundId::windowClose:
        return "windowClose";
    case SoundId::curtainSwoosh:
        return "curtainSwoosh";
    case SoundId::rankUp:
        return "rankUp";
    case SoundId::highScore:
        return "highScore";
    }
    return "unknown";
}

bool soundLoops(SoundId id) {
    return id == SoundId::auraLoop;
}

// makeClip trims the quiet end and fades both edges, which would break a seam; makeLoopClip leaves
// the length and edges as rendered.
platform::AudioClip renderSound(SoundId id) {
    // The loops sound for seconds at a time: a little below the one-shots.
    if (soundLoops(id)) return makeLoopClip(std::string(soundName(id)), render(id), -6.f);
    return makeClip(std::string(soundName(id)), render(id));
}

} // namespace game
