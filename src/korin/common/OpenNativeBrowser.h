#pragma once

#include <host/core/Text.h>

namespace Korin::Games::Sdk::Util {

class OpenNativeBrowser {
public:
    /// Shows the page in the system browser. A page that cannot be shown, such as one whose link is missing or not
    /// absolute, is logged and opens nothing; then it gives false. It never raises.
    static bool OpenURL(const Host::Text& url);
};

} // namespace Korin::Games::Sdk::Util
