#pragma once

#include <host/core/Text.h>

namespace Korin::Games::Sdk::Util {

class OpenNativeBrowser {
public:
    /// Shows the page in the system browser. A page that cannot be shown, such as one whose link is missing or is no
    /// https or http address, is logged and opens nothing; then it gives false. It never raises.
    static bool OpenURL(const Host::Text& url);

    /// The same for a caller that reports the failure itself: it raises in place of logging.
    static void OpenWebPage(const Host::Text& url);
};

} // namespace Korin::Games::Sdk::Util
