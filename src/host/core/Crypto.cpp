/*
 * Makes random GUIDs and HMAC-SHA256 signatures with OpenSSL, both written in lower-case
 * hexadecimal. An `HmacSha256` takes its key in the constructor and reuses the prepared context
 * for each message; `HmacSha256Hex` builds one for a single message.
 */
#include <host/core/Crypto.h>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <array>
#include <span>
#include <stdexcept>

namespace Host {
namespace {

// Two digits for each byte, the high half first, so 10 gives "0a" and leading zeros stay.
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
    // Six bits are fixed and 122 stay random: 0xAB in byte 6 becomes 0x4B, and 0xFF in byte 8
    // becomes 0xBF.
    bytes[6] = (bytes[6] & 0x0F) | 0x40; // Version 4: random.
    bytes[8] = (bytes[8] & 0x3F) | 0x80; // The standard variant.

    auto guid = ToHex(bytes);
    // The positions count the hyphens already inserted, so they must go in ascending order.
    for (const std::size_t at : {8, 13, 18, 23}) {
        guid.insert(at, 1, '-');
    }
    return guid;
}

std::string HmacSha256Hex(std::string_view key, std::string_view message) {
    HmacSha256 signer(key);
    return signer.Hex(message);
}

HmacSha256::HmacSha256(std::string_view key) : _prepared(nullptr, EVP_MAC_CTX_free) {
    // The context holds its own reference to the algorithm, so this one may go at the end of the
    // constructor.
    const std::unique_ptr<EVP_MAC, void (*)(EVP_MAC*)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free);
    if (mac) {
        _prepared.reset(EVP_MAC_CTX_new(mac.get()));
    }
    // The parameter points at this string rather than copying it, so it has to live until
    // `EVP_MAC_init` returns. A length of 0 lets OpenSSL measure it.
    std::string digest = "SHA256";
    const std::array parameters{OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest.data(), 0),
                                OSSL_PARAM_construct_end()};
    // To OpenSSL a null key is not an empty one.
    constexpr unsigned char noKey = 0;
    const auto* bytes = key.empty() ? &noKey : reinterpret_cast<const unsigned char*>(key.data());
    // An empty `_prepared` means that the algorithm was not found or its context could not be
    // made.
    if (!_prepared || EVP_MAC_init(_prepared.get(), bytes, key.size(), parameters.data()) != 1) {
        throw std::runtime_error("HMAC-SHA256 could not be computed.");
    }
}

// Each call restarts the context, so nothing of an earlier message, even one that failed halfway,
// enters the result.
std::string HmacSha256::Hex(std::string_view message) {
    std::array<unsigned char, 32> digest{};
    std::size_t length = 0;
    // Without a key, OpenSSL starts again with the one that it was given first.
    if (EVP_MAC_init(_prepared.get(), nullptr, 0, nullptr) != 1 ||
        EVP_MAC_update(_prepared.get(), reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1 ||
        EVP_MAC_final(_prepared.get(), digest.data(), &length, digest.size()) != 1 || length != digest.size()) {
        throw std::runtime_error("HMAC-SHA256 could not be computed.");
    }
    return ToHex(digest);
}

} // namespace Host
