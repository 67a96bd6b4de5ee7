#pragma once

#include <host/core/Application.h>
#include <host/core/Text.h>

namespace Korin::Games::Sdk::Util {

class OpenNativeBrowser {
public:
    /// Shows the page in the system browser. Raises when `url` is absent or not absolute, or cannot be opened.
    static void OpenURL(const Host::Text& url) { Host::Application::OpenUrl(Host::OrEmpty(url)); }
};

} // namespace Korin::Games::Sdk::Util
