#pragma once
// A replay as text for a page address: `?replay=` followed by the file in base64url (RFC 4648,
// the URL-safe alphabet, no padding), so a link opens the run in the browser build.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::string replayLinkText(std::span<const std::uint8_t> bytes);
// False for a character outside the alphabet, a length no encoding gives, or more than a replay
// may hold.
bool replayFromLinkText(std::string_view text, std::vector<std::uint8_t>& bytes);
// The link that opens `bytes` on the page at `pageUrl` (which may already carry a query).
std::string replayLink(std::string_view pageUrl, std::span<const std::uint8_t> bytes);

} // namespace game
