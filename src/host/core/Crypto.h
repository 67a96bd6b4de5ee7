#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_mac_ctx_st;

namespace Host {

/// A random GUID as 36 characters: lower-case hexadecimal digits in groups of 8-4-4-4-12.
std::string NewGuid();

/// The HMAC-SHA256 of `message`, as 64 lower-case hexadecimal digits.
std::string HmacSha256Hex(std::string_view key, std::string_view message);

/// HMAC-SHA256 under one key, prepared once. OpenSSL looks the algorithms up by name whenever a key is taken, which
/// costs more than signing a short message, so a key that signs every request keeps one of these. One thread at a time.
class HmacSha256 {
public:
    /// Raises when OpenSSL cannot provide the algorithm.
    explicit HmacSha256(std::string_view key);

    /// As `HmacSha256Hex`.
    std::string Hex(std::string_view message);

private:
    std::unique_ptr<evp_mac_ctx_st, void (*)(evp_mac_ctx_st*)> _prepared;
};

} // namespace Host
