#pragma once

#include <string>
#include <string_view>

namespace Lumio::Sdk::Engine {

/// Shown in place of a token, a credential or a key. It gives away neither a character nor the length.
inline constexpr std::string_view MaskedSecret = "********";

/// The JSON text with each "DevKey" value masked, also where it lies in JSON that is nested as a string.
std::string MaskDevKey(std::string json);

} // namespace Lumio::Sdk::Engine
