/*
 * Turns play, pause and seek calls into a few fields, which advance() moves on and appendVoices()
 * copies out as device voices. A clip still being made sits in pending_ while clip_ is null;
 * adoptPendingClip() moves it over, polled by advance() but waited for by clip() and setTime().
 * Raising playSerial_ is how a restart or a jump reaches the device.
 */
#include "platform/audio/audioPlayback.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace platform {

namespace {

// Voice ids are unique across every source and one-shot of the process, so a device never mixes
// up a new voice with one that just went away.
uint64_t nextVoiceId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

// NaN is caught first because std::clamp would let it through.
float clampVolume(float v) {
    return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f);
}

} // namespace

AudioPlayback::AudioPlayback() : id_(nextVoiceId()) {}

void AudioPlayback::setClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it playing; with another clip pending, the call goes on
    // so that the pending one is dropped.
    if (clip == clip_ && !pending_.valid()) return;
    clip_ = std::move(clip);
    pending_ = {};
    fadeIn_ = 0.0;
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
}

void AudioPlayback::setClip(AudioClipFuture clip) {
    if (clip.ready()) {
        setClip(clip.get());
        return;
    }
    // Clears the old clip and its playing state first; pending_ must be set after, as this call
    // empties it.
    setClip(AudioClipPtr());
    pending_ = std::move(clip);
}

const AudioClipPtr& AudioPlayback::clip() const {
    adoptPendingClip(true);
    return clip_;
}

bool AudioPlayback::adoptPendingClip(bool wait) const {
    if (!pending_.valid() || (!wait && !pending_.ready())) return false;
    clip_ = pending_.get();
    pending_ = {};
    return true;
}

void AudioPlayback::setVolume(float volume) {
    volume_ = clampVolume(volume);
}

void AudioPlayback::play() {
    if (!clip_ && !pending_.valid()) return;
    playing_ = true;
    paused_ = false;
    position_ = 0.0;
    ++playSerial_;
}

void AudioPlayback::pause() {
    // Pausing silence would leave later one-shots waiting for an unPause nobody calls.
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioPlayback::unPause() {
    paused_ = false;
}

void AudioPlayback::stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    oneShots_.clear();
}

void AudioPlayback::playOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || clip->length() <= 0.0) return;
    oneShots_.push_back({nextVoiceId(), std::move(clip), std::max(volumeScale, 0.f), 0.0});
}

void AudioPlayback::setTime(double seconds) {
    adoptPendingClip(true);
    const double length = clip_ ? clip_->length() : 0.0;
    // A position equal to the length is allowed; the next unpaused advance() then ends or wraps
    // the voice.
    position_ = std::clamp(std::isnan(seconds) ? 0.0 : seconds, 0.0, length);
    if (playing_) ++playSerial_;
}

void AudioPlayback::advance(double realDelta) {
    const bool arrived = adoptPendingClip(false) && playing_;
    if (arrived) {
        // It was asked to play before it was there: it starts now, from its beginning.
        position_ = 0.0;
        // A full fade makes the first voice silent; after 0.1 s, 0.4 of 0.5 s is left and the
        // voice has 0.2 of its volume.
        fadeIn_ = lateStartFadeSeconds;
        ++playSerial_;
    }
    // Written as a negation so that a NaN delta is turned away too.
    if (paused_ || !(realDelta > 0.0)) return;
    if (!arrived) fadeIn_ = std::max(0.0, fadeIn_ - realDelta);
    if (playing_ && !arrived && !pending_.valid()) {
        const double length = clip_ ? clip_->length() : 0.0;
        position_ += realDelta;
        // Checked before the loop case, since fmod by a zero length would make the position NaN.
        if (length <= 0.0) {
            playing_ = false;
            position_ = 0.0;
        } else if (position_ >= length) {
            if (loop_) {
                // Keeps the overshoot, so the loop stays in time: 4.5 s into a 2 s clip becomes
                // 0.5 s.
                position_ = std::fmod(position_, length);
            } else {
                playing_ = false;
                position_ = 0.0;
            }
        }
    }
    std::erase_if(oneShots_, [realDelta](OneShot& shot) {
        shot.position += realDelta;
        return shot.position >= shot.clip->length();
    });
}

void AudioPlayback::appendVoices(std::vector<AudioVoice>& out) const {
    if (playing_ && clip_) {
        AudioVoice v;
        v.sourceId = id_;
        v.clip = clip_.get();
        v.volume = static_cast<float>(volume_ * (1.0 - fadeIn_ / lateStartFadeSeconds));
        v.loop = loop_;
        v.playing = true;
        v.paused = paused_;
        v.position = position_;
        v.playSerial = playSerial_;
        out.push_back(v);
    }
    for (const OneShot& shot : oneShots_) {
        AudioVoice v;
        v.sourceId = shot.id;
        v.clip = shot.clip.get();
        // The scale may exceed 1, so the product is clamped: 0.5 × 3 gives 1.
        v.volume = clampVolume(volume_ * shot.volumeScale);
        v.playing = true;
        v.paused = paused_;
        v.position = shot.position;
        // Constant, because a one-shot is never restarted: each has its own id instead.
        v.playSerial = 1;
        out.push_back(v);
    }
}

} // namespace platform
