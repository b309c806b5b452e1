// Glyph coverage, UTF-8 decoding and text layout, all without a GL context.

#include "platform/render/font.hpp"

#include "platform/core/fileCache.hpp"
#include "platform/core/log.hpp"
#include "platform/render/glyphFields.hpp"
#include "tests/support/tempDir.hpp"

#include <algorithm>
#include <cstdlib>
#include <gtest/gtest.h>

namespace platform {
namespace {

// The tests share one set-up, with both faces loaded from the default paths. A fatal failure in
// SetUp keeps the test body from running, so the tests can rely on a loaded font.
class FontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(font.load(FontPaths::defaults())) << "fonts-dejavu-core and fonts-font-awesome";
    }

    // Horizontal extent of everything the layout placed (glyph boxes include the distance-field margin).
    static std::pair<float, float> inkRange(const std::vector<GlyphQuad>& quads) {
        // The limits start the wrong way round so that the first quad replaces both. With no quads
        // at all, the result has lo greater than hi.
        float lo = 1e9f, hi = -1e9f;
        for (const GlyphQuad& q : quads) {
            lo = std::min(lo, q.min.x);
            hi = std::max(hi, q.max.x);
        }
        return {lo, hi};
    }

    Font font;
};

TEST(Utf8, DecodesValidSequencesAndReplacesMalformedOnesByteByByte) {
    struct Case {
        const char* name;
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // Each malformed case expects one U+FFFD per bad byte. C0 AF would spell a slash in two bytes,
    // where one is the only legal form, so it gives two. ED A0 80 would spell the surrogate D800,
    // so it gives three. In the truncated case the valid "a" before the cut still comes through.
    const Case cases[] = {
        {"ascii", "Ab", {U'A', U'b'}},
        {"two-byte Cyrillic", "\xD0\x96", {U'Ж'}},
        {"three-byte icon", "\xEF\x81\x8C", {0xF04C}},
        {"four-byte emoji", "\xF0\x9F\x98\x80", {0x1F600}},
        {"overlong slash", "\xC0\xAF", {0xFFFD, 0xFFFD}},
        {"truncated at the end", "a\xE2\x82", {U'a', 0xFFFD, 0xFFFD}},
        {"surrogate half", "\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},
        {"stray continuation", "\x80z", {0xFFFD, U'z'}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> got;
        // The loop has no increment: decodeUtf8 moves `pos` forward itself. It must do so for
        // malformed bytes too, or this loop would never end.
        for (size_t pos = 0; pos < c.bytes.size();)
            got.push_back(decodeUtf8(c.bytes, pos));
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

TEST_F(FontTest, KnowsWhichCharactersEachFaceCanDraw) {
    struct Case {
        FontFace face;
        char32_t codepoint;
        bool present;
    };
    const Case cases[] = {
        {FontFace::text, U'A', true},    {FontFace::text, U'ß', true},    {FontFace::text, U'Ж', true},
        {FontFace::text, U'ё', true},    {FontFace::text, 0x4E2D, false}, {FontFace::icons, 0xF04C, true},
        {FontFace::icons, 0xF053, true}, {FontFace::icons, U'Ж', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(font.hasGlyph(c.face, c.codepoint), c.present)
            << std::hex << static_cast<uint32_t>(c.codepoint);

    EXPECT_TRUE(font.missingGlyphs("Продолжить? Weiter, Größe!").empty());
    // U+4E2D occurs twice in the text but is reported once, and the characters the face can draw
    // are left out.
    EXPECT_EQ(font.missingGlyphs("Go 中文 中 now"), (std::vector<char32_t>{0x4E2D, 0x6587}));
}

TEST_F(FontTest, WrapsAtSpacesBreaksOverlongWordsAndKeepsLineBreaks) {
    const float size = 40.f;
    // Box widths are multiples of a measured word, so the expected line counts don't depend on
    // exact glyph widths.
    const float wordWidth = font.measure("hop", size).x;
    const float lineH = font.lineHeight(FontFace::text, size);
    struct Case {
        const char* text;
        float width; // 0 = no wrapping
        int lines;
    };
    // At 2.5 words wide, two words and their space fit and the third moves down. At 1.2 only one
    // fits. The unbroken twelve letters at 1.5 words take four a line, about 1.33 words, because a
    // fifth would pass the edge: three lines. An empty line between two line breaks still counts,
    // so the last case has three.
    const Case cases[] = {
        {"hop hop hop", 0.f, 1},
        {"hop hop hop", wordWidth * 2.5f, 2},
        {"hop hop hop", wordWidth * 1.2f, 3},
        {"hophophophop", wordWidth * 1.5f,
         3}, // four letters a line, no space to break at: broken inside the word
        {"hop\nhop", 0.f, 2},
        {"hop\n\nhop", 0.f, 3},
    };
    for (const Case& c : cases) {
        std::vector<GlyphQuad> quads;
        TextLayoutRequest request;
        request.text = c.text;
        request.fontSize = size;
        request.boxSize = {c.width, 200.f};
        request.wrap = c.width > 0.f;
        const TextLayoutResult result = font.layout(request, quads);
        EXPECT_EQ(result.lineCount, c.lines) << c.text;
        // The reported height is that of the lines, not the 200 of the box.
        EXPECT_NEAR(result.size.y, lineH * c.lines, 0.01f) << c.text;
        if (c.width > 0.f) {
            EXPECT_LE(result.size.x, c.width + 0.01f) << c.text;
        }
    }
}

// With a minimum size a text that does not fit whole shrinks (never below the minimum) instead of
// breaking a word; one that fits keeps its size; balanced lines share the words evenly.
TEST_F(FontTest, AMinimumSizeShrinksATextToFitBeforeAWordBreaksAndBalancedLinesShareTheWords) {
    const float size = 40.f;
    const float wordWidth = font.measure("hophophop", size).x;
    const float lineH = font.lineHeight(FontFace::text, size);
    struct Case {
        const char* what;
        const char* text;
        glm::vec2 box;
        float minSize;
        bool shrinks;
        bool wordBroken;
        int lines;
    };
    // A box 0.8 of the word wide needs about size 32, which is above the minimum of 24. One 0.4
    // wide would need 16, so the size stops at 24, where the word is still 0.6 wide and breaks in
    // two. In the two-line case the height decides: two lines in 1.5 line heights need about size
    // 30, and "hop hop" is still too wide for one line there.
    const Case cases[] = {
        {"fits as it is", "hophophop", {wordWidth + 1.f, lineH}, 24.f, false, false, 1},
        {"a word too wide shrinks to fit", "hophophop", {wordWidth * 0.8f, lineH}, 24.f, true, false, 1},
        {"too wide even at the minimum", "hophophop", {wordWidth * 0.4f, lineH * 3.f}, 24.f, true, true, 2},
        {"two lines too tall shrink until both fit",
         "hop hop",
         {wordWidth * 0.45f, lineH * 1.5f},
         16.f,
         true,
         false,
         2},
        {"no minimum: the word breaks", "hophophop", {wordWidth * 0.8f, lineH * 3.f}, 0.f, false, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TextLayoutRequest request;
        request.text = c.text;
        request.fontSize = size;
        request.minFontSize = c.minSize;
        request.boxSize = c.box;
        const TextLayoutResult result = font.measure(request);
        EXPECT_EQ(result.fontSize < size, c.shrinks) << result.fontSize;
        // Without a minimum the text may not shrink at all, so the lower bound is then the
        // requested size itself.
        EXPECT_GE(result.fontSize, c.minSize > 0.f ? c.minSize : size);
        EXPECT_EQ(result.wordBroken, c.wordBroken);
        EXPECT_EQ(result.lineCount, c.lines);
        // Only a text with whole words is promised to fit its box.
        if (!c.wordBroken) {
            EXPECT_LE(result.size.x, c.box.x + 0.01f);
            EXPECT_LE(result.size.y, c.box.y + 0.01f);
        }
    }

    // "aa bb cc dd ee" greedy in a box for four words a line: four then one; balanced: three and two.
    TextLayoutRequest request;
    request.text = "aa bb cc dd ee";
    request.fontSize = size;
    // One unit more than the four words measure, so rounding can't push the fourth word to the
    // next line.
    request.boxSize = {font.measure("aa bb cc dd", size).x + 1.f, lineH * 2.f};
    const TextLayoutResult greedy = font.measure(request);
    request.balanceLines = true;
    const TextLayoutResult balanced = font.measure(request);
    EXPECT_EQ(greedy.lineCount, 2);
    EXPECT_EQ(balanced.lineCount, 2);
    // The width of a result is that of its widest line. Balanced, that is the three-word line, so
    // the block gets narrower while the number of lines stays at two.
    EXPECT_NEAR(balanced.size.x, font.measure("aa bb cc", size).x, 0.5f);
    EXPECT_LT(balanced.size.x, greedy.size.x);
}

TEST_F(FontTest, AlignsLinesInsideTheBox) {
    const glm::vec2 box{600.f, 200.f};
    // The field margin is baked at bakeSize, so it is scaled to the drawn size of 40. Glyph boxes
    // include it, and so the ink range may pass the box edge by that much.
    const float margin = Font::sdfPadding * 40.f / Font::bakeSize + 6.f; // field margin + side bearing
    struct Case {
        TextAlign align;
        TextVerticalAlign vertical;
    };
    // Horizontal and vertical settings are varied together, one pair per case, since the checks
    // below look at each axis separately.
    for (const Case c :
         {Case{TextAlign::left, TextVerticalAlign::top}, Case{TextAlign::center, TextVerticalAlign::middle},
          Case{TextAlign::right, TextVerticalAlign::bottom}}) {
        std::vector<GlyphQuad> quads;
        TextLayoutRequest request;
        request.text = "Hop";
        request.fontSize = 40.f;
        request.boxSize = box;
        request.align = c.align;
        request.verticalAlign = c.vertical;
        font.layout(request, quads);
        ASSERT_EQ(quads.size(), 3u);
        const auto [lo, hi] = inkRange(quads);
        // The box is centred on the origin with y pointing up: its left edge is at -300, its right
        // edge at 300, its top at 100 and its bottom at -100.
        if (c.align == TextAlign::left) {
            EXPECT_NEAR(lo, -box.x / 2, margin);
        }
        if (c.align == TextAlign::right) {
            EXPECT_NEAR(hi, box.x / 2, margin);
        }
        if (c.align == TextAlign::center) {
            // The sum of the two ends is twice the middle of the ink, so a tolerance of 2 allows
            // the middle to be off by 1.
            EXPECT_NEAR(lo + hi, 0.f, 2.f);
        }
        const float top = std::max_element(quads.begin(), quads.end(), [](auto& a, auto& b) {
                              return a.max.y < b.max.y;
                          })->max.y;
        if (c.vertical == TextVerticalAlign::top) {
            EXPECT_NEAR(top, box.y / 2, margin + 8.f);
        }
        // The top of the glyphs has to be below -40, which puts the single line of size 40 in the
        // lowest part of the box.
        if (c.vertical == TextVerticalAlign::bottom) {
            EXPECT_LT(top, -box.y / 2 + 60.f);
        }
    }
}

TEST_F(FontTest, CharactersOutsideAsciiAreBakedOnFirstDrawAndTheAtlasRevisionMoves) {
    // The number is copied, so it stays at the old value while the atlas changes underneath.
    const uint32_t before = font.atlas(FontFace::text).revision;
    EXPECT_GT(font.measure("Жук", 40.f).x, 0.f);
    EXPECT_EQ(font.atlas(FontFace::text).revision, before) << "measuring needs no bitmaps";
    std::vector<GlyphQuad> quads;
    TextLayoutRequest request;
    request.text = "Жук";
    font.layout(request, quads);
    EXPECT_EQ(quads.size(), 3u);
    EXPECT_GT(font.atlas(FontFace::text).revision, before);
    for (const GlyphQuad& q : quads) {
        EXPECT_GT(q.max.x, q.min.x);
        EXPECT_GE(q.uvMin.x, 0.f);
        // Texture coordinates are in texels, not in the range 0 to 1, so the atlas width is their
        // upper limit.
        EXPECT_LE(q.uvMax.x, static_cast<float>(font.atlas(FontFace::text).width));
    }
    const uint32_t after = font.atlas(FontFace::text).revision;
    font.layout(request, quads);
    EXPECT_EQ(font.atlas(FontFace::text).revision, after) << "a second layout must not bake again";
}

// A name from the leaderboard may be in a script the face lacks: each such character takes the
// replacement glyph's place and size (the name keeps its length, nothing runs together), while
// controls and zero-width marks still show nothing.
TEST_F(FontTest, ACharacterTheFaceLacksShowsTheReplacementGlyphAndControlsShowNothing) {
    // Both are preconditions. With a face that had this character, or had no replacement glyph,
    // the checks below would prove nothing.
    ASSERT_FALSE(font.hasGlyph(FontFace::text, U'\u8df3')) << "the text face has no CJK";
    ASSERT_TRUE(font.hasGlyph(FontFace::text, U'\ufffd'));
    const auto layout = [&](std::string_view text) {
        std::vector<GlyphQuad> quads;
        TextLayoutRequest request;
        request.text = text;
        font.layout(request, quads);
        return quads;
    };
    // U+FFFD is laid out on its own to get the place and size that the missing characters must
    // show.
    const auto replacement = layout("\xef\xbf\xbd");
    ASSERT_EQ(replacement.size(), 1u);
    const auto name = layout("\xd0\x81\xd0\xb6\xe8\xb7\xb3\xe7\x90\x83#12"); // Ёж, two CJK, #12
    // One quad per character, seven in all. Quads 2 and 3 are the two CJK characters, counting
    // from 0.
    ASSERT_EQ(name.size(), 7u);
    for (const std::size_t i : {2u, 3u}) {
        EXPECT_EQ(name[i].uvMin, replacement[0].uvMin) << i;
        EXPECT_EQ(name[i].max - name[i].min, replacement[0].max - replacement[0].min) << i;
    }
    // The advance has to match as well as the picture, or the text after a missing character would
    // be shifted.
    EXPECT_FLOAT_EQ(font.measure("\xe8\xb7\xb3", 40.f).x, font.measure("\xef\xbf\xbd", 40.f).x);
    // The literal is cut in two because "b" is a hexadecimal digit, and \xae would otherwise take
    // it in as part of the escape.
    EXPECT_EQ(layout("a\xe2\x80\x8e\xe2\x80\xae"
                     "b\x07")
                  .size(),
              2u)
        << "direction marks and a bell draw nothing";
}

TEST_F(FontTest, GlyphsKeepTheirAtlasPlaceWhenTheAtlasGrows) {
    std::vector<GlyphQuad> before, after;
    TextLayoutRequest request;
    request.text = "Ab";
    font.layout(request, before);
    const int height = font.atlas(FontFace::text).height;
    // Every Latin Extended, Greek and Cyrillic letter the face has: more than the first atlas holds.
    std::string many;
    for (char32_t c = 0x100; c < 0x500; ++c) {
        if (!font.hasGlyph(FontFace::text, c)) continue;
        // Encodes the character as two UTF-8 bytes, the form for U+0080 to U+07FF, which covers
        // the whole loop. For U+0416 the first byte is C0 | 10 = D0 and the second is 80 | 16 =
        // 96, all in hexadecimal.
        many += static_cast<char>(0xC0 | (c >> 6));
        many += static_cast<char>(0x80 | (c & 0x3F));
    }
    std::vector<GlyphQuad> manyQuads;
    request.text = many;
    font.layout(request, manyQuads);
    // Without growth the comparison below would pass without testing anything, so the test stops
    // here.
    ASSERT_GT(font.atlas(FontFace::text).height, height) << "the atlas should have grown";
    request.text = "Ab";
    font.layout(request, after);
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i) {
        // Because the coordinates are in texels, growing in height leaves them as they were. Quads
        // laid out before the growth still point at their glyphs.
        EXPECT_EQ(before[i].uvMin, after[i].uvMin);
        EXPECT_EQ(before[i].uvMax, after[i].uvMax);
    }
    const GlyphAtlas& atlas = font.atlas(FontFace::text);
    // The atlas holds one byte per texel, and its buffer has to have grown along with its height.
    EXPECT_EQ(atlas.pixels.size(), static_cast<size_t>(atlas.width) * atlas.height);
}

TEST_F(FontTest, GlyphsBakedTogetherLandWhereBakingThemOneByOnePutsThem) {
    // `font` baked printable ASCII as one batch (on several threads); this one bakes the same
    // characters one layout at a time, then a batch that mixes new, repeated and absent ones.
    Font oneByOne;
    // With `false`, load leaves out the batch of printable ASCII, so the loop below is what bakes
    // these characters.
    ASSERT_TRUE(oneByOne.load(FontPaths::defaults(), false));
    std::vector<GlyphQuad> quads;
    for (char c = 0x20; c < 0x7F; ++c) {
        const std::string text(1, c);
        TextLayoutRequest request;
        request.text = text;
        oneByOne.layout(request, quads);
    }
    // These are references, so the checks after the second round of baking see the atlases as they
    // are then.
    const GlyphAtlas& batch = font.atlas(FontFace::text);
    const GlyphAtlas& single = oneByOne.atlas(FontFace::text);
    ASSERT_EQ(batch.height, single.height);
    EXPECT_TRUE(batch.pixels == single.pixels);
    // The revision must not depend on how the work was split: one batch ends at the same number as
    // a separate layout for each character.
    EXPECT_EQ(batch.revision, single.revision);

    // Only three characters here are new, Ж, у and к, in that order. The second Ж, у and к are
    // repeats, A is already in the atlas, and the face has no glyph for U+10FFFD. Baking the three
    // singly in the same order must therefore give the same pixels.
    const std::u32string mixed = U"ЖукЖA\U0010FFFDук";
    font.bake(FontFace::text, mixed);
    for (const char* text : {"Ж", "у", "к"}) {
        TextLayoutRequest request;
        request.text = text;
        oneByOne.layout(request, quads);
    }
    EXPECT_EQ(batch.revision, single.revision);
    EXPECT_TRUE(batch.pixels == single.pixels) << "new characters placed in order, each once";
}

TEST(FontFiles, AnAlphabetReadFromTheFileCacheFillsTheAtlasAsBakingItDoes) {
    TempDir dir;
    FileCache::setDirectory(dir.path());
    Font fresh, cached;
    // The first load finds an empty directory, bakes the alphabet and stores it. The second load
    // then finds that entry in place.
    ASSERT_TRUE(fresh.load(FontPaths::defaults()));
    ASSERT_FALSE(std::filesystem::is_empty(dir.path())) << "the baked alphabet was stored";
    ASSERT_TRUE(cached.load(FontPaths::defaults()));
    // The directory is a setting shared by the whole process, so it is cleared to keep it from
    // reaching later tests.
    FileCache::setDirectory({});
    const GlyphAtlas& made = fresh.atlas(FontFace::text);
    const GlyphAtlas& read = cached.atlas(FontFace::text);
    ASSERT_EQ(made.height, read.height);
    EXPECT_TRUE(made.pixels == read.pixels);
    EXPECT_EQ(made.revision, read.revision);
    std::vector<GlyphQuad> a, b;
    TextLayoutRequest request;
    // Equal pixels alone wouldn't show that the glyph boxes and places came back too, so a layout
    // from each font is compared.
    request.text = "Hop, 42!";
    fresh.layout(request, a);
    cached.layout(request, b);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].min, b[i].min);
        EXPECT_EQ(a[i].uvMax, b[i].uvMax);
    }
}

// A glyph cache entry rewritten as a hostile one would be, its checksum made right: its first
// field changed by `change`.
void craftGlyphEntry(const std::filesystem::path& file, const std::function<void(GlyphField&)>& change) {
    const std::string text = readBytes(file);
    // Four values of eight bytes each, which puts the size at byte 16 and the checksum at byte 24.
    constexpr size_t header = 32; // magic, key, size, checksum
    const std::span<const uint8_t> payload(reinterpret_cast<const uint8_t*>(text.data()) + header,
                                           text.size() - header);
    std::vector<GlyphField> fields;
    size_t count = 1;
    // The number of fields isn't known here, and the reader accepts only the count that uses up
    // the bytes exactly. So counts are tried from 1 upwards, with the payload size as a limit that
    // ends the search.
    while (!readGlyphFields(payload, count, 1 << 20, fields))
        ASSERT_LT(++count, payload.size()) << "the entry holds fields";
    change(fields[0]);
    const FileCache::Bytes crafted = writeGlyphFields(fields);
    // The reader hands over ownership of the pixel blocks, so they are freed here once they have
    // been written out. A `change` that replaces a block must therefore use malloc.
    for (GlyphField& f : fields)
        std::free(f.pixels);
    // The magic and key are kept, so the entry is still found under its name. Size and checksum
    // are then rewritten to match the new payload, which leaves the field's own values as the only
    // ground for refusing it.
    std::string out = text.substr(0, header);
    const uint64_t size = crafted.size(), checksum = ContentHash().add(crafted).value();
    std::memcpy(out.data() + 16, &size, 8);
    std::memcpy(out.data() + 24, &checksum, 8);
    out.append(reinterpret_cast<const char*>(crafted.data()), crafted.size());
    writeBytes(file, out);
}

TEST(FontFiles, ACachedGlyphThatDoesNotFitTheAtlasIsRefusedAndTheBatchMadeAgain) {
    // The buffer has exactly the 4096 by 2 bytes that the first case claims, so the field is
    // consistent in itself and only too wide for the atlas.
    static unsigned char wide[4096 * 2];
    struct Case {
        const char* what;
        std::function<void(GlyphField&)> change;
    };
    const Case cases[] = {
        {"4096 texels wide in a 1024-wide atlas",
         [](GlyphField& f) {
             // The old block is released first because the field owned it, and the new one comes
             // from malloc because craftGlyphEntry frees it later.
             std::free(f.pixels);
             f.pixels = static_cast<unsigned char*>(std::malloc(sizeof wide));
             std::memcpy(f.pixels, wide, sizeof wide);
             f.width = 4096;
             f.height = 2;
         }},
        {"an offset at the lowest integer", [](GlyphField& f) { f.yoff = INT32_MIN; }},
        {"an offset at the highest integer", [](GlyphField& f) { f.xoff = INT32_MAX; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        FileCache::setDirectory(dir.path());
        Font fresh;
        ASSERT_TRUE(fresh.load(FontPaths::defaults()));
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            if (entry.path().filename().string().rfind("glyphs-text", 0) == 0)
                craftGlyphEntry(entry.path(), c.change);
        // Cleared so that a warning found below can only come from the load that follows.
        Log::clear();
        Font cached;
        ASSERT_TRUE(cached.load(FontPaths::defaults()));
        EXPECT_TRUE(Log::contains(LogLevel::warning, "made them again"));
        // Refusing the entry costs only the work of baking again: the atlas ends up the same as
        // the first one.
        EXPECT_TRUE(fresh.atlas(FontFace::text).pixels == cached.atlas(FontFace::text).pixels);
        Log::clear();
        Font repaired; // the entry made again was stored
        ASSERT_TRUE(repaired.load(FontPaths::defaults()));
        EXPECT_FALSE(Log::contains(LogLevel::warning, "made them again"));
        FileCache::setDirectory({});
    }
}

// The same bytes are read with a right count and then with wrong arguments, so the refusals come
// from the arguments and not from damaged data.
TEST(GlyphFields, AReaderRefusesCountsAndSizesTheBytesCannotHoldBeforeAllocating) {
    static unsigned char pixels[4] = {1, 2, 3, 4};
    // The second field is a glyph without a picture, so a null pointer with zero sizes has to
    // survive being written and read back.
    const FileCache::Bytes good =
        writeGlyphFields({GlyphField{pixels, 2, 2, -1, 3}, GlyphField{nullptr, 0, 0, 0, 0}});
    std::vector<GlyphField> out;
    ASSERT_TRUE(readGlyphFields(good, 2, 1022, out));
    EXPECT_EQ(out[0].width, 2);
    EXPECT_EQ(out[0].yoff, 3);
    EXPECT_EQ(std::memcmp(out[0].pixels, pixels, 4), 0);
    // After this loop `out` still holds the freed pointers. The refused reads below must drop them
    // without freeing them again.
    for (GlyphField& f : out)
        std::free(f.pixels);
    EXPECT_FALSE(readGlyphFields(good, 3, 1022, out)) << "more fields than the bytes hold";
    EXPECT_FALSE(readGlyphFields(good, 1, 1022, out)) << "bytes left over";
    EXPECT_FALSE(readGlyphFields(good, 2, 1, out)) << "wider than the atlas";
    // A size worked out from this count could wrap round: 2^60 times 16 is 2^64, which is 0 in 64
    // bits. The count has to be refused before such a product is relied on.
    EXPECT_FALSE(readGlyphFields(good, size_t(1) << 60, 1022, out)) << "a count no file can hold";
    EXPECT_TRUE(out.empty());
}

TEST(FontFiles, AMissingFaceIsLoggedAndDrawsNothing) {
    Log::clear();
    ::setenv("HOPLINE_FONT_TEXT", "/nonexistent/face.ttf", 1);
    // The variable has to be set before the paths are looked up, and it replaces only the text
    // face.
    Font font;
    // One missing face makes the whole load report failure, yet the icon face is still loaded and
    // usable.
    EXPECT_FALSE(font.load(FontPaths::defaults()));
    EXPECT_FALSE(font.loaded(FontFace::text));
    EXPECT_TRUE(font.loaded(FontFace::icons));
    EXPECT_TRUE(Log::contains(LogLevel::warning, "/nonexistent/face.ttf"));
    std::vector<GlyphQuad> quads;
    TextLayoutRequest request;
    request.text = "Hop";
    // Layout with an unloaded face is allowed and gives an empty result, so callers needn't check
    // for the face first.
    EXPECT_EQ(font.layout(request, quads).lineCount, 0);
    EXPECT_TRUE(quads.empty());
    EXPECT_FALSE(font.hasGlyph(FontFace::text, U'A'));
    ::unsetenv("HOPLINE_FONT_TEXT");
}

} // namespace
} // namespace platform
