#include <host/core/Application.h>
#include <host/core/Errors.h>
#include <host/core/Uri.h>
#include <korin/common/OpenNativeBrowser.h>

namespace Korin::Games::Sdk::Util {

bool OpenNativeBrowser::OpenURL(const Host::Text& url) {
    return Host::RunLoggingErrors("OpenNativeBrowser.OpenURL", [&] { OpenWebPage(url); });
}

void OpenNativeBrowser::OpenWebPage(const Host::Text& url) {
    // Links come from servers and assets. Another scheme could run script in the browser, start another app or show
    // a file of the device.
    const auto uri = Host::Uri::Parse(Host::OrEmpty(url));
    if (!uri || (uri->Scheme != "https" && uri->Scheme != "http") || uri->HostName.empty()) {
        throw Host::ArgumentError("Only an https or http page can be opened.");
    }
    Host::Application::OpenUrl(*url);
}

} // namespace Korin::Games::Sdk::Util
