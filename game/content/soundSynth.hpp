#pragma once
// The building blocks of the game's synthesised sound: band-limited oscillators with ADSR envelopes
// and pitch sweeps, filters, echo and a small reverb, and the step that turns a float signal into
// a clip. Everything works on mono float signals at 44.1 kHz; clips are made once at start-up.

#include "platform/audio/audioClip.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game {

inline constexpr int synthRate = 44100;
using Signal = std::vector<float>;

enum class Wave { sine, triangle, square, saw, noise };

// Times in seconds. Decay and release fall on a curve (faster at first), which sounds more
// natural than a straight line for struck and plucked sounds.
struct Envelope {
    float attack = 0.004f;
    float decay = 0.08f;
    float sustain = 0.6f;
    float release = 0.06f;
};

// Level of `env` at `t` seconds into a note that is held for `hold` seconds before its release.
float envelopeLevel(const Envelope& env, float t, float hold);

struct Tone {
    Wave wave = Wave::sine;
    float hz = 440.f;
    float endHz = 0.f; // > 0: exponential pitch sweep from hz to endHz
    float sweep = 0.f; // seconds the sweep takes; 0 = the whole note
    float at = 0.f;    // start in seconds
    float hold = 0.1f; // seconds before the release starts
    float gain = 1.f;
    Envelope env;
    float pulseWidth = 0.5f;  // square only
    float vibratoHz = 0.f;    // pitch wobble rate
    float vibratoDepth = 0.f; // pitch wobble in semitones
    uint32_t seed = 1;        // noise only

    float length() const { return hold + env.release; }
};

// Mixes `tone` into `out`, growing it as needed. With `wrapLength` > 0 the signal is a loop of
// that many samples (it must already have that size) and a note running past the end continues
// at its start, so loops join without a seam.
void addTone(Signal& out, const Tone& tone, size_t wrapLength = 0);

// Mixes `src` into `dst` from `atSeconds` on, scaled by `gain` (wrapping as addTone does).
void mixInto(Signal& dst, const Signal& src, float atSeconds, float gain = 1.f, size_t wrapLength = 0);

enum class FilterMode { lowPass, highPass, bandPass };

// Resonant state-variable filter. The cutoff moves exponentially from `hz` to `endHz` (if > 0)
// over the length of the signal; `q` of 0.707 is flat, higher values ring.
void applyFilter(Signal& s, FilterMode mode, float hz, float endHz = 0.f, float q = 0.707f);

// Fixed-cutoff filter over a loop: the filter first runs over the loop's end, so its start is
// filtered as if the end had just played and the seam stays clean.
void applyLoopFilter(Signal& s, FilterMode mode, float hz, float q = 0.707f);

// Feedback echo. Without `wrap` the signal grows by the echoes' tail; with it the signal is
// treated as a loop, so the echoes of its end sound over its start.
void addEcho(Signal& s, float delaySeconds, float feedback, float mix, bool wrap = false);

// A light room reverb (parallel damped combs into all-passes). `size` 0..1 scales the room,
// `mix` is the wet level. `wrap` as for addEcho.
void addReverb(Signal& s, float size, float mix, bool wrap = false);

// Multiplies the signal by a level that rises linearly over `fadeIn` seconds at its start and
// falls over `fadeOut` seconds at its end, so one-shots start and stop without a click.
void fadeEdges(Signal& s, float fadeIn, float fadeOut);

// Semitone number (69 = A4 = 440 Hz) to frequency.
float noteHz(float midiNote);

// Finishes a one-shot: removes DC, trims the silent tail, fades the edges and scales the peak to
// `peakDb` dBFS.
platform::AudioClip makeClip(std::string name, Signal s, float peakDb = -3.f);

// Finishes a loop: removes the mean (a high-pass would break the seam) and scales the peak;
// no fades, no trimming, so the last sample flows into the first.
platform::AudioClip makeLoopClip(std::string name, Signal s, float peakDb = -3.f);

} // namespace game
