#include "game/content/musicSynth.hpp"

#include "game/content/soundLibrary.hpp"
#include "tests/support/clipChecks.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace game {

void PrintTo(MusicId id, std::ostream* os) {
    *os << musicName(id);
}

namespace {

using namespace contentTest;

class EveryLoop : public testing::TestWithParam<MusicId> {};

TEST_P(EveryLoop, IsWholeBarsLongLevelAndSeamless) {
    const MusicId id = GetParam();
    const platform::AudioClipPtr clip = SoundLibrary::get(id);
    ASSERT_TRUE(clip);
    const int peak = expectNamedMonoAndLevel(
        *clip, musicName(id), {.minPeakDbfs = -6.0, .minRmsOfPeak = 0.1, .maxMeanOfFullScale = 0.005});

    const MusicTempo tempo = musicTempo(id);
    EXPECT_GE(tempo.bars, 8);
    EXPECT_LE(tempo.bars, 16);
    // Whole bars to within a sample or two: more and the beat drifts on every repeat.
    const double barSamples = tempo.beatsPerBar * 60.0 / tempo.bpm * clip->sampleRate;
    EXPECT_NEAR(static_cast<double>(clip->samples.size()), tempo.bars * barSamples, 2.0);

    EXPECT_TRUE(seamIsSmooth(*clip)) << clip->samples.back() << " -> " << clip->samples.front();

    // A silent stretch would read as the music dropping out: every quarter second carries sound.
    const auto window = static_cast<size_t>(clip->sampleRate / 4);
    for (size_t start = 0; start + window <= clip->samples.size(); start += window) {
        int local = 0;
        for (size_t i = start; i < start + window; ++i)
            local = std::max(local, std::abs(static_cast<int>(clip->samples[i])));
        EXPECT_GT(local, peak / 10) << "quiet at " << static_cast<double>(start) / clip->sampleRate << " s";
    }
}

INSTANTIATE_TEST_SUITE_P(MusicSynth, EveryLoop, testing::ValuesIn(allMusicIds),
                         [](const auto& info) { return std::string(musicName(info.param)); });

} // namespace
} // namespace game
