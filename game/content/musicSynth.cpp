#include "game/content/musicSynth.hpp"

#include "game/content/soundSynth.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game {

namespace {

struct Note {
    float beat;  // from the start of the bar (bass) or of the loop (melody)
    float beats; // held for
    int midi;    // bass: semitones above the chord's root
};

struct Chord {
    int root;                  // bass note
    std::array<int, 3> voices; // pad voicing, moved by small steps from chord to chord
};

enum class Drum { kick, snare, hat };

struct Hit {
    float beat;
    Drum drum;
    float gain;
};

struct Song {
    std::string_view name;
    float bpm;
    int bars;
    std::vector<Chord> progression; // one chord per bar, repeated over the loop
    std::vector<Note> bass;         // one bar's pattern over the chord's root
    std::vector<Note> melody;
    std::vector<Hit> drums; // one bar
    std::vector<Hit> fill;  // added to the last bar of the progression: the turnaround
    Wave bassWave;
    float bassCutoff;
    float bassGain;
    Wave padWave;
    float padCutoff;
    float padGain;
    Wave leadWave;
    float leadGain;
    float leadVibrato;
    Envelope leadEnvelope;
    float drumGain;
    float pump;      // how far the pads duck under each beat (0 = not at all)
    float echoBeats; // lead echo delay
    float reverbMix;
};

constexpr int beatsPerBar = 4;

// Calm, in C major: C - Am - F - G; a bell-like lead in long notes over a soft kit.
Song homeSong() {
    return Song{
        .name = "musicHome",
        .bpm = 90.f,
        .bars = 8,
        .progression = {{48, {60, 64, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}, {43, {59, 62, 67}}},
        .bass = {{0.f, 1.4f, 0}, {1.5f, 0.45f, 0}, {2.f, 1.4f, 7}, {3.5f, 0.45f, 12}},
        .melody = {{0, 1.5f, 76},  {1.5f, 0.5f, 74},  {2, 1, 72},        {3, 1, 67},   // C
                   {4, 1, 69},     {5, 1, 72},        {6, 2, 76},                      // Am
                   {8, 1, 77},     {9, 1, 76},        {10, 1, 72},       {11, 1, 69},  // F
                   {12, 1.5f, 71}, {13.5f, 0.5f, 72}, {14, 2, 74},                     // G
                   {16, 1.5f, 79}, {17.5f, 0.5f, 76}, {18, 1, 72},       {19, 1, 76},  // C
                   {20, 1, 81},    {21, 0.5f, 79},    {21.5f, 0.5f, 76}, {22, 2, 72},  // Am
                   {24, 1, 72},    {25, 1, 77},       {26, 1, 81},       {27, 1, 77},  // F
                   {28, 1.5f, 74}, {29.5f, 0.5f, 71}, {30, 1, 67},       {31, 1, 74}}, // G
        .drums = {{0, Drum::kick, 0.9f},
                  {2, Drum::kick, 0.7f},
                  {2.5f, Drum::kick, 0.4f},
                  {1, Drum::snare, 0.45f},
                  {3, Drum::snare, 0.45f},
                  {0, Drum::hat, 0.3f},
                  {0.5f, Drum::hat, 0.2f},
                  {1, Drum::hat, 0.3f},
                  {1.5f, Drum::hat, 0.2f},
                  {2, Drum::hat, 0.3f},
                  {2.5f, Drum::hat, 0.2f},
                  {3, Drum::hat, 0.3f},
                  {3.5f, Drum::hat, 0.2f}},
        .fill = {{3.5f, Drum::snare, 0.3f}, {3.75f, Drum::snare, 0.4f}},
        .bassWave = Wave::triangle,
        .bassCutoff = 900.f,
        .bassGain = 0.55f,
        .padWave = Wave::saw,
        .padCutoff = 1300.f,
        .padGain = 0.11f,
        .leadWave = Wave::triangle,
        .leadGain = 0.32f,
        .leadVibrato = 0.08f,
        .leadEnvelope = {0.01f, 0.35f, 0.45f, 0.25f},
        .drumGain = 0.5f,
        .pump = 0.1f,
        .echoBeats = 0.75f,
        .reverbMix = 0.5f,
    };
}

// Driving, in A minor: Am - F - C - G; pumping eighth-note bass, four-on-the-floor kick and a
// square lead that sits on the chord tones.
Song runSong() {
    return Song{
        .name = "musicRun",
        .bpm = 118.f,
        .bars = 8,
        .progression = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}},
        .bass = {{0, 0.4f, 0},
                 {0.5f, 0.4f, 0},
                 {1, 0.4f, 12},
                 {1.5f, 0.4f, 0},
                 {2, 0.4f, 0},
                 {2.5f, 0.4f, 0},
                 {3, 0.4f, 12},
                 {3.5f, 0.4f, 7}},
        .melody =
            {{0, 1, 76},       {1, 0.5f, 72},     {1.5f, 0.5f, 69},  {2, 1, 72},       {3, 0.5f, 76},
             {3.5f, 0.5f, 74},                                                                     // Am
             {4, 1.5f, 72},    {5.5f, 0.5f, 69},  {6, 0.5f, 72},     {6.5f, 0.5f, 74}, {7, 1, 72}, // F
             {8, 1, 76},       {9, 0.5f, 79},     {9.5f, 0.5f, 76},  {10, 0.5f, 74},   {10.5f, 0.5f, 72},
             {11, 1, 76},                                                                                 // C
             {12, 1.5f, 74},   {13.5f, 0.5f, 71}, {14, 1, 67},       {15, 0.5f, 71},   {15.5f, 0.5f, 74}, // G
             {16, 1, 81},      {17, 0.5f, 79},    {17.5f, 0.5f, 76}, {18, 1, 72},      {19, 1, 76}, // Am
             {20, 1, 77},      {21, 0.5f, 76},    {21.5f, 0.5f, 72}, {22, 1, 69},      {23, 1, 72}, // F
             {24, 1, 79},      {25, 0.5f, 76},    {25.5f, 0.5f, 72}, {26, 0.5f, 76},   {26.5f, 0.5f, 79},
             {27, 1, 76},                                                          // C
             {28, 1, 74},      {29, 1, 71},       {30, 1, 74},       {31, 1, 71}}, // G
        .drums = {{0, Drum::kick, 1.f},
                  {1, Drum::kick, 0.9f},
                  {2, Drum::kick, 1.f},
                  {3, Drum::kick, 0.9f},
                  {1, Drum::snare, 0.8f},
                  {3, Drum::snare, 0.8f},
                  {0.5f, Drum::hat, 0.5f},
                  {1.5f, Drum::hat, 0.5f},
                  {2.5f, Drum::hat, 0.5f},
                  {3.5f, Drum::hat, 0.5f},
                  {0, Drum::hat, 0.2f},
                  {1, Drum::hat, 0.2f},
                  {2, Drum::hat, 0.2f},
                  {3, Drum::hat, 0.2f},
                  {3.75f, Drum::hat, 0.25f}},
        .fill = {{3.25f, Drum::snare, 0.45f}, {3.5f, Drum::snare, 0.6f}, {3.75f, Drum::snare, 0.75f}},
        .bassWave = Wave::saw,
        .bassCutoff = 700.f,
        .bassGain = 0.45f,
        .padWave = Wave::saw,
        .padCutoff = 2000.f,
        .padGain = 0.09f,
        .leadWave = Wave::square,
        .leadGain = 0.16f,
        .leadVibrato = 0.1f,
        .leadEnvelope = {0.005f, 0.15f, 0.6f, 0.08f},
        .drumGain = 0.75f,
        .pump = 0.45f,
        .echoBeats = 0.75f,
        .reverbMix = 0.3f,
    };
}

// Soft, in F major: F - Dm - Bb - C; a slow sine lead and a barely-there kit.
Song gameEndSong() {
    return Song{
        .name = "musicGameEnd",
        .bpm = 70.f,
        .bars = 8,
        .progression = {{41, {53, 57, 60}}, {38, {53, 57, 62}}, {46, {53, 58, 62}}, {48, {52, 55, 60}}},
        .bass = {{0, 1.9f, 0}, {2, 1.9f, 7}},
        .melody = {{0, 2, 69},  {2, 1, 72},  {3, 1, 69},               // F
                   {4, 2, 74},  {6, 2, 69},                            // Dm
                   {8, 1, 74},  {9, 1, 72},  {10, 2, 70},              // Bb
                   {12, 2, 67}, {14, 1, 64}, {15, 1, 67},              // C
                   {16, 2, 72}, {18, 1, 69}, {19, 1, 72},              // F
                   {20, 2, 77}, {22, 2, 74},                           // Dm
                   {24, 1, 74}, {25, 1, 77}, {26, 1, 74}, {27, 1, 70}, // Bb
                   {28, 2, 72}, {30, 2, 67}},                          // C
        .drums = {{0, Drum::kick, 0.7f},
                  {2.5f, Drum::kick, 0.35f},
                  {2, Drum::snare, 0.3f},
                  {0, Drum::hat, 0.18f},
                  {1, Drum::hat, 0.18f},
                  {2, Drum::hat, 0.18f},
                  {3, Drum::hat, 0.18f}},
        .fill = {{3.5f, Drum::hat, 0.15f}},
        .bassWave = Wave::sine,
        .bassCutoff = 600.f,
        .bassGain = 0.6f,
        .padWave = Wave::triangle,
        .padCutoff = 1600.f,
        .padGain = 0.16f,
        .leadWave = Wave::sine,
        .leadGain = 0.4f,
        .leadVibrato = 0.12f,
        .leadEnvelope = {0.04f, 0.5f, 0.6f, 0.5f},
        .drumGain = 0.45f,
        .pump = 0.05f,
        .echoBeats = 1.5f,
        .reverbMix = 0.7f,
    };
}

Song songFor(MusicId id) {
    switch (id) {
    case MusicId::home:
        return homeSong();
    case MusicId::run:
        return runSong();
    case MusicId::gameEnd:
        return gameEndSong();
    }
    return homeSong();
}

// Drum one-shots, rendered once per loop and copied onto each hit.
Signal kick() {
    Signal s;
    Tone body{.wave = Wave::sine,
              .hz = 150.f,
              .endHz = 46.f,
              .sweep = 0.09f,
              .hold = 0.2f,
              .gain = 1.f,
              .env = {0.001f, 0.2f, 0.f, 0.05f}};
    addTone(s, body);
    Tone click{.wave = Wave::triangle,
               .hz = 900.f,
               .endHz = 200.f,
               .hold = 0.01f,
               .gain = 0.3f,
               .env = {0.0005f, 0.01f, 0.f, 0.005f}};
    addTone(s, click);
    fadeEdges(s, 0.0005f, 0.01f);
    return s;
}

Signal snare() {
    Signal noise;
    addTone(noise, Tone{.wave = Wave::noise,
                        .hold = 0.16f,
                        .gain = 0.8f,
                        .env = {0.001f, 0.16f, 0.f, 0.04f},
                        .seed = 99});
    applyFilter(noise, FilterMode::bandPass, 2200.f, 0.f, 0.8f);
    Signal s;
    addTone(s, Tone{.wave = Wave::triangle,
                    .hz = 200.f,
                    .endHz = 160.f,
                    .hold = 0.07f,
                    .gain = 0.5f,
                    .env = {0.001f, 0.07f, 0.f, 0.02f}});
    mixInto(s, noise, 0.f);
    fadeEdges(s, 0.0005f, 0.01f);
    return s;
}

Signal hat() {
    Signal s;
    addTone(s, Tone{.wave = Wave::noise,
                    .hold = 0.035f,
                    .gain = 0.6f,
                    .env = {0.0005f, 0.035f, 0.f, 0.015f},
                    .seed = 1234});
    applyFilter(s, FilterMode::highPass, 7000.f, 0.f, 0.8f);
    fadeEdges(s, 0.0005f, 0.005f);
    return s;
}

} // namespace

MusicTempo musicTempo(MusicId id) {
    const Song song = songFor(id);
    return {song.bpm, song.bars, beatsPerBar};
}

std::string_view musicName(MusicId id) {
    switch (id) {
    case MusicId::home:
        return "musicHome";
    case MusicId::run:
        return "musicRun";
    case MusicId::gameEnd:
        return "musicGameEnd";
    }
    return "music";
}

namespace {

// Samples in one turn of the song's chord progression.
size_t periodFrames(const Song& song) {
    const float beat = 60.f / song.bpm;
    const auto chordCount = static_cast<float>(song.progression.size());
    return static_cast<size_t>(std::lround(chordCount * beatsPerBar * beat * synthRate));
}

size_t loopFrames(const Song& song) {
    return periodFrames(song) * static_cast<size_t>(song.bars / static_cast<int>(song.progression.size()));
}

} // namespace

platform::AudioClip silentMusic(MusicId id) {
    const Song song = songFor(id);
    platform::AudioClip clip;
    clip.name = std::string(song.name);
    clip.sampleRate = synthRate;
    clip.silentFrames = loopFrames(song);
    return clip;
}

platform::AudioClip renderMusic(MusicId id) {
    const Song song = songFor(id);
    const float beat = 60.f / song.bpm;
    const int chordCount = static_cast<int>(song.progression.size());
    // Bass, pads and drums repeat with the progression: render one turn of it (wrapped on
    // itself) and tile it; only the melody runs the whole loop. This halves the start-up cost.
    const size_t periodLength = periodFrames(song);
    const size_t length = loopFrames(song);

    const Signal kickSound = kick(), snareSound = snare(), hatSound = hat();
    Signal bass(periodLength, 0.f), pads(periodLength, 0.f), drums(periodLength, 0.f), lead(length, 0.f);
    for (int bar = 0; bar < chordCount; ++bar) {
        const Chord& chord = song.progression[static_cast<size_t>(bar)];
        const float barStart = static_cast<float>(bar * beatsPerBar);
        for (const Note& n : song.bass)
            addTone(bass,
                    Tone{.wave = song.bassWave,
                         .hz = noteHz(static_cast<float>(chord.root + n.midi)),
                         .at = (barStart + n.beat) * beat,
                         .hold = n.beats * beat,
                         .gain = 1.f,
                         .env = {0.005f, 0.2f, 0.7f, 0.06f}},
                    periodLength);
        // Two slightly detuned voices per chord note give the pads their width.
        for (int voice : chord.voices)
            for (float detune : {-0.07f, 0.07f})
                addTone(pads,
                        Tone{.wave = song.padWave,
                             .hz = noteHz(static_cast<float>(voice) + detune),
                             .at = barStart * beat,
                             .hold = (beatsPerBar - 0.1f) * beat,
                             .gain = 1.f,
                             .env = {0.08f, 0.6f, 0.75f, 0.35f}},
                        periodLength);
        for (const Hit& h : song.drums) {
            const Signal& sound = h.drum == Drum::kick    ? kickSound
                                  : h.drum == Drum::snare ? snareSound
                                                          : hatSound;
            mixInto(drums, sound, (barStart + h.beat) * beat, h.gain, periodLength);
        }
    }
    for (const Note& n : song.melody)
        addTone(lead,
                Tone{.wave = song.leadWave,
                     .hz = noteHz(static_cast<float>(n.midi)),
                     .at = n.beat * beat,
                     .hold = n.beats * beat * 0.92f,
                     .gain = 1.f,
                     .env = song.leadEnvelope,
                     .pulseWidth = 0.4f,
                     .vibratoHz = 5.f,
                     .vibratoDepth = song.leadVibrato},
                length);

    applyLoopFilter(bass, FilterMode::lowPass, song.bassCutoff, 0.9f);
    applyLoopFilter(pads, FilterMode::lowPass, song.padCutoff, 0.8f);
    if (song.leadWave == Wave::square) applyLoopFilter(lead, FilterMode::lowPass, 3500.f);
    addEcho(lead, song.echoBeats * beat, 0.3f, 0.3f, true);

    // The pads duck under every beat and swell back: the pulse that drives the run music.
    const double beatSamples = beat * synthRate;
    double intoBeat = 0.0;
    for (size_t i = 0; i < periodLength; ++i) {
        const auto x = static_cast<float>(intoBeat / beatSamples);
        const float duck = x < 0.5f ? (1.f - 2.f * x) * (1.f - 2.f * x) : 0.f;
        pads[i] *= 1.f - song.pump * duck;
        if (++intoBeat >= beatSamples) intoBeat -= beatSamples;
    }

    // Pads and lead share one room; bass and drums stay dry and upfront. The repeating parts
    // are read round their period rather than copied out to the full length.
    Signal mix(length, 0.f);
    for (size_t i = 0, j = 0; i < length; ++i) {
        mix[i] = pads[j] * song.padGain + lead[i] * song.leadGain;
        if (++j == periodLength) j = 0;
    }
    addReverb(mix, 0.7f, song.reverbMix * 0.5f, true);
    for (size_t i = 0, j = 0; i < length; ++i) {
        mix[i] += bass[j] * song.bassGain + drums[j] * song.drumGain;
        if (++j == periodLength) j = 0;
    }
    // Music sits a little under the effects so they stay readable over it.
    return makeLoopClip(std::string(song.name), std::move(mix), -4.f);
}

} // namespace game
