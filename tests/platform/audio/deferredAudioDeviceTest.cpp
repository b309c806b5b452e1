/*
 * Checks a device wrapper that opens the real device on another thread while the caller keeps
 * updating it. update() both passes voices on and takes over a device that has finished opening;
 * voices sent earlier are dropped, not queued. A promise holds the opener back, so the test
 * decides how long the opening lasts.
 */
#include "platform/audio/deferredAudioDevice.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

using namespace platform;

namespace {

// Copies each update, since the span is only a view of the caller's voices. The list belongs to
// the test, so it can be read without reaching into the wrapper.
struct RecordingDevice final : AudioDevice {
    std::vector<std::vector<AudioVoice>>* updates;
    explicit RecordingDevice(std::vector<std::vector<AudioVoice>>* out) : updates(out) {}
    void update(std::span<const AudioVoice> voices) override {
        updates->emplace_back(voices.begin(), voices.end());
    }
};

// Updates `device` with `voices` until the opened device is taken over (bounded).
bool updateUntilOpen(DeferredAudioDevice& device, std::span<const AudioVoice> voices) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        device.update(voices);
        if (device.device() || device.isNull()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

TEST(DeferredAudioDevice, VoicesPlayedBeforeTheDeviceOpensReachItWhereTheyAreThen) {
    std::vector<std::vector<AudioVoice>> updates;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    DeferredAudioDevice device;
    AudioVoice voice;
    voice.sourceId = 7;
    voice.playing = true;
    voice.loop = true;

    device.update({&voice, 1}); // before any opening: dropped, and not a silent device
    EXPECT_FALSE(device.isNull());
    device.openInBackground([&, released] {
        released.wait();
        return std::make_unique<RecordingDevice>(&updates);
    });
    voice.position = 0.5;
    device.update({&voice, 1}); // still opening
    EXPECT_EQ(device.device(), nullptr);
    EXPECT_FALSE(device.isNull());

    release.set_value();
    // The voice has moved on from 0.5 while the device was opening, and the device must join at
    // 1.25.
    voice.position = 1.25;
    ASSERT_TRUE(updateUntilOpen(device, {&voice, 1}));
    ASSERT_NE(device.device(), nullptr);
    EXPECT_FALSE(device.isNull());
    // The update that takes the device over also delivers its voices, so exactly one has arrived.
    ASSERT_EQ(updates.size(), 1u); // only what came after the opening
    ASSERT_EQ(updates[0].size(), 1u);
    EXPECT_EQ(updates[0][0].sourceId, 7u);
    EXPECT_DOUBLE_EQ(updates[0][0].position, 1.25);

    // This opener yields no device. If it were accepted, the recording device would be lost and
    // the count below would stay at 1.
    device.openInBackground([] { return std::unique_ptr<AudioDevice>(); }); // a second ask is ignored
    device.update({&voice, 1});
    EXPECT_EQ(updates.size(), 2u);
}

TEST(DeferredAudioDevice, NoDeviceOrTheNullDeviceLeavesTheOutputSilent) {
    // An opener that returns nothing and one that returns the null device must look the same from
    // outside.
    for (const bool nullDevice : {false, true}) {
        DeferredAudioDevice device;
        device.openInBackground([nullDevice]() -> std::unique_ptr<AudioDevice> {
            if (nullDevice) return std::make_unique<NullAudioDevice>();
            return nullptr;
        });
        AudioVoice voice;
        voice.playing = true;
        ASSERT_TRUE(updateUntilOpen(device, {&voice, 1}));
        EXPECT_TRUE(device.isNull()) << nullDevice;
        device.update({&voice, 1});
    }
}

} // namespace
