#pragma once

#include <host/core/Event.h>
#include <host/core/SystemPort.h>

#include <string>
#include <string_view>

namespace Host {

inline constexpr std::string_view EngineName = "Host";
inline constexpr std::string_view EngineVersion = "1.0.0";

/// In pixels.
struct ScreenSize {
    int Width = 0;
    int Height = 0;

    bool operator==(const ScreenSize&) const = default;
};

/// The running game, as the libraries see it. Main thread only.
namespace Application {

const SystemFacts& Facts();
ScreenSize Screen();

/// Raised with each deep link that activates the game.
Event<const std::string&>& DeepLinkActivated();

/// Shows `url` in the system browser. Raises when it is not an absolute URL, or the device cannot open it.
void OpenUrl(const std::string& url);

} // namespace Application
} // namespace Host
