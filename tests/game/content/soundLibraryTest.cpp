#include "game/content/soundLibrary.hpp"

#include "platform/audio/audioOutput.hpp"
#include "tests/support/clipChecks.hpp"

#include <future>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace game {

// Readable parameter names in test listings.
void PrintTo(SoundId id, std::ostream* os) {
    *os << soundName(id);
}

namespace {

using namespace contentTest;

class EverySound : public testing::TestWithParam<SoundId> {};

TEST_P(EverySound, IsAudibleUnclippedAndShapedForItsUse) {
    const SoundId id = GetParam();
    const platform::AudioClipPtr clip = SoundLibrary::get(id);
    ASSERT_TRUE(clip);
    const int peak = expectNamedMonoAndLevel(
        *clip, soundName(id),
        {.minPeakDbfs = soundLoops(id) ? -7.0 : -3.5, .minRmsOfPeak = 0.05, .maxMeanOfFullScale = 0.01});
    EXPECT_LT(dbfs(peak), -2.5);
    EXPECT_EQ(clip->sampleRate, 44100);
    EXPECT_GT(clip->length(), 0.01);
    EXPECT_LT(clip->length(), 2.5); // effects are short and punchy

    if (soundLoops(id)) {
        EXPECT_TRUE(seamIsSmooth(*clip)) << clip->samples.back() << " -> " << clip->samples.front();
    } else {
        // Starts and ends on silence, so it never clicks.
        EXPECT_LE(std::abs(clip->samples.front()), 64);
        EXPECT_LE(std::abs(clip->samples.back()), 64);
        // And dies away rather than being faded off an offset or a held note: its last few
        // milliseconds are 50 dB down.
        const auto tail = static_cast<size_t>(clip->sampleRate / 250);
        int tailPeak = 0;
        for (size_t i = clip->samples.size() - tail; i < clip->samples.size(); ++i)
            tailPeak = std::max(tailPeak, std::abs(static_cast<int>(clip->samples[i])));
        EXPECT_LT(tailPeak, peak / 300) << "cut off";
    }
}

INSTANTIATE_TEST_SUITE_P(SoundLibrary, EverySound, testing::ValuesIn(allSoundIds),
                         [](const auto& info) { return std::string(soundName(info.param)); });

TEST(SoundLibrary, BuildsEachClipOnceAndKeepsThemApart) {
    std::set<std::string_view> names;
    for (size_t i = 0; i < allSoundIds.size(); ++i) {
        // The library indexes its cache by the enum's value.
        EXPECT_EQ(static_cast<size_t>(allSoundIds[i]), i);
        names.insert(soundName(allSoundIds[i]));
    }
    EXPECT_EQ(names.size(), allSoundIds.size());
    EXPECT_EQ(SoundLibrary::get(SoundId::coin), SoundLibrary::get(SoundId::coin));
    EXPECT_EQ(SoundLibrary::find("coin"), SoundLibrary::get(SoundId::coin));
    EXPECT_EQ(SoundLibrary::find("musicRun"), SoundLibrary::get(MusicId::run));
    EXPECT_EQ(SoundLibrary::find("no such sound"), nullptr);
    EXPECT_NE(SoundLibrary::get(SoundId::click1), SoundLibrary::get(SoundId::click2));
    EXPECT_NE(SoundLibrary::get(SoundId::click1)->samples, SoundLibrary::get(SoundId::click2)->samples);
}

TEST(SoundLibrary, AMusicLoopAskedForLaterIsRenderedOnceOffTheCallingThread) {
    // Asked for from several threads at once, before and while it renders: one render, one clip.
    std::vector<std::future<platform::AudioClipPtr>> askers;
    for (int i = 0; i < 4; ++i)
        askers.push_back(
            std::async(std::launch::async, [] { return SoundLibrary::later(MusicId::gameEnd).get(); }));
    const platform::AudioClipFuture later = SoundLibrary::later(MusicId::gameEnd);
    ASSERT_TRUE(later.valid());
    const platform::AudioClipPtr clip = SoundLibrary::get(MusicId::gameEnd);
    ASSERT_NE(clip, nullptr);
    EXPECT_GT(clip->length(), 10.0);
    EXPECT_TRUE(later.ready());
    EXPECT_EQ(later.get(), clip);
    for (auto& asker : askers)
        EXPECT_EQ(asker.get(), clip);
}

TEST(SoundLibrary, WithNobodyListeningAMusicLoopIsSilentButAsLongAsItsSound) {
    // Sources time their loops by the clip's length, so a headless run keeps the same timing.
    platform::AudioOutput::setHeard(false);
    const platform::AudioClipPtr silent = SoundLibrary::get(MusicId::home);
    platform::AudioOutput::setHeard(true);
    const platform::AudioClip heard = renderMusic(MusicId::home);
    ASSERT_TRUE(silent);
    EXPECT_TRUE(silent->samples.empty());
    EXPECT_EQ(silent->name, heard.name);
    EXPECT_DOUBLE_EQ(silent->length(), heard.length());
    EXPECT_NE(SoundLibrary::get(MusicId::home), silent) << "heard again: the real loop";
}

} // namespace
} // namespace game
