/*
 * Packs bytes into text six bits at a time and unpacks them again, accepting only text that the
 * packing side could have produced, so a given replay has one spelling as a link.
 */
#include "game/replay/replayLink.hpp"

#include "game/replay/replayFile.hpp"

namespace game {
namespace {

constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

int valueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-') return 62;
    if (c == '_') return 63;
    return -1;
}

} // namespace

std::string replayLinkText(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Six bits per character, rounded up: 1 byte needs 2 characters, 2 need 3 and 3 need 4.
    out.reserve((bytes.size() * 4 + 2) / 3);
    std::size_t i = 0;
    for (; i + 3 <= bytes.size(); i += 3) {
        const std::uint32_t v =
            (std::uint32_t(bytes[i]) << 16) | (std::uint32_t(bytes[i + 1]) << 8) | bytes[i + 2];
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    const std::size_t rest = bytes.size() - i;
    if (rest > 0) {
        // The missing low bytes count as zero, so a lone 0xFF gives the values 63 and 48, written
        // "_w".
        std::uint32_t v = std::uint32_t(bytes[i]) << 16;
        if (rest == 2) v |= std::uint32_t(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        if (rest == 2) out += alphabet[(v >> 6) & 63];
    }
    return out;
}

bool replayFromLinkText(std::string_view text, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // A remainder of 1 would leave six bits, too few for a byte. The length limit is tested before
    // memory is reserved for the text.
    if (text.size() % 4 == 1 || text.size() > (Replay::maxFileBytes * 4 + 2) / 3) return false;
    bytes.reserve(text.size() * 3 / 4);
    std::uint32_t v = 0;
    int bits = 0;
    for (char c : text) {
        const int d = valueOf(c);
        // On failure the bytes decoded so far stay in the output, so callers must check the
        // result.
        if (d < 0) return false;
        v = (v << 6) | std::uint32_t(d);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            bytes.push_back(std::uint8_t(v >> bits));
            // Only the unwritten bits stay in v: 4, 2 and then 0 of them over a group of four
            // characters.
            v &= (1u << bits) - 1;
        }
    }
    return v == 0; // the unused low bits of the last character are zero in any real encoding
}

std::string replayLink(std::string_view pageUrl, std::span<const std::uint8_t> bytes) {
    std::string link(pageUrl);
    link += link.find('?') == std::string::npos ? '?' : '&';
    link += "replay=";
    link += replayLinkText(bytes);
    return link;
}

} // namespace game
