/*
 * Turns version text into a list of numbers and orders two such lists. parse gives a whole version
 * or nothing, never a partly read one, and the equality test in the header rests on the ordering
 * here.
 */
#include "game/services/dottedVersion.hpp"

#include <algorithm>
#include <charconv>

namespace game {

std::optional<DottedVersion> DottedVersion::parse(std::string_view text) {
    DottedVersion version;
    size_t start = 0;
    while (true) {
        // Without a further dot, find returns npos and min cuts it to the end of the text: "1.10"
        // gives the pieces "1" and "10".
        const size_t dot = std::min(text.find('.', start), text.size());
        const std::string_view piece = text.substr(start, dot - start);
        const bool digitsOnly = !piece.empty() && std::all_of(piece.begin(), piece.end(),
                                                              [](char c) { return c >= '0' && c <= '9'; });
        // The empty piece is what rejects "", "1..2" and "1.".
        if (!digitsOnly) return std::nullopt;
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        // The digits are already checked, so this catches a number too large for 64 bits.
        if (error != std::errc() || end != piece.data() + piece.size()) return std::nullopt;
        version.parts_.push_back(value);
        if (dot == text.size()) return version;
        start = dot + 1;
    }
}

std::strong_ordering DottedVersion::operator<=>(const DottedVersion& other) const {
    const size_t count = std::max(parts_.size(), other.parts_.size());
    for (size_t i = 0; i < count; ++i) {
        // Comparing "1.4" with "1.4.1", the third part reads 0 against 1, so the first is older.
        const std::uint64_t mine = i < parts_.size() ? parts_[i] : 0;
        const std::uint64_t theirs = i < other.parts_.size() ? other.parts_[i] : 0;
        if (mine != theirs) return mine <=> theirs;
    }
    return std::strong_ordering::equal;
}

} // namespace game
