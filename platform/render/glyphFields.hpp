#pragma once
// The distance fields of a batch of glyphs as the file cache keeps them, and the reader that
// takes them back. A cache entry is outside input (a damaged disk, a hand edit, another program):
// every field read back must fit the atlas it is placed in and keep its offsets in a range whose
// sums cannot overflow, or the whole entry is refused and the batch made again.

#include "platform/core/fileCache.hpp"

#include <vector>

namespace platform {

struct GlyphField {
    unsigned char* pixels = nullptr; // malloc'd; null for blank glyphs (space): nothing to draw
    int width = 0, height = 0, xoff = 0, yoff = 0;
};

// Offsets beyond this (in bake pixels) are no glyph's: a field reaches at most its own size
// beyond the pen.
inline constexpr int maxGlyphFieldOffset = 1 << 16;

FileCache::Bytes writeGlyphFields(const std::vector<GlyphField>& fields);
// `count` fields, each at most `maxSide` texels wide and high; false (and `out` empty) when the
// bytes are not exactly that. The fields read own their pixels (free them with std::free).
bool readGlyphFields(std::span<const uint8_t> in, size_t count, int maxSide, std::vector<GlyphField>& out);

} // namespace platform
