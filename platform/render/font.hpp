#pragma once
// The game's two typefaces (a bold text face with Latin and Cyrillic, and the icon font), their
// glyph atlases and text layout. Glyphs are stored as signed-distance bitmaps baked at one size,
// so the same atlas stays sharp from small labels to the big score on a 1080 × 1920 screen.
// Glyphs are baked on first use: the atlas starts with ASCII, and any other character the face
// has is added the first time a text asks for it. Works without a GL context (headless layout,
// glyph coverage checks); a renderer uploads `atlas(face)` whenever its revision changes.

#include "platform/render/drawList.hpp"

#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

struct FontPaths {
    std::string text;
    std::string icons;
    // A face given as bytes (a copy built into the program, which outlives the font) is read
    // from them and its path is not looked at.
    std::span<const uint8_t> textBytes;
    std::span<const uint8_t> iconBytes;
    // Debian's DejaVu Sans Bold and Font Awesome, overridden by HOPLINE_FONT_TEXT and
    // HOPLINE_FONT_ICONS when those are set.
    static FontPaths defaults();
    // The program's own copies of the faces, where it has them; HOPLINE_FONT_TEXT and
    // HOPLINE_FONT_ICONS still override them, and a face without a copy is the system's.
    static FontPaths builtIn(std::span<const uint8_t> text, std::span<const uint8_t> icons);
};

struct GlyphAtlas {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // one channel: 128 on the outline, rising inwards
    uint32_t revision = 0;       // bumps whenever glyphs were added
};

// One glyph placed by a layout, in pixels relative to the text rect's centre (y up), before the
// rect's rotation.
struct GlyphQuad {
    glm::vec2 min{0.f};
    glm::vec2 max{0.f};
    // Atlas position of `min` and `max` in texels, not 0..1: the atlas grows downwards when it
    // fills, and texel positions stay valid across that while normalised ones would not.
    glm::vec2 uvMin{0.f};
    glm::vec2 uvMax{0.f};
};

struct TextLayoutRequest {
    std::string_view text; // UTF-8; '\n' starts a new line
    FontFace face = FontFace::text;
    float fontSize = 40.f; // pixels per em
    glm::vec2 boxSize{0.f};
    TextAlign align = TextAlign::center;
    TextVerticalAlign verticalAlign = TextVerticalAlign::middle;
    bool wrap = true; // break lines at spaces (or inside a word longer than the box) to fit the width
    // Above 0 (and below fontSize): a text that does not fit the box at fontSize, or would break
    // inside a word, is drawn at the largest size down to this one at which it fits whole; at this
    // size it wraps between words, and only a word wider than the box is broken.
    float minFontSize = 0.f;
    // When wrapping makes several lines, spread the words evenly over them (same line count).
    bool balanceLines = false;
};

struct TextLayoutResult {
    glm::vec2 size{0.f}; // extent of the laid-out lines (widest line × line count × line height)
    int lineCount = 0;
    float fontSize = 0.f;    // the size drawn (below the request's when the text shrank to fit)
    bool wordBroken = false; // a word wider than the box was split across lines
};

class Font {
  public:
    // Distance-field bitmaps are baked at this many pixels per em; `sdfPadding` pixels of field
    // surround each glyph (room for soft edges and outlines).
    static constexpr float bakeSize = 64.f;
    static constexpr int sdfPadding = 8;

    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Loads both faces; a face that cannot be read is logged and left empty (its text draws as
    // nothing). True when both faces loaded. `bakeAscii` puts printable ASCII into the atlas at
    // once (a renderer's start-up); headless users that only measure pass false.
    bool load(const FontPaths& paths, bool bakeAscii = true);
    // Nearly every frame needs digits and Latin letters. Touches only this font's own state, so
    // a front end may run it on a worker while it does other start-up work.
    void bakePrintableAscii();
    // Bakes the characters of `codepoints` the face has and has not baked yet, in their order.
    void bake(FontFace face, std::u32string_view codepoints);
    bool loaded(FontFace face) const;

    bool hasGlyph(FontFace face, char32_t codepoint) const;
    // The distinct code points of `utf8` the face cannot draw (spaces and line breaks excepted),
    // in order of first appearance. Invalid UTF-8 shows up as U+FFFD.
    std::vector<char32_t> missingGlyphs(std::string_view utf8, FontFace face = FontFace::text) const;

    float lineHeight(FontFace face, float fontSize) const;
    float ascent(FontFace face, float fontSize) const;

    // Lays out `request` into `out` (appended). Bakes characters not yet in the atlas.
    TextLayoutResult layout(const TextLayoutRequest& request, std::vector<GlyphQuad>& out);
    // Size of the laid-out text; needs only metrics, so nothing is baked (cheap headless).
    glm::vec2 measure(std::string_view utf8, float fontSize, FontFace face = FontFace::text,
                      float wrapWidth = 0.f);
    // The whole layout of `request` without drawing it (size, lines, the size shrunk to fit).
    TextLayoutResult measure(const TextLayoutRequest& request);
    // One glyph fitted (aspect kept) and centred in a box of `boxSize` — icons on buttons.
    bool fitGlyph(FontFace face, char32_t codepoint, glm::vec2 boxSize, GlyphQuad& out);

    const GlyphAtlas& atlas(FontFace face) const;

  private:
    struct Face;
    TextLayoutResult layoutInto(const TextLayoutRequest& request, std::vector<GlyphQuad>* out);
    Face& face(FontFace f) { return *faces_[static_cast<size_t>(f)]; }
    const Face& face(FontFace f) const { return *faces_[static_cast<size_t>(f)]; }

    std::array<std::unique_ptr<Face>, 2> faces_;
};

// Decodes one UTF-8 sequence at `pos` and advances it; malformed input yields U+FFFD and moves on
// by one byte, so a bad string can never stall a loop.
char32_t decodeUtf8(std::string_view text, size_t& pos);

} // namespace platform
