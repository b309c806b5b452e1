/*
 * Forwards voices to a device that a worker thread opens. The future is polled on each update, so
 * the frame does not wait for the opening; only the destructor does.
 */
#include "platform/audio/deferredAudioDevice.hpp"

#include <chrono>

namespace platform {

DeferredAudioDevice::~DeferredAudioDevice() {
    adoptOpened(true);
}

void DeferredAudioDevice::openInBackground(Opener opener) {
    if (started_) return;
    started_ = true;
    opening_ = std::async(std::launch::async, std::move(opener));
}

void DeferredAudioDevice::adoptOpened(bool wait) {
    if (!opening_.valid()) return;
    if (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    // get() empties the future, so later calls return at the valid() check.
    device_ = opening_.get();
    settled_ = true;
}

void DeferredAudioDevice::update(std::span<const AudioVoice> voices) {
    adoptOpened(false);
    if (device_) device_->update(voices);
}

bool DeferredAudioDevice::isNull() const {
    return settled_ && (!device_ || device_->isNull());
}

} // namespace platform
