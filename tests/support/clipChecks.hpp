#pragma once
// Level measurements shared by the sound and music tests.

#include "platform/audio/audioClip.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string_view>

namespace contentTest {

inline int peakOf(const platform::AudioClip& clip) {
    int peak = 0;
    for (int16_t s : clip.samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    return peak;
}

inline double dbfs(int peak) {
    return 20.0 * std::log10(std::max(peak, 1) / 32767.0);
}

inline double rmsOf(const platform::AudioClip& clip) {
    double sum = 0.0;
    for (int16_t s : clip.samples)
        sum += static_cast<double>(s) * s;
    return clip.samples.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(clip.samples.size()));
}

inline double meanOf(const platform::AudioClip& clip) {
    double sum = 0.0;
    for (int16_t s : clip.samples)
        sum += s;
    return clip.samples.empty() ? 0.0 : sum / static_cast<double>(clip.samples.size());
}

// The step from the last sample back to the first, against the largest step the signal itself
// takes near the seam: a loop that was cut rather than wrapped jumps further than that.
inline bool seamIsSmooth(const platform::AudioClip& clip, size_t window = 64) {
    const auto& s = clip.samples;
    if (s.size() < 2 * window) return false;
    int largestStep = 0;
    for (size_t i = 1; i < window; ++i) {
        largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        largestStep = std::max(largestStep, std::abs(s[s.size() - i] - s[s.size() - i - 1]));
    }
    return std::abs(s.front() - s.back()) <= largestStep;
}

// The checks every generated clip passes, with the limits of its kind: named as asked, mono,
// under clipping yet loud enough, not mostly silent, no DC offset. Gives the clip's peak.
struct LevelLimits {
    double minPeakDbfs;
    double minRmsOfPeak;       // the clip's RMS against its peak
    double maxMeanOfFullScale; // the clip's mean against full scale
};

inline int expectNamedMonoAndLevel(const platform::AudioClip& clip, std::string_view name,
                                   const LevelLimits& limits) {
    EXPECT_EQ(clip.name, name);
    EXPECT_EQ(clip.channels, 1);
    const int peak = peakOf(clip);
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_GT(dbfs(peak), limits.minPeakDbfs);
    EXPECT_GT(rmsOf(clip), limits.minRmsOfPeak * peak) << "mostly silent";
    EXPECT_LT(std::abs(meanOf(clip)), limits.maxMeanOfFullScale * 32767) << "DC offset";
    return peak;
}

} // namespace contentTest
