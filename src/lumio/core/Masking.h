#pragma once

#include <string>
#include <string_view>

namespace Lumio::Sdk::Engine {

/// Shown in place of a token, a credential or a key. It gives away neither a character nor the length.
inline constexpr std::string_view MaskedSecret = "********";

/// The JSON text with the value of each key that ends in "DevKey" masked, also in JSON that is nested as a string.
std::string MaskDevKey(std::string_view json);

} // namespace Lumio::Sdk::Engine
