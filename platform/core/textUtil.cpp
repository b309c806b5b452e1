/*
 * Small string helpers that keep no state; trim returns a view into the caller's text, while
 * inQuotes and fillIn build new strings.
 */
#include "platform/core/textUtil.hpp"

#include <algorithm>

namespace platform {

std::string_view trim(std::string_view text) {
    const char* space = " \t\r";
    const size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    // Both ends are inclusive, hence the + 1: for " a\r" first and last are both 1, giving length
    // 1.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool isValidKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '.' || c == '-';
    });
}

std::string inQuotes(std::string_view text) {
    // Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string(...) chains.
    std::string result;
    result.reserve(text.size() + 2);
    result += '\'';
    result.append(text);
    result += '\'';
    return result;
}

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
    std::string out;
    auto next = values.begin();
    size_t at = 0;
    // The search runs over the pattern, not the output, so a value that itself contains "{}" is
    // never filled in. Surplus values are ignored.
    for (size_t hole = pattern.find("{}"); hole != std::string_view::npos && next != values.end();
         hole = pattern.find("{}", at)) {
        out.append(pattern.substr(at, hole - at));
        out.append(*next++);
        at = hole + 2;
    }
    out.append(pattern.substr(at));
    return out;
}

} // namespace platform
