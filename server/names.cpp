// Display names are typed by players in any of the game's languages, and shown to every other
// player: letters and digits of any script pass, and nothing that can hide, reorder or fake text
// around it (control and format characters, bidi overrides, blank-looking fillers, unassigned or
// private code points). A name is kept byte for byte as it came; nothing is normalised, so two
// names that look alike may both exist (the tag tells them apart).
#include "server/store.hpp"

#include <unicode/uchar.h>

namespace server {
namespace {

constexpr std::size_t shortestName = 3, longestName = 16; // code points
constexpr int mostMarksInARow = 4;                        // enough for any script's stacked vowels

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF. -1 when malformed.
char32_t nextCodePoint(const std::string& s, std::size_t& i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned lead = byte(i);
    int extra = 0;
    char32_t c = 0, least = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1, c = lead & 0x1F, least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, c = lead & 0x0F, least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, c = lead & 0x07, least = 0x10000;
    } else {
        return static_cast<char32_t>(-1);
    }
    if (i + static_cast<std::size_t>(extra) >= s.size()) return static_cast<char32_t>(-1);
    for (int k = 1; k <= extra; ++k) {
        const unsigned next = byte(i + static_cast<std::size_t>(k));
        if ((next & 0xC0) != 0x80) return static_cast<char32_t>(-1);
        c = (c << 6) | (next & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return static_cast<char32_t>(-1);
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

// Letters that draw as nothing: the Hangul fillers are letters to Unicode, blanks to a reader.
bool blankLetter(char32_t c) {
    return c == 0x115F || c == 0x1160 || c == 0x3164 || c == 0xFFA0;
}

} // namespace

bool validName(const std::string& name) {
    if (name.empty() || name.size() > longestName * 4) return false;
    std::size_t count = 0;
    bool anyLetterOrDigit = false;
    int marks = 0;
    char32_t previous = U' ';
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = nextCodePoint(name, i);
        if (c == static_cast<char32_t>(-1)) return false;
        ++count;
        const auto type = static_cast<UCharCategory>(u_charType(static_cast<UChar32>(c)));
        if (c == U' ' || c == U'-' || c == U'_' || c == U'.') {
            if (c == U' ' && (previous == U' ' || count == 1)) return false;
            marks = 0;
        } else if (type == U_NON_SPACING_MARK || type == U_COMBINING_SPACING_MARK) {
            // A mark belongs on a letter or digit, and a heap of them is an attack on the rows around.
            if (!anyLetterOrDigit || previous == U' ' || previous == U'-' || previous == U'_' ||
                previous == U'.' || ++marks > mostMarksInARow)
                return false;
        } else if ((type >= U_UPPERCASE_LETTER && type <= U_OTHER_LETTER && !blankLetter(c)) ||
                   type == U_DECIMAL_DIGIT_NUMBER) {
            anyLetterOrDigit = true;
            marks = 0;
        } else {
            return false; // controls, format characters (bidi too), symbols, unassigned, private use
        }
        previous = c;
    }
    return anyLetterOrDigit && count >= shortestName && count <= longestName && previous != U' ';
}

} // namespace server
