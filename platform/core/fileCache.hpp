#pragma once
// Results of costly work that comes out the same at every start (baked glyphs, synthesised
// sound), kept on disk so a start reads them back instead of making them again. Each entry is
// stored under a name with a key: a hash of everything its bytes depend on (the input files'
// contents, the parameters) and the program that made them (its build identity), so a changed
// input or a changed maker never reads stale bytes. An entry that is missing, damaged, cut short
// or made for another key is made again and written over; writes go to a temporary file that
// replaces the entry in one rename, so a killed process never leaves half an entry behind.
//
// The cache is off until a directory is set (tests and tools make everything fresh).

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// A 64-bit content hash (not for security: it tells stale cache entries from fresh ones).
class ContentHash {
  public:
    ContentHash& add(std::span<const uint8_t> bytes);
    ContentHash& add(std::string_view text);
    ContentHash& addNumber(uint64_t value);
    uint64_t value() const;

  private:
    uint64_t state_ = 0x9E3779B97F4A7C15ull;
    uint64_t length_ = 0;
};

class FileCache {
  public:
    using Bytes = std::vector<uint8_t>;

    // Where entries live (created when missing); empty turns the cache off.
    static void setDirectory(std::filesystem::path directory);
    static std::filesystem::path directory();

    // The bytes stored as `name` for `key`, else those of `produce()`, which are stored for the
    // next start. `name` is a file name ([A-Za-z0-9_-]); a producer's empty result is not stored.
    // Safe to call from several threads for different names.
    static Bytes get(std::string_view name, uint64_t key, const std::function<Bytes()>& produce);
    // Stores `bytes` as `name` for `key`, over whatever is there (an entry whose bytes the caller
    // refused, made again).
    static void put(std::string_view name, uint64_t key, const Bytes& bytes);

    // The payload of an entry file's bytes made for `key` (the key get() and put() are given,
    // with the code version); false when `file` is not such an entry. Entries bigger than this
    // are refused unread.
    static constexpr uint64_t maxEntryBytes = uint64_t(256) << 20;
    static bool parseEntry(std::span<const uint8_t> file, uint64_t fullKey, Bytes& out);
    static uint64_t fullKey(uint64_t key);

    // Identifies the running program's code: its build identity where the linker wrote one,
    // else the version and the time this file was compiled. Every key includes it.
    static uint64_t codeVersion();
};

// Entries are read back on the machine that wrote them, so plain values go in its own byte order.
void appendBytes(FileCache::Bytes& out, const void* data, size_t size);
template <typename T>
void appendValue(FileCache::Bytes& out, const T& value) {
    appendBytes(out, &value, sizeof value);
}

class ByteReader {
  public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    // The next `size` bytes, or null (and nothing taken) when fewer are left.
    const uint8_t* take(size_t size);
    template <typename T>
    bool read(T& value) {
        const uint8_t* at = take(sizeof value);
        if (at) std::memcpy(&value, at, sizeof value);
        return at != nullptr;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

} // namespace platform
