#include <host/core/Application.h>
#include <host/core/Errors.h>
#include <korin/common/OpenNativeBrowser.h>

namespace Korin::Games::Sdk::Util {

bool OpenNativeBrowser::OpenURL(const Host::Text& url) {
    return Host::RunLoggingErrors("OpenNativeBrowser.OpenURL", [&] { Host::Application::OpenUrl(Host::OrEmpty(url)); });
}

} // namespace Korin::Games::Sdk::Util
