/*
 * Turns a batch of glyph fields into bytes and back. Each record is four 32-bit integers (width,
 * height, x and y offset) followed by one byte per texel, so a 3×2 glyph takes 16 + 6 = 22 bytes.
 * The glyph count is not stored; the reader's caller supplies it.
 */
#include "platform/render/glyphFields.hpp"

#include <cstdlib>
#include <cstring>

namespace platform {

FileCache::Bytes writeGlyphFields(const std::vector<GlyphField>& fields) {
    FileCache::Bytes out;
    for (const GlyphField& f : fields) {
        const bool blank = !f.pixels;
        for (int32_t v : {blank ? 0 : f.width, blank ? 0 : f.height, f.xoff, f.yoff})
            appendValue(out, v);
        if (!blank) appendBytes(out, f.pixels, static_cast<size_t>(f.width) * f.height);
    }
    return out;
}

bool readGlyphFields(std::span<const uint8_t> in, size_t count, int maxSide, std::vector<GlyphField>& out) {
    out.clear();
    // Each field takes at least its 16 bytes of sizes: a count the bytes cannot hold is refused
    // before anything is made for it.
    if (count > in.size() / 16) return false;
    out.assign(count, GlyphField{});
    ByteReader reader(in);
    bool ok = true;
    for (GlyphField& f : out) {
        int32_t w = 0, h = 0, xoff = 0, yoff = 0;
        // Short-circuiting stops at the first failed read. Zero width must come with zero height:
        // 0×0 is a blank glyph, 0×5 is refused.
        ok = reader.read(w) && reader.read(h) && reader.read(xoff) && reader.read(yoff) && w >= 0 && h >= 0 &&
             w <= maxSide && h <= maxSide && xoff >= -maxGlyphFieldOffset && xoff <= maxGlyphFieldOffset &&
             yoff >= -maxGlyphFieldOffset && yoff <= maxGlyphFieldOffset && (w == 0) == (h == 0);
        if (!ok) break;
        f.xoff = xoff;
        f.yoff = yoff;
        const size_t size = static_cast<size_t>(w) * static_cast<size_t>(h);
        // A blank keeps its offsets, with null pixels and zero size.
        if (size == 0) continue;
        const uint8_t* pixels = reader.take(size);
        if (!pixels) {
            ok = false;
            break;
        }
        f.width = w;
        f.height = h;
        f.pixels = static_cast<unsigned char*>(std::malloc(size));
        if (!f.pixels) {
            ok = false;
            break;
        }
        std::memcpy(f.pixels, pixels, size);
    }
    // Leftover bytes also refuse the entry, which catches a count that is too small.
    if (ok && reader.atEnd()) return true;
    // Records not reached still hold null, which free ignores.
    for (GlyphField& f : out)
        std::free(f.pixels);
    out.clear();
    return false;
}

} // namespace platform
