/*
 * Draws random bytes through OpenSSL and turns bytes into text and back. randomU64 and randomHex
 * build on randomBytes, and randomHex and sha256Hex share toHex, so tokens and digests have the
 * same lowercase form. The functions keep no state of their own.
 */
#include "server/secrets.hpp"

#include <cstdio>
#include <cstdlib>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace server {

std::vector<std::uint8_t> randomBytes(std::size_t count) {
    std::vector<std::uint8_t> out(count);
    // A count of zero skips the generator and gives an empty vector.
    if (count && RAND_bytes(out.data(), static_cast<int>(count)) != 1) {
        std::fputs("hopline-server: the system's random generator failed\n", stderr);
        std::abort();
    }
    return out;
}

std::uint64_t randomU64() {
    const auto bytes = randomBytes(8);
    std::uint64_t value = 0;
    // The first byte ends up highest: 0x12 followed by 0x34 makes 0x1234 after two rounds.
    for (std::uint8_t b : bytes)
        value = (value << 8) | b;
    return value;
}

std::string randomHex(std::size_t count) {
    return toHex(randomBytes(count));
}

std::string toHex(std::span<const std::uint8_t> bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(bytes.size() * 2);
    for (std::uint8_t b : bytes) {
        out.push_back(digits[b >> 4]);
        out.push_back(digits[b & 15]);
    }
    return out;
}

std::string sha256Hex(std::string_view data) {
    std::uint8_t digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(data.data()), data.size(), digest);
    return toHex(digest);
}

bool sameSecret(std::string_view a, std::string_view b) {
    // CRYPTO_memcmp reads a.size() bytes from both sides, so unequal lengths must stop here.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string base64Encode(std::span<const std::uint8_t> bytes) {
    // Four characters for each started group of three bytes: 4 bytes need 4 * (6 / 3) = 8. The NUL
    // that EVP_EncodeBlock adds lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::vector<std::uint8_t>> base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    // Checked here because EVP_DecodeBlock itself tolerates white space around the text.
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                        c == '+' || c == '/' || c == '=';
        if (!ok) return std::nullopt;
    }
    // "AB=C" counts one through its second-last character; the check below then finds that '=' in
    // the remaining "AB=" and refuses the text.
    std::size_t padding = 0;
    if (!text.empty() && text.back() == '=') ++padding;
    if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
    // '=' only as the last one or two characters.
    if (text.substr(0, text.size() - padding).find('=') != std::string_view::npos) return std::nullopt;
    std::vector<std::uint8_t> out(3 * (text.size() / 4));
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts padding as zero bytes: "TQ==" gives n = 3, and taking off 2 leaves
    // the one real byte.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

} // namespace server
