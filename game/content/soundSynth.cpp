#include "game/content/soundSynth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace game {

namespace {

constexpr float rate = static_cast<float>(synthRate);

// std::sin per sample per voice would dominate the music's render time; a table with linear
// interpolation is far below audible error at 4096 points.
struct SineTable {
    static constexpr int size = 4096;
    std::array<float, size + 1> values{};
    SineTable() {
        for (int i = 0; i <= size; ++i)
            values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / size));
    }
    float operator()(float phase) const { // phase in [0, 1)
        const float x = phase * size;
        const int i = static_cast<int>(x);
        const float f = x - static_cast<float>(i);
        return values[i] + (values[i + 1] - values[i]) * f;
    }
};

const SineTable& sineTable() {
    static const SineTable table;
    return table;
}

// Softens the jump of a naive square or saw over one sample so it does not alias into
// whistles at high notes.
float polyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

uint32_t nextNoise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float noiseSample(uint32_t& state) {
    return static_cast<float>(nextNoise(state) >> 8) * (2.f / 16777216.f) - 1.f;
}

size_t toSamples(float seconds) {
    return static_cast<size_t>(std::max(0.f, std::round(seconds * rate)));
}

// Topology-preserving state-variable filter: stays stable and in tune up to Nyquist even when
// its cutoff moves every few samples.
struct StateVariableFilter {
    float a1 = 0, a2 = 0, a3 = 0, k = 1.414f;
    float ic1 = 0, ic2 = 0;

    void tune(float hz, float q) {
        const float g = std::tan(std::numbers::pi_v<float> * std::clamp(hz, 10.f, rate * 0.49f) / rate);
        k = 1.f / std::max(q, 0.05f);
        a1 = 1.f / (1.f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float process(float v0, FilterMode mode) {
        const float v3 = v0 - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.f * v1 - ic1;
        ic2 = 2.f * v2 - ic2;
        switch (mode) {
        case FilterMode::lowPass:
            return v2;
        case FilterMode::highPass:
            return v0 - k * v1 - v2;
        case FilterMode::bandPass:
            return v1;
        }
        return v2;
    }
};

// Damped comb and all-pass stages of the reverb.
struct Comb {
    std::vector<float> line;
    size_t pos = 0;
    float store = 0;
    float process(float in, float feedback, float damp) {
        const float out = line[pos];
        store = out * (1.f - damp) + store * damp;
        line[pos] = in + store * feedback;
        if (++pos == line.size()) pos = 0;
        return out;
    }
};

struct AllPass {
    std::vector<float> line;
    size_t pos = 0;
    float process(float in) {
        const float delayed = line[pos];
        const float out = delayed - in;
        line[pos] = in + delayed * 0.5f;
        if (++pos == line.size()) pos = 0;
        return out;
    }
};

float peakOf(const Signal& s) {
    float peak = 0.f;
    for (float v : s)
        peak = std::max(peak, std::abs(v));
    return peak;
}

platform::AudioClip toClip(std::string name, const Signal& s, float peakDb) {
    platform::AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = synthRate;
    clip.channels = 1;
    const float peak = peakOf(s);
    const float scale = peak > 0.f ? std::pow(10.f, peakDb / 20.f) / peak : 0.f;
    clip.samples.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        clip.samples[i] =
            static_cast<int16_t>(std::clamp(std::lrint(s[i] * scale * 32767.f), -32767L, 32767L));
    return clip;
}

} // namespace

float envelopeLevel(const Envelope& env, float t, float hold) {
    auto heldLevel = [&](float at) {
        if (at < env.attack) return at / env.attack;
        const float x = env.decay > 0.f ? std::min(1.f, (at - env.attack) / env.decay) : 1.f;
        return env.sustain + (1.f - env.sustain) * (1.f - x) * (1.f - x);
    };
    if (t < 0.f) return 0.f;
    if (t < hold) return heldLevel(t);
    if (env.release <= 0.f || t >= hold + env.release) return 0.f;
    const float x = 1.f - (t - hold) / env.release;
    return heldLevel(hold) * x * x;
}

namespace {

// The inner loop of addTone, one instance per wave so the per-sample work has no branch on it.
template <Wave wave>
void renderTone(float* out, size_t wrapLength, size_t index, size_t count, const Tone& tone) {
    const SineTable& sine = sineTable();
    const size_t sweepSamples =
        tone.endHz > 0.f ? std::max<size_t>(1, toSamples(tone.sweep > 0.f ? tone.sweep : tone.length())) : 0;
    const float sweepRatio =
        sweepSamples > 0 ? std::pow(tone.endHz / tone.hz, 1.f / static_cast<float>(sweepSamples)) : 1.f;
    const float vibratoStep = tone.vibratoHz / rate;
    const float vibratoScale = tone.vibratoDepth * 0.0578f; // semitones to a frequency ratio, near 1
    const Envelope& env = tone.env;
    const size_t releaseAt = toSamples(tone.hold);
    const float levelAtRelease = envelopeLevel(env, std::max(0.f, tone.hold - 1e-6f), tone.hold);
    const float attackStep = env.attack > 0.f ? 1.f / (env.attack * rate) : 2.f;
    const float decayStep = env.decay > 0.f ? 1.f / (env.decay * rate) : 2.f;
    const float releaseStep = env.release > 0.f ? 1.f / (env.release * rate) : 2.f;

    float phase = 0.f, vibratoPhase = 0.f, hz = tone.hz;
    float attack = 0.f, decay = 0.f, release = 0.f;
    uint32_t noise = tone.seed ? tone.seed : 1u;
    for (size_t i = 0; i < count; ++i) {
        float level;
        if (i < releaseAt) {
            if (attack < 1.f) {
                level = attack;
                attack += attackStep;
            } else {
                const float x = std::min(1.f, decay);
                level = env.sustain + (1.f - env.sustain) * (1.f - x) * (1.f - x);
                decay += decayStep;
            }
        } else {
            const float x = std::max(0.f, 1.f - release);
            level = levelAtRelease * x * x;
            release += releaseStep;
        }
        float f = hz;
        if (vibratoStep > 0.f) {
            f *= 1.f + vibratoScale * sine(vibratoPhase);
            vibratoPhase += vibratoStep;
            if (vibratoPhase >= 1.f) vibratoPhase -= 1.f;
        }
        const float dt = std::min(f * (1.f / rate), 0.5f);
        float v;
        if constexpr (wave == Wave::sine) {
            v = sine(phase);
        } else if constexpr (wave == Wave::triangle) {
            v = 1.f - 4.f * std::abs(phase - 0.5f);
        } else if constexpr (wave == Wave::square) {
            // Centred: a narrow pulse otherwise carries an offset of 2 * width - 1.
            v = (phase < tone.pulseWidth ? 1.f : -1.f) + 1.f - 2.f * tone.pulseWidth;
            v += polyBlep(phase, dt);
            float down = phase + 1.f - tone.pulseWidth;
            if (down >= 1.f) down -= 1.f;
            v -= polyBlep(down, dt);
        } else if constexpr (wave == Wave::saw) {
            v = 2.f * phase - 1.f - polyBlep(phase, dt);
        } else {
            v = noiseSample(noise);
        }
        out[index] += v * level * tone.gain;
        phase += dt;
        if (phase >= 1.f) phase -= 1.f;
        if (i < sweepSamples) hz *= sweepRatio;
        if (++index == wrapLength) index = 0;
    }
}

} // namespace

void addTone(Signal& out, const Tone& tone, size_t wrapLength) {
    const size_t start = toSamples(tone.at);
    const size_t count = toSamples(tone.length());
    if (wrapLength == 0 && out.size() < start + count) out.resize(start + count, 0.f);
    if (wrapLength > 0 && out.size() != wrapLength) out.resize(wrapLength, 0.f);
    const size_t index = wrapLength > 0 ? start % wrapLength : start;
    switch (tone.wave) {
    case Wave::sine:
        return renderTone<Wave::sine>(out.data(), wrapLength, index, count, tone);
    case Wave::triangle:
        return renderTone<Wave::triangle>(out.data(), wrapLength, index, count, tone);
    case Wave::square:
        return renderTone<Wave::square>(out.data(), wrapLength, index, count, tone);
    case Wave::saw:
        return renderTone<Wave::saw>(out.data(), wrapLength, index, count, tone);
    case Wave::noise:
        return renderTone<Wave::noise>(out.data(), wrapLength, index, count, tone);
    }
}

void mixInto(Signal& dst, const Signal& src, float atSeconds, float gain, size_t wrapLength) {
    const size_t start = toSamples(atSeconds);
    if (wrapLength == 0) {
        if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.f);
        for (size_t i = 0; i < src.size(); ++i)
            dst[start + i] += src[i] * gain;
        return;
    }
    if (dst.size() != wrapLength) dst.resize(wrapLength, 0.f);
    size_t index = start % wrapLength;
    for (float v : src) {
        dst[index] += v * gain;
        if (++index == wrapLength) index = 0;
    }
}

void applyFilter(Signal& s, FilterMode mode, float hz, float endHz, float q) {
    StateVariableFilter filter;
    filter.tune(hz, q);
    const bool sweeping = endHz > 0.f && endHz != hz && s.size() > 1;
    // Retuning costs a tan(); every 16 samples is smooth enough for any sweep we use.
    constexpr size_t block = 16;
    const float step =
        sweeping ? std::pow(endHz / hz, static_cast<float>(block) / static_cast<float>(s.size())) : 1.f;
    float cutoff = hz;
    for (size_t i = 0; i < s.size(); ++i) {
        if (sweeping && i % block == 0 && i > 0) {
            cutoff *= step;
            filter.tune(cutoff, q);
        }
        s[i] = filter.process(s[i], mode);
    }
}

void applyLoopFilter(Signal& s, FilterMode mode, float hz, float q) {
    StateVariableFilter filter;
    filter.tune(hz, q);
    // A tenth of a second is far longer than any cutoff we use takes to settle.
    const size_t warmUp = std::min(s.size(), toSamples(0.1f));
    for (size_t i = s.size() - warmUp; i < s.size(); ++i)
        filter.process(s[i], mode);
    for (float& v : s)
        v = filter.process(v, mode);
}

void addEcho(Signal& s, float delaySeconds, float feedback, float mix, bool wrap) {
    const size_t delay = std::max<size_t>(1, toSamples(delaySeconds));
    feedback = std::clamp(feedback, 0.f, 0.95f);
    if (!wrap) {
        // Grow until the echoes have fallen by 60 dB (capped: a long tail is never wanted here).
        const float repeats = feedback > 0.f ? std::log(0.001f) / std::log(feedback) : 1.f;
        const size_t tail = std::min(toSamples(3.f), static_cast<size_t>(repeats + 1.f) * delay);
        const size_t dryLength = s.size();
        s.resize(dryLength + tail, 0.f);
        Signal wet(s.size(), 0.f);
        for (size_t i = delay; i < s.size(); ++i)
            wet[i] = (i - delay < dryLength ? s[i - delay] : 0.f) + feedback * wet[i - delay];
        for (size_t i = 0; i < s.size(); ++i)
            s[i] += mix * wet[i];
        return;
    }
    const size_t n = s.size();
    if (n <= delay) return;
    // First the echoes of the loop's end, as they stand once the loop has played through (long
    // enough for them to have died away), then one turn round the loop reading them back.
    const float repeats = feedback > 0.f ? std::log(0.001f) / std::log(feedback) : 1.f;
    const size_t warmUp = std::min(n, (static_cast<size_t>(repeats) + 1) * delay);
    Signal wet(n, 0.f);
    for (size_t i = n - warmUp; i < n; ++i) {
        const size_t from = (i + n - delay) % n;
        wet[i] = s[from] + feedback * wet[from];
    }
    for (size_t i = 0; i < n; ++i) {
        const size_t from = i >= delay ? i - delay : i + n - delay;
        wet[i] = s[from] + feedback * wet[from];
    }
    for (size_t i = 0; i < n; ++i)
        s[i] += mix * wet[i];
}

void addReverb(Signal& s, float size, float mix, bool wrap) {
    size = std::clamp(size, 0.f, 1.f);
    // The room runs at half the sample rate: its tail is dark anyway, and this halves the cost
    // of the music's start-up render.
    const float scale = (0.6f + 0.6f * size) * 0.5f;
    std::array<Comb, 4> combs;
    constexpr std::array<int, 4> combLengths{1116, 1277, 1422, 1557};
    for (size_t i = 0; i < combs.size(); ++i)
        combs[i].line.assign(static_cast<size_t>(combLengths[i] * scale), 0.f);
    std::array<AllPass, 2> allPasses;
    allPasses[0].line.assign(278, 0.f);
    allPasses[1].line.assign(220, 0.f);
    const float feedback = 0.72f + 0.24f * size;
    constexpr float damp = 0.3f;

    const size_t dryLength = s.size();
    if (!wrap) s.resize(dryLength + toSamples(0.4f + 2.2f * size), 0.f);
    const size_t n = s.size();
    const size_t halfLength = (n + 1) / 2;
    Signal half(halfLength, 0.f);
    for (size_t j = 0; j < halfLength; ++j)
        half[j] = 0.5f * (s[2 * j] + (2 * j + 1 < n ? s[2 * j + 1] : 0.f));
    auto run = [&](float dry) {
        const float in = dry * 0.05f;
        float sum = 0.f;
        for (Comb& c : combs)
            sum += c.process(in, feedback, damp);
        for (AllPass& a : allPasses)
            sum = a.process(sum);
        return sum;
    };
    // For a loop, first fill the lines with the loop's end, long enough for that tail to have
    // died away: the loop's start then carries the end's reverb, as it will when it repeats.
    if (wrap)
        for (size_t j = halfLength - std::min(halfLength, toSamples(1.25f)); j < halfLength; ++j)
            run(half[j]);
    for (float& v : half)
        v = run(v);
    for (size_t i = 0; i < n; ++i) {
        const size_t j = i / 2;
        const float next = j + 1 < halfLength ? half[j + 1] : (wrap ? half[0] : 0.f);
        s[i] += mix * (i % 2 == 0 ? half[j] : 0.5f * (half[j] + next));
    }
}

void fadeEdges(Signal& s, float fadeIn, float fadeOut) {
    const size_t in = std::min(s.size(), toSamples(fadeIn));
    const size_t out = std::min(s.size(), toSamples(fadeOut));
    for (size_t i = 0; i < in; ++i)
        s[i] *= static_cast<float>(i) / static_cast<float>(in);
    for (size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

float noteHz(float midiNote) {
    return 440.f * std::pow(2.f, (midiNote - 69.f) / 12.f);
}

namespace {

// Takes out any constant offset (a sweep that ends off-centre, an asymmetric wave): it would
// turn into a thump when the sound starts and stops. A high-pass would do it too, but it leaves
// a slow tail after every sound and bends a loop's seam.
void removeMean(Signal& s) {
    double sum = 0.0;
    for (float v : s)
        sum += v;
    const auto mean = static_cast<float>(s.empty() ? 0.0 : sum / static_cast<double>(s.size()));
    for (float& v : s)
        v -= mean;
}

} // namespace

platform::AudioClip makeClip(std::string name, Signal s, float peakDb) {
    removeMean(s);
    const float peak = peakOf(s);
    // Whatever lies 60 dB under the peak at the end is inaudible: trim it.
    size_t end = s.size();
    while (end > 0 && std::abs(s[end - 1]) < peak * 0.001f)
        --end;
    s.resize(std::min(s.size(), end + toSamples(0.005f)));
    fadeEdges(s, 0.0015f, 0.008f);
    return toClip(std::move(name), s, peakDb);
}

platform::AudioClip makeLoopClip(std::string name, Signal s, float peakDb) {
    removeMean(s);
    return toClip(std::move(name), s, peakDb);
}

} // namespace game
