#include <host/core/Crypto.h>

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <array>
#include <span>
#include <stdexcept>

namespace Host {
namespace {

std::string ToHex(std::span<const unsigned char> bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string hex;
    for (const auto byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 0x0F];
    }
    return hex;
}

} // namespace

std::string NewGuid() {
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) {
        throw std::runtime_error("The system has no random bytes to give.");
    }
    bytes[6] = (bytes[6] & 0x0F) | 0x40; // Version 4: random.
    bytes[8] = (bytes[8] & 0x3F) | 0x80; // The standard variant.

    auto guid = ToHex(bytes);
    for (const std::size_t at : {8, 13, 18, 23}) {
        guid.insert(at, 1, '-');
    }
    return guid;
}

std::string HmacSha256Hex(std::string_view key, std::string_view message) {
    std::array<unsigned char, 32> digest{};
    // To OpenSSL a null key is not an empty one.
    if (!HMAC(EVP_sha256(), key.empty() ? "" : key.data(), static_cast<int>(key.size()),
              reinterpret_cast<const unsigned char*>(message.data()), message.size(), digest.data(), nullptr)) {
        throw std::runtime_error("HMAC-SHA256 could not be computed.");
    }
    return ToHex(digest);
}

} // namespace Host
