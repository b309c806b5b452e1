#include "platform/render/font.hpp"

#include "platform/core/fileCache.hpp"
#include "platform/core/log.hpp"
#include "platform/core/mappedFile.hpp"
#include "platform/render/glyphFields.hpp"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <thread>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {

// Atlases start as a short strip and grow downwards as glyphs come, a strip at a time (not by
// doubling): the icon face needs only a few dozen glyphs and a text face its alphabet, and every
// texel is held twice (here and in the driver).
constexpr int atlasWidth = 1024;
constexpr int atlasGrowthRows = 64;
constexpr int initialAtlasHeight = atlasGrowthRows;
constexpr int maxAtlasHeight = 4096;
constexpr char32_t replacementChar = 0xFFFD;
// Threads that help the calling one make distance fields for a batch of glyphs.
constexpr size_t maxBakeHelpers = 3;
// Batches this big (the start-up alphabet) are worth keeping in the file cache; the odd letter
// a text brings later is made on the spot.
constexpr size_t minCachedBatch = 8;

std::string envOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::string(value) : std::string(fallback);
}

// Characters that show nothing even where a face has them: controls, zero-width and direction
// marks, variation selectors, tags.
bool drawsNothing(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || (c >= 0x200B && c <= 0x200F) ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F) || (c >= 0xFE00 && c <= 0xFE0F) ||
           c == 0xFEFF || (c >= 0xE0000 && c <= 0xE0FFF);
}

bool isBreakingSpace(char32_t c) {
    return c == U' ';
}

} // namespace

FontPaths FontPaths::defaults() {
    return {envOr("HOPLINE_FONT_TEXT", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
            envOr("HOPLINE_FONT_ICONS", "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf")};
}

FontPaths FontPaths::builtIn(std::span<const uint8_t> text, std::span<const uint8_t> icons) {
    FontPaths paths = defaults();
    const auto overridden = [](const char* name) {
        const char* value = std::getenv(name);
        return value && *value;
    };
    if (!overridden("HOPLINE_FONT_TEXT")) paths.textBytes = text;
    if (!overridden("HOPLINE_FONT_ICONS")) paths.iconBytes = icons;
    return paths;
}

char32_t decodeUtf8(std::string_view text, size_t& pos) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    int extra = 0;
    char32_t cp = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        cp = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        cp = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return replacementChar;
    }
    if (pos + extra >= text.size()) {
        ++pos;
        return replacementChar;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return replacementChar;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Overlong forms, surrogates and values past Unicode are not characters.
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return replacementChar;
    }
    pos += extra + 1;
    return cp;
}

struct Font::Face {
    struct Glyph {
        int index = 0;
        bool baked = false;
        float advance = 0.f;    // bake pixels
        glm::vec2 offset{0.f};  // bitmap's bottom-left from the pen, bake pixels, y up
        glm::ivec2 size{0};     // bitmap size (0 for blank glyphs such as space)
        glm::ivec2 atlasPos{0}; // top-left texel
    };

    std::string name;
    MappedFile data;
    stbtt_fontinfo info{};
    uint64_t dataHash = 0; // of the font file, for the file cache's keys
    bool ok = false;
    float scale = 0.f;                                // font units → bake pixels
    float ascent = 0.f, descent = 0.f, lineGap = 0.f; // bake pixels
    std::unordered_map<char32_t, Glyph> glyphs;
    struct Char {
        char32_t cp;
        const Glyph* glyph; // null where the face has no glyph
    };
    std::vector<Char> chars;
    struct Line {
        size_t begin, end; // indices into `chars`
    };
    std::vector<Line> lines; // reused as `chars` is
    GlyphAtlas atlas;
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
    bool atlasFullLogged = false;

    bool load(const std::string& path, std::span<const uint8_t> builtIn) {
        if (builtIn.empty() && !data.open(path)) {
            Log::warning("font: cannot read " + name + " face '" + path + "'; its text will not draw");
            return false;
        }
        const std::span<const uint8_t> bytes = builtIn.empty() ? data.bytes() : builtIn;
        // An empty or truncated file has no table directory for the reader to look at.
        const int offset = bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes.data(), 0) : -1;
        if (offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
            Log::warning("font: '" + (builtIn.empty() ? path : std::string("the built-in copy")) +
                         "' is not a font file; " + name + " text will not draw");
            data.close();
            return false;
        }
        dataHash = ContentHash().add(bytes).value();
        // The hash read every page; from here on only a few tables and the glyphs baked are read.
        data.releaseResidentPages();
        scale = stbtt_ScaleForMappingEmToPixels(&info, bakeSize);
        int a = 0, d = 0, g = 0;
        stbtt_GetFontVMetrics(&info, &a, &d, &g);
        ascent = a * scale;
        descent = d * scale;
        lineGap = g * scale;
        atlas.width = atlasWidth;
        atlas.height = initialAtlasHeight;
        atlas.pixels.assign(static_cast<size_t>(atlas.width) * atlas.height, 0);
        ok = true;
        return true;
    }

    int glyphIndex(char32_t cp) const { return ok ? stbtt_FindGlyphIndex(&info, static_cast<int>(cp)) : 0; }

    // Finds a free spot on the shelves, growing the atlas downwards when it is full.
    bool allocate(glm::ivec2 size, glm::ivec2& pos) {
        if (size.x < 0 || size.y < 0 || size.x + 2 > atlas.width || size.y + 2 > maxAtlasHeight) return false;
        if (shelfX + size.x + 1 > atlas.width) {
            shelfX = 1;
            shelfY += shelfHeight + 1;
            shelfHeight = 0;
        }
        if (shelfY + size.y + 1 > atlas.height) {
            const int needed = shelfY + size.y + 1;
            const int height = (needed + atlasGrowthRows - 1) / atlasGrowthRows * atlasGrowthRows;
            if (height > maxAtlasHeight) return false;
            atlas.height = height;
            atlas.pixels.resize(static_cast<size_t>(atlas.width) * atlas.height, 0);
        }
        pos = {shelfX, shelfY};
        shelfX += size.x + 1;
        shelfHeight = std::max(shelfHeight, size.y);
        return true;
    }

    // The glyph of `cp` with its metrics (null when the face lacks it); `bake` also puts its
    // distance field into the atlas. Measuring needs only metrics, so headless layout never bakes.
    const Glyph* glyph(char32_t cp, bool bake) {
        if (!ok) return nullptr;
        auto [it, inserted] = glyphs.try_emplace(cp);
        Glyph& g = it->second;
        if (inserted) {
            g.index = glyphIndex(cp);
            if (g.index) {
                int advance = 0, bearing = 0;
                stbtt_GetGlyphHMetrics(&info, g.index, &advance, &bearing);
                g.advance = advance * scale;
            }
        }
        if (!g.index) return nullptr;
        if (bake && !g.baked) bakeBitmap(g);
        return &g;
    }

    using Field = GlyphField;

    // Computing a distance field reads the font only, so several can be made at once.
    Field field(const Glyph& g) const {
        Field f;
        f.pixels = stbtt_GetGlyphSDF(&info, scale, g.index, sdfPadding, 128, 128.f / sdfPadding, &f.width,
                                     &f.height, &f.xoff, &f.yoff);
        return f;
    }

    void bakeBitmap(Glyph& g) { place(g, field(g)); }

    // Puts a field into the atlas (and frees it); glyphs placed in the same order land in the
    // same places however their fields were made.
    void place(Glyph& g, Field f) {
        g.baked = true;
        if (!f.pixels) return;
        glm::ivec2 pos;
        if (allocate({f.width, f.height}, pos)) {
            for (int row = 0; row < f.height; ++row)
                std::memcpy(&atlas.pixels[static_cast<size_t>(pos.y + row) * atlas.width + pos.x],
                            f.pixels + static_cast<size_t>(row) * f.width, static_cast<size_t>(f.width));
            g.size = {f.width, f.height};
            g.atlasPos = pos;
            g.offset = {static_cast<float>(f.xoff), static_cast<float>(-f.yoff - f.height)};
            ++atlas.revision;
        } else if (!atlasFullLogged) {
            atlasFullLogged = true;
            Log::warning("font: the " + name + " glyph atlas is full; further characters will not draw");
        }
        stbtt_FreeSDF(f.pixels, nullptr);
    }

    // Bakes every character of `codepoints` not baked yet, their fields made on a few threads.
    void bakeAll(std::u32string_view codepoints) {
        std::vector<Glyph*> todo;
        for (char32_t cp : codepoints) {
            glyph(cp, false);
            auto it = glyphs.find(cp);
            if (it != glyphs.end() && it->second.index && !it->second.baked &&
                std::find(todo.begin(), todo.end(), &it->second) == todo.end())
                todo.push_back(&it->second);
        }
        std::vector<Field> fields;
        if (todo.size() >= minCachedBatch)
            fields = cachedFields(todo);
        else
            fields = makeFields(todo);
        for (size_t i = 0; i < todo.size(); ++i)
            place(*todo[i], fields[i]);
    }

    // The fields of a batch from the file cache, made (and stored) when it has none that fit.
    std::vector<Field> cachedFields(const std::vector<Glyph*>& todo) {
        ContentHash key;
        key.addNumber(dataHash).addNumber(static_cast<uint64_t>(bakeSize)).addNumber(sdfPadding);
        for (const Glyph* g : todo)
            key.addNumber(static_cast<uint64_t>(g->index));
        // One entry per batch: the start-up alphabet and a later batch never write over each other.
        char entry[48];
        std::snprintf(entry, sizeof entry, "glyphs-%s-%016llx", name.c_str(),
                      static_cast<unsigned long long>(key.value()));
        std::vector<Field> fields;
        const FileCache::Bytes bytes = FileCache::get(entry, key.value(), [&] {
            fields = makeFields(todo);
            return serialise(fields);
        });
        if (!fields.empty()) return fields; // made just now
        if (deserialise(bytes, todo.size(), fields)) return fields;
        Log::warning("font: the cached " + name + " glyphs do not fit this atlas; made them again");
        fields = makeFields(todo);
        FileCache::put(entry, key.value(), serialise(fields));
        return fields;
    }

    static FileCache::Bytes serialise(const std::vector<Field>& fields) { return writeGlyphFields(fields); }

    // Fields read back own their pixels as made ones do (freed by place()); each must fit the
    // atlas with the one-texel gutter around it.
    static bool deserialise(const FileCache::Bytes& in, size_t count, std::vector<Field>& out) {
        return readGlyphFields(in, count, atlasWidth - 2, out);
    }

    // Distance fields of a batch, made on a few threads.
    std::vector<Field> makeFields(const std::vector<Glyph*>& todo) const {
        std::vector<Field> fields(todo.size());
        std::atomic<size_t> next{0};
        const auto work = [&] {
            for (size_t i = next++; i < todo.size(); i = next++)
                fields[i] = field(*todo[i]);
        };
        const size_t helpers =
            std::min<size_t>(std::max(std::thread::hardware_concurrency(), 1u) - 1, maxBakeHelpers);
        std::vector<std::thread> threads;
        for (size_t t = 0; t < std::min(helpers, todo.size() / 8); ++t)
            threads.emplace_back(work);
        work();
        for (std::thread& t : threads)
            t.join();
        return fields;
    }

    float kern(const Glyph* previous, const Glyph* next) const {
        if (!previous || !next) return 0.f;
        return stbtt_GetGlyphKernAdvance(&info, previous->index, next->index) * scale;
    }

    GlyphQuad quad(const Glyph& g, glm::vec2 pen, float s) const {
        GlyphQuad q;
        q.min = pen + g.offset * s;
        q.max = q.min + glm::vec2(g.size) * s;
        q.uvMin = glm::vec2(g.atlasPos.x, g.atlasPos.y + g.size.y);
        q.uvMax = glm::vec2(g.atlasPos.x + g.size.x, g.atlasPos.y);
        return q;
    }
};

Font::Font() {
    faces_[0] = std::make_unique<Face>();
    faces_[0]->name = "text";
    faces_[1] = std::make_unique<Face>();
    faces_[1]->name = "icon";
}

Font::~Font() = default;

bool Font::load(const FontPaths& paths, bool bakeAscii) {
    const bool text = face(FontFace::text).load(paths.text, paths.textBytes);
    const bool icons = face(FontFace::icons).load(paths.icons, paths.iconBytes);
    if (text && bakeAscii) bakePrintableAscii();
    return text && icons;
}

void Font::bakePrintableAscii() {
    std::u32string ascii;
    for (char32_t c = 0x20; c < 0x7F; ++c)
        ascii.push_back(c);
    bake(FontFace::text, ascii);
}

void Font::bake(FontFace f, std::u32string_view codepoints) {
    face(f).bakeAll(codepoints);
}

bool Font::loaded(FontFace f) const {
    return face(f).ok;
}

bool Font::hasGlyph(FontFace f, char32_t codepoint) const {
    return face(f).glyphIndex(codepoint) != 0;
}

std::vector<char32_t> Font::missingGlyphs(std::string_view utf8, FontFace f) const {
    std::vector<char32_t> missing;
    for (size_t pos = 0; pos < utf8.size();) {
        const char32_t c = decodeUtf8(utf8, pos);
        if (c == U'\n' || c == U'\r' || c == U'\t' || c == U' ') continue;
        if (!hasGlyph(f, c) && std::find(missing.begin(), missing.end(), c) == missing.end())
            missing.push_back(c);
    }
    return missing;
}

float Font::lineHeight(FontFace f, float fontSize) const {
    const Face& fc = face(f);
    return fc.ok ? (fc.ascent - fc.descent + fc.lineGap) * fontSize / bakeSize : fontSize * 1.2f;
}

float Font::ascent(FontFace f, float fontSize) const {
    const Face& fc = face(f);
    return fc.ok ? fc.ascent * fontSize / bakeSize : fontSize;
}

TextLayoutResult Font::layout(const TextLayoutRequest& request, std::vector<GlyphQuad>& out) {
    return layoutInto(request, &out);
}

TextLayoutResult Font::layoutInto(const TextLayoutRequest& request, std::vector<GlyphQuad>* out) {
    Face& fc = face(request.face);
    TextLayoutResult result;
    if (!fc.ok || request.text.empty() || !(request.fontSize > 0.f)) return result;

    // Decode once, remembering each character's glyph (null for characters the face lacks).
    std::vector<Face::Char>& chars = fc.chars; // reused: a steady frame lays out text without allocating
    chars.clear();
    for (size_t pos = 0; pos < request.text.size();) {
        const char32_t c = decodeUtf8(request.text, pos);
        if (c == U'\r') continue;
        const Face::Glyph* g = c == U'\n' ? nullptr : fc.glyph(c, out != nullptr);
        // A character the face lacks (a name from the board in a script the game does not speak)
        // shows as the replacement glyph, so the text keeps its length and nothing runs together.
        if (!g && c != U'\n' && !drawsNothing(c) && !isBreakingSpace(c))
            g = fc.glyph(replacementChar, out != nullptr);
        chars.push_back({c, g});
    }

    // Advance of character i on a line that starts at `lineBegin` (no kerning across a break).
    const auto advanceOf = [&](size_t i, size_t lineBegin) {
        const Face::Glyph* g = chars[i].glyph;
        if (!g) return 0.f;
        return g->advance + (i > lineBegin ? fc.kern(chars[i - 1].glyph, g) : 0.f);
    };
    const auto widthOf = [&](size_t begin, size_t end) {
        while (end > begin && isBreakingSpace(chars[end - 1].cp))
            --end; // trailing spaces take no room
        float w = 0.f;
        for (size_t i = begin; i < end; ++i)
            w += advanceOf(i, begin);
        return w;
    };

    // Greedy line breaking at `maxWidth` font units (0: only at line breaks): at the last space
    // that fits, or inside a word too long for the box. True when a word had to be broken.
    std::vector<Face::Line>& lines = fc.lines; // kept in the face: a layout allocates nothing
    const auto breakLines = [&](float maxWidth) {
        lines.clear();
        bool brokeWord = false;
        size_t start = 0;
        size_t lastSpace = SIZE_MAX;
        float width = 0.f;
        for (size_t i = 0; i < chars.size(); ++i) {
            const char32_t c = chars[i].cp;
            if (c == U'\n') {
                lines.push_back({start, i});
                start = i + 1;
                width = 0.f;
                lastSpace = SIZE_MAX;
                continue;
            }
            if (maxWidth > 0.f && !isBreakingSpace(c) && i > start &&
                width + advanceOf(i, start) > maxWidth) {
                if (lastSpace != SIZE_MAX) {
                    lines.push_back({start, lastSpace});
                    start = lastSpace + 1;
                } else {
                    lines.push_back({start, i});
                    start = i;
                    brokeWord = true;
                }
                lastSpace = SIZE_MAX;
                width = 0.f;
                for (size_t k = start; k < i; ++k)
                    width += advanceOf(k, start);
            }
            if (isBreakingSpace(c)) lastSpace = i;
            width += advanceOf(i, start);
        }
        lines.push_back({start, chars.size()});
        return brokeWord;
    };
    const float lineUnits = fc.ascent - fc.descent + fc.lineGap;
    const auto wrapWidthAt = [&](float scale) {
        return request.wrap && request.boxSize.x > 0.f ? request.boxSize.x / scale : 0.f;
    };
    // At `scale`, the text stays in the box with no word broken.
    const auto fitsAt = [&](float scale) {
        if (breakLines(wrapWidthAt(scale))) return false;
        float widest = 0.f;
        for (const Face::Line& line : lines)
            widest = std::max(widest, widthOf(line.begin, line.end) * scale);
        const float height = lineUnits * scale * static_cast<float>(lines.size());
        return widest <= request.boxSize.x + 0.01f &&
               (request.boxSize.y <= 0.f || height <= request.boxSize.y + 0.01f);
    };

    float fontSize = request.fontSize;
    const bool canShrink =
        request.minFontSize > 0.f && request.minFontSize < fontSize && request.boxSize.x > 0.f;
    if (canShrink && !fitsAt(fontSize / bakeSize)) {
        // The largest size that fits, to a hundredth of the range; the smallest when none does
        // (its words then break as they must).
        float low = request.minFontSize, high = fontSize;
        if (fitsAt(low / bakeSize)) {
            for (int step = 0; step < 7; ++step) {
                const float mid = (low + high) * 0.5f;
                (fitsAt(mid / bakeSize) ? low : high) = mid;
            }
        }
        fontSize = low;
    }
    const float s = fontSize / bakeSize;
    const float wrapWidth = wrapWidthAt(s);
    result.wordBroken = breakLines(wrapWidth);
    if (request.balanceLines && wrapWidth > 0.f && !result.wordBroken && lines.size() > 1) {
        // The narrowest wrap that keeps the line count: the words spread evenly over the lines
        // ("New best!" / "Enjoying Hopline?" rather than "New best! Enjoying" / "Hopline?").
        const size_t count = lines.size();
        float low = 0.f, high = wrapWidth;
        for (int step = 0; step < 10; ++step) {
            const float mid = (low + high) * 0.5f;
            const bool keeps = !breakLines(mid) && lines.size() == count;
            (keeps ? high : low) = mid;
        }
        breakLines(high);
    }
    result.fontSize = fontSize;

    const float lineH = lineUnits * s;
    const float totalHeight = lineH * static_cast<float>(lines.size());
    const glm::vec2 half = request.boxSize * 0.5f;
    float blockTop = 0.f;
    switch (request.verticalAlign) {
    case TextVerticalAlign::top:
        blockTop = half.y;
        break;
    case TextVerticalAlign::middle:
        blockTop = totalHeight * 0.5f;
        break;
    case TextVerticalAlign::bottom:
        blockTop = -half.y + totalHeight;
        break;
    }

    float widest = 0.f;
    float baseline = blockTop - (fc.ascent + fc.lineGap * 0.5f) * s;
    for (const Face::Line& line : lines) {
        const float lineWidth = widthOf(line.begin, line.end) * s;
        widest = std::max(widest, lineWidth);
        float x = 0.f;
        switch (request.align) {
        case TextAlign::left:
            x = -half.x;
            break;
        case TextAlign::center:
            x = -lineWidth * 0.5f;
            break;
        case TextAlign::right:
            x = half.x - lineWidth;
            break;
        }
        for (size_t i = line.begin; i < line.end; ++i) {
            const Face::Glyph* g = chars[i].glyph;
            if (!g) continue;
            if (i > line.begin) x += fc.kern(chars[i - 1].glyph, g) * s;
            if (out && g->size.x > 0) out->push_back(fc.quad(*g, {x, baseline}, s));
            x += g->advance * s;
        }
        baseline -= lineH;
    }
    result.size = {widest, totalHeight};
    result.lineCount = static_cast<int>(lines.size());
    return result;
}

glm::vec2 Font::measure(std::string_view utf8, float fontSize, FontFace f, float wrapWidth) {
    TextLayoutRequest request;
    request.text = utf8;
    request.face = f;
    request.fontSize = fontSize;
    request.boxSize = {wrapWidth, 0.f};
    request.wrap = wrapWidth > 0.f;
    return layoutInto(request, nullptr).size;
}

TextLayoutResult Font::measure(const TextLayoutRequest& request) {
    return layoutInto(request, nullptr);
}

bool Font::fitGlyph(FontFace f, char32_t codepoint, glm::vec2 boxSize, GlyphQuad& out) {
    Face& fc = face(f);
    const Face::Glyph* g = fc.glyph(codepoint, true);
    if (!g || g->size.x <= 2 * sdfPadding || g->size.y <= 2 * sdfPadding) return false;
    const glm::vec2 ink = glm::vec2(g->size - 2 * sdfPadding);
    const float s = std::min(boxSize.x / ink.x, boxSize.y / ink.y);
    GlyphQuad q = fc.quad(*g, {0.f, 0.f}, 1.f);
    const glm::vec2 halfFull = glm::vec2(g->size) * 0.5f * s;
    q.min = -halfFull;
    q.max = halfFull;
    out = q;
    return true;
}

const GlyphAtlas& Font::atlas(FontFace f) const {
    return face(f).atlas;
}

} // namespace platform
