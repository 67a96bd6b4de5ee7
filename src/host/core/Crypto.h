#pragma once

#include <string>
#include <string_view>

namespace Host {

/// A random GUID as 36 characters: lower-case hexadecimal digits in groups of 8-4-4-4-12.
std::string NewGuid();

/// The HMAC-SHA256 of `message`, as 64 lower-case hexadecimal digits.
std::string HmacSha256Hex(std::string_view key, std::string_view message);

} // namespace Host
