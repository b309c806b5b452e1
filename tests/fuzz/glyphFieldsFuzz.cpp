// The glyph cache's field reader on any bytes, as a crafted entry would give it: every field it
// accepts fits the atlas (the font places it with the one-texel gutter) and has its pixels.

#include "platform/render/glyphFields.hpp"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform;
    constexpr int maxSide = 1024 - 2;
    if (size < 1) return 0;
    const size_t count = data[0] % 16;
    std::vector<GlyphField> fields;
    if (readGlyphFields(std::span<const uint8_t>(data + 1, size - 1), count, maxSide, fields)) {
        if (fields.size() != count) __builtin_trap();
        for (const GlyphField& f : fields) {
            if (f.width < 0 || f.height < 0 || f.width > maxSide || f.height > maxSide) __builtin_trap();
            if ((f.width > 0) != (f.pixels != nullptr)) __builtin_trap();
            // What the font computes from a field: may not overflow.
            volatile int bottom = -f.yoff - f.height;
            (void)bottom;
            if (f.pixels) f.pixels[static_cast<size_t>(f.width) * f.height - 1] ^= 1;
        }
        const FileCache::Bytes again = writeGlyphFields(fields);
        for (GlyphField& f : fields)
            std::free(f.pixels);
        if (again.size() != size - 1) __builtin_trap();
    }
    return 0;
}
