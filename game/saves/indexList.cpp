/*
 * Turns comma-separated text into integers and back. Membership is tested on parsed numbers rather
 * than on the text, so looking for 1 does not match "10". Appending works on the text alone and
 * neither parses it nor looks for duplicates.
 */
#include "game/saves/indexList.hpp"

#include "platform/core/log.hpp"

#include <algorithm>
#include <charconv>

namespace game {
namespace {

bool parsePiece(std::string_view piece, int& value) {
    const char* end = piece.data() + piece.size();
    auto [stop, error] = std::from_chars(piece.data(), end, value);
    // The number must use up the whole piece: "12x" stops at the x and is refused, as is " 2" with
    // its leading space.
    return !piece.empty() && error == std::errc() && stop == end;
}

} // namespace

std::vector<int> parseIndexList(std::string_view list) {
    std::vector<int> indices;
    if (list.empty()) return indices;
    size_t start = 0;
    while (true) {
        size_t comma = list.find(',', start);
        std::string_view piece =
            list.substr(start, comma == std::string_view::npos ? list.npos : comma - start);
        int value = 0;
        if (parsePiece(piece, value))
            indices.push_back(value);
        else
            platform::Log::warning("index list \"" + std::string(list) + "\": skipped \"" +
                                   std::string(piece) + "\", not a whole number");
        // Checked after the piece is handled, so "1," still yields an empty last piece, which is
        // skipped with a warning.
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return indices;
}

bool indexListContains(std::string_view list, int index) {
    std::vector<int> indices = parseIndexList(list);
    return std::find(indices.begin(), indices.end(), index) != indices.end();
}

std::string appendToIndexList(std::string_view list, int index) {
    std::string result(list);
    if (!result.empty()) result += ',';
    result += std::to_string(index);
    return result;
}

} // namespace game
