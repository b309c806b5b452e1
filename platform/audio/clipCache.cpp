/*
 * Stores a list of clips as one flat byte block and rebuilds it on a later start. toBytes() and
 * fromBytes() must agree on field order and widths, so a change to one needs the same change in
 * the other. cachedClips() falls back to the maker when the block does not parse.
 */
#include "platform/audio/clipCache.hpp"

#include "platform/core/fileCache.hpp"

#include <cstring>

namespace platform {
namespace {

FileCache::Bytes toBytes(const std::vector<AudioClip>& clips) {
    FileCache::Bytes out;
    appendValue(out, static_cast<uint32_t>(clips.size()));
    for (const AudioClip& clip : clips) {
        appendValue(out, static_cast<uint32_t>(clip.name.size()));
        appendBytes(out, clip.name.data(), clip.name.size());
        appendValue(out, static_cast<int32_t>(clip.sampleRate));
        appendValue(out, static_cast<int32_t>(clip.channels));
        appendValue(out, static_cast<uint64_t>(clip.silentFrames));
        appendValue(out, static_cast<uint64_t>(clip.samples.size()));
        appendBytes(out, clip.samples.data(), clip.samples.size() * sizeof(int16_t));
    }
    return out;
}

// On false, `clips` may be partly filled, so the caller must discard it.
bool fromBytes(const FileCache::Bytes& in, std::vector<AudioClip>& clips) {
    ByteReader reader(in);
    uint32_t count = 0;
    // The count is bounded before the resize, so bytes of another layout cannot ask for a huge
    // list.
    if (!reader.read(count) || count > 4096) return false;
    clips.resize(count);
    for (AudioClip& clip : clips) {
        uint32_t nameSize = 0;
        int32_t rate = 0, channels = 0;
        uint64_t silent = 0, sampleCount = 0;
        if (!reader.read(nameSize)) return false;
        const uint8_t* name = reader.take(nameSize);
        if (!name || !reader.read(rate) || !reader.read(channels) || !reader.read(silent) ||
            !reader.read(sampleCount) || sampleCount > (uint64_t(1) << 31))
            return false;
        const uint8_t* samples = reader.take(static_cast<size_t>(sampleCount) * sizeof(int16_t));
        if (!samples) return false;
        clip.name.assign(reinterpret_cast<const char*>(name), nameSize);
        clip.sampleRate = rate;
        clip.channels = channels;
        clip.silentFrames = static_cast<size_t>(silent);
        clip.samples.resize(static_cast<size_t>(sampleCount));
        // An empty vector's data() may be null, which memcpy must not be given even for zero
        // bytes.
        if (sampleCount) std::memcpy(clip.samples.data(), samples, clip.samples.size() * sizeof(int16_t));
    }
    // Bytes left over mean another layout, even if every field could be read.
    return reader.atEnd();
}

} // namespace

std::vector<AudioClip> cachedClips(std::string_view name, uint64_t key,
                                   const std::function<std::vector<AudioClip>()>& make) {
    std::vector<AudioClip> made;
    bool madeNow = false;
    const FileCache::Bytes bytes = FileCache::get(name, key, [&] {
        made = make();
        madeNow = true;
        return toBytes(made);
    });
    // Clips made in this call are returned directly, without decoding the bytes just written.
    if (madeNow) return made;
    std::vector<AudioClip> read;
    if (fromBytes(bytes, read)) return read;
    return make(); // entries are checksummed, so only a maker of another layout gets here
}

} // namespace platform
