// The OpenAL device against OpenAL Soft's wave-file backend: what the engine asks for is what
// ends up in the mixed output, measured with sox.

#include "platform/audio/openal/openAlAudioDevice.hpp"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <unistd.h>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Points OpenAL Soft at a configuration whose only driver writes a wave file, so the mixed sound
// can be measured without sound hardware.
class WaveCapture : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        dir = fs::temp_directory_path() / ("hopline_al_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        // The temporary stream is closed at the end of this statement, so the configuration is
        // complete on disk before a device is opened.
        std::ofstream(dir / "alsoft.conf")
            << "[general]\ndrivers = wave\n[wave]\nfile = " << (dir / "out.wav").string() << "\n";
        ::setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        tone.name = "a440";
        // 44100 samples at 440 Hz hold exactly 440 periods, so the looped tone joins without a
        // jump. A peak of 16000 out of 32768 gives an RMS of about 0.35.
        tone.samples.resize(44100);
        for (size_t i = 0; i < tone.samples.size(); ++i)
            tone.samples[i] =
                static_cast<int16_t>(std::sin(2.0 * 3.14159265358979 * 440.0 * i / 44100.0) * 16000);
    }
    void TearDown() override {
        ::unsetenv("ALSOFT_CONF");
        fs::remove_all(dir);
    }

    // Runs about `seconds` (at least 0.3) of frames with `voice`, closes the device, returns sox's
    // statistics.
    std::string capture(AudioVoice voice, double seconds = 0.4) {
        // Without this, a run that writes nothing would be measured on the file of the case
        // before.
        fs::remove(dir / "out.wav");
        {
            // The device lives in its own block, so it is closed and the wave file finished before
            // sox reads it.
            auto device = OpenAlAudioDevice::open();
            if (!device) return {};
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < end) {
                device->update({&voice, 1});
                std::this_thread::sleep_for(std::chrono::milliseconds(16));
            }
        }
        // The middle of the capture: the device's start and shutdown are quiet.
        const std::string command =
            "sox '" + (dir / "out.wav").string() + "' -n remix 1 trim 0.1 0.2 stat 2>&1";
        std::string output;
        // The trim skips 0.1 seconds and measures the next 0.2, which is why a capture needs at
        // least 0.3. sox prints these statistics to its error stream, hence the redirection into
        // the pipe.
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            char line[256];
            while (std::fgets(line, sizeof line, pipe))
                output += line;
            ::pclose(pipe);
        }
        return output;
    }

    // One value of sox's "stat" table, e.g. "RMS     amplitude:     0.35"; -1 when absent.
    static double statistic(const std::string& stats, const std::string& name) {
        // The name must carry the same inner spaces as sox's table. The number is read from just
        // after the colon, and strtod skips the padding before it.
        const size_t at = stats.find(name + ":");
        if (at == std::string::npos) return -1.0;
        return std::strtod(stats.c_str() + at + name.size() + 1, nullptr);
    }

    fs::path dir;
    AudioClip tone;
};

TEST_F(WaveCapture, TheMixedOutputFollowsTheVoiceState) {
    struct Case {
        const char* name;
        float volume;
        bool playing;
        bool paused;
        bool audible;
    };
    // Each silent case differs from the first in a single field, so a failure points at the state
    // that was not honoured.
    const Case cases[] = {
        {"playing", 1.f, true, false, true},
        {"silenced by volume", 0.f, true, false, false},
        {"paused", 1.f, true, true, false},
        {"stopped", 1.f, false, false, false},
    };
    for (const Case& c : cases) {
        AudioVoice voice;
        voice.sourceId = 1;
        voice.clip = &tone;
        voice.volume = c.volume;
        voice.playing = c.playing;
        voice.paused = c.paused;
        voice.loop = true;
        voice.playSerial = 1;
        const std::string stats = capture(voice);
        // An empty result means that no device opened or sox printed nothing, which says nothing
        // about the mixing, so the test is skipped.
        if (stats.empty()) GTEST_SKIP() << "OpenAL Soft's wave backend is not available";
        const double rms = statistic(stats, "RMS     amplitude");
        ASSERT_GE(rms, 0.0) << c.name << ": " << stats;
        if (c.audible) {
            EXPECT_GT(rms, 0.05) << c.name;
            // The pitch is checked only for the audible case, since silence has no meaningful
            // frequency.
            EXPECT_NEAR(statistic(stats, "Rough   frequency"), 440.0, 30.0) << c.name;
        } else {
            EXPECT_LT(rms, 0.001) << c.name;
        }
    }
}

TEST_F(WaveCapture, ClipsShareOneBufferAndVoicesMissingFromTheListAreReleased) {
    auto device = OpenAlAudioDevice::open();
    if (!device) GTEST_SKIP() << "OpenAL Soft's wave backend is not available";
    AudioVoice a;
    a.sourceId = 1;
    a.clip = &tone;
    a.playing = true;
    a.playSerial = 1;
    AudioVoice b = a;
    // A second source id with the same clip pointer: two voices need two sources, but the samples
    // are uploaded once.
    b.sourceId = 2;
    const AudioVoice both[] = {a, b};
    device->update(both);
    EXPECT_EQ(device->sourceCount(), 2u);
    EXPECT_EQ(device->bufferCount(), 1u);
    // The list is the whole truth for each update: leaving out the second voice is what releases
    // its source.
    device->update({&a, 1});
    EXPECT_EQ(device->sourceCount(), 1u);
    AudioClip empty;
    AudioVoice broken = a;
    broken.clip = &empty; // nothing to upload: must neither crash nor keep a buffer
    device->update({&broken, 1});
    EXPECT_EQ(device->sourceCount(), 1u);
    device->update({});
    EXPECT_EQ(device->sourceCount(), 0u);
}

TEST(OpenAlFallback, WithoutADeviceTheNullDeviceIsUsed) {
    ::setenv("ALSOFT_DRIVERS", "none-such", 1); // no backend can open
    // The driver list names no existing backend, so opening fails even on a machine with sound.
    // The caller must still get a usable device, never a null pointer.
    auto device = OpenAlAudioDevice::openOrNull();
    ASSERT_NE(device, nullptr);
    EXPECT_TRUE(device->isNull());
    ::unsetenv("ALSOFT_DRIVERS");
}

} // namespace
} // namespace platform
