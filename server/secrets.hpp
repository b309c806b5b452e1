#pragma once
// The server's secrets and their encodings: random bytes from the operating system, SHA-256, hex and
// base64, and a comparison that takes the same time wherever two digests differ. Player tokens and
// transfer codes are only ever stored as their digests.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// `count` bytes from the operating system's generator; aborts if it has none (a server that
// cannot draw seeds or tokens must not run).
std::vector<std::uint8_t> randomBytes(std::size_t count);
std::uint64_t randomU64();
// Lowercase hex of `count` random bytes.
std::string randomHex(std::size_t count);

std::string sha256Hex(std::string_view data);
std::string toHex(std::span<const std::uint8_t> bytes);

// True when both strings hold the same bytes; the time taken depends only on their lengths.
bool sameSecret(std::string_view a, std::string_view b);

std::string base64Encode(std::span<const std::uint8_t> bytes);
// Standard base64 with padding; nullopt on any other character or a bad length.
std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text);

} // namespace server
