/*
 * Bridges C++ to the JavaScript object Module.hoplineStorage, which holds the keys and values;
 * nothing is cached on this side. Reads come back as a malloc'd block that the C++ caller must
 * copy and free, while writes and commits answer 1 or 0. The calls that read a number accept a
 * missing object and give 0, so available() can be asked first; the others need the object to
 * exist.
 */
#include "platform/store/web/browserStorage.hpp"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <emscripten.h>

namespace platform {
namespace {

// Texts cross as (pointer, length) and come back as a malloc'd block of a 32-bit length and the
// bytes, so a NUL inside a value is a character like any other.
// clang-format off
EM_JS(void*, hoplineStorageFramed, (int what, const char* key, int keyLength), {
    var s = Module.hoplineStorage;
    var text = null;
    if (what === 0) text = s.error || "unknown";
    else if (what === 1) text = s.kind;
    else if (what === 2) {
        var k = new TextDecoder().decode(HEAPU8.subarray(key, key + keyLength));
        // Asks has() first so that an empty value stays distinct from an absent key: the first
        // gives a block of length 0, the second a null pointer.
        text = s.items.has(k) ? s.items.get(k) : null;
    } else if (what === 3) {
        var list = Array.from(s.items.keys());
        var parts = list.map(function(k) { return new TextEncoder().encode(k); });
        // The block is a count, then a length and the bytes for each key: "a" and "bcd" take 4 + 5
        // + 7 = 16 bytes.
        var size = 4;
        parts.forEach(function(p) { size += 4 + p.length; });
        var block = _malloc(size);
        HEAPU32[block >> 2] = parts.length;
        var at = block + 4;
        parts.forEach(function(p) { // lengths at any byte: written a byte at a time
            // With "a" first, the next length starts at offset 9, which HEAPU32 cannot address.
            // The low byte goes first, as the memcpy in keys() expects.
            for (var b = 0; b < 4; b++)
                HEAPU8[at + b] = (p.length >>> (8 * b)) & 255;
            HEAPU8.set(p, at + 4);
            at += 4 + p.length;
        });
        return block;
    }
    if (text === null) return 0;
    var bytes = new TextEncoder().encode(text);
    var out = _malloc(4 + bytes.length);
    HEAPU32[out >> 2] = bytes.length;
    HEAPU8.set(bytes, out + 4);
    return out;
});

// When `remove` is nonzero the value is never read, so a null pointer will do for it.
EM_JS(int, hoplineStorageChange, (const char* key, int keyLength, const char* value, int valueLength, int remove), {
    var s = Module.hoplineStorage;
    var k = new TextDecoder().decode(HEAPU8.subarray(key, key + keyLength));
    if (remove) return s.remove(k) ? 1 : 0;
    return s.set(k, new TextDecoder().decode(HEAPU8.subarray(value, value + valueLength))) ? 1 : 0;
});

EM_JS(int, hoplineStorageCommit, (int mustLast), { return Module.hoplineStorage.commit(mustLast !== 0) ? 1 : 0; });

EM_JS(int, hoplineStorageNumber, (int what), {
    var s = Module.hoplineStorage;
    if (!s) return 0;
    if (what === 0) return s.kind === "none" ? 0 : 1;
    if (what === 1) return s.failed ? 1 : 0;
    return s.moved | 0;
});
// clang-format on

std::string takeText(void* block) {
    // Absent and empty both end as an empty string here, so get() tests for null before calling.
    if (!block) return {};
    std::uint32_t size = 0;
    std::memcpy(&size, block, sizeof size);
    std::string text(static_cast<const char*>(block) + sizeof size, size);
    std::free(block);
    return text;
}

} // namespace

bool BrowserStorage::available() {
    return hoplineStorageNumber(0) == 1;
}

std::string BrowserStorage::refusal() {
    return takeText(hoplineStorageFramed(0, nullptr, 0));
}

std::string BrowserStorage::kind() {
    return takeText(hoplineStorageFramed(1, nullptr, 0));
}

int BrowserStorage::movedFromLocalStorage() {
    return hoplineStorageNumber(2);
}

std::vector<std::string> BrowserStorage::keys() const {
    // With no keys this is still a block, holding a count of 0, and the loop is skipped.
    auto* block = static_cast<char*>(hoplineStorageFramed(3, nullptr, 0));
    std::vector<std::string> all;
    std::uint32_t count = 0;
    std::memcpy(&count, block, sizeof count);
    const char* at = block + sizeof count;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint32_t size = 0;
        std::memcpy(&size, at, sizeof size);
        all.emplace_back(at + sizeof size, size);
        // Must step exactly as the writer did: for "a" and "bcd", `at` goes from offset 4 to 9 to
        // 16.
        at += sizeof size + size;
    }
    std::free(block);
    return all;
}

std::optional<std::string> BrowserStorage::get(std::string_view key) const {
    void* block = hoplineStorageFramed(2, key.data(), static_cast<int>(key.size()));
    if (!block) return std::nullopt;
    return takeText(block);
}

bool BrowserStorage::set(std::string_view key, std::string_view value) {
    return hoplineStorageChange(key.data(), static_cast<int>(key.size()), value.data(),
                                static_cast<int>(value.size()), 0) == 1;
}

bool BrowserStorage::remove(std::string_view key) {
    return hoplineStorageChange(key.data(), static_cast<int>(key.size()), nullptr, 0, 1) == 1;
}

bool BrowserStorage::commit(bool mustLast) {
    return hoplineStorageCommit(mustLast ? 1 : 0) == 1;
}

// Gives "unknown" when the object has no error text, so a non-empty result does not itself mean a
// failure.
std::string BrowserStorage::error() const {
    return takeText(hoplineStorageFramed(0, nullptr, 0));
}

bool BrowserStorage::failedLater() const {
    return hoplineStorageNumber(1) == 1;
}

} // namespace platform
