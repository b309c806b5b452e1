// The file cache's entry reader on any bytes: it must refuse what is not an entry of the key
// without reading past the bytes or allocating for a size the file does not have.

#include "platform/core/fileCache.hpp"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using platform::FileCache;
    // The key is the input's first 8 bytes, so the header's comparison can be passed.
    uint64_t key = 0;
    if (size >= 8) std::memcpy(&key, data, 8);
    FileCache::Bytes out;
    const std::span<const uint8_t> file(data, size);
    if (FileCache::parseEntry(file, key, out) && out.size() + 32 != size) __builtin_trap();
    // An entry written for a payload reads back as it.
    FileCache::Bytes entry(32);
    std::memcpy(entry.data(), "HLCACHE1", 8);
    std::memcpy(entry.data() + 8, &key, 8);
    const uint64_t length = size;
    const uint64_t checksum = platform::ContentHash().add(file).value();
    std::memcpy(entry.data() + 16, &length, 8);
    std::memcpy(entry.data() + 24, &checksum, 8);
    entry.insert(entry.end(), data, data + size);
    if (!FileCache::parseEntry(entry, key, out) || out != FileCache::Bytes(data, data + size))
        __builtin_trap();
    return 0;
}
