#include <host/core/Engine.h>
#include <host/core/PendingTasks.h>
#include <host/net/WebOperation.h>

namespace Host::Net {

WebOperation Send(WebRequest request) {
    const auto& port = Engine::Ports().Http;
    if (!port) {
        throw InvalidOperationError("The engine has no HTTP port.");
    }
    auto [operation, done] = PendingTasks<WebResponse>::Add();
    if (auto fault = FindFault(request)) {
        done(WebResponse::Failed(std::move(*fault)));
    } else {
        port->Send(std::move(request), std::move(done));
    }
    return operation;
}

} // namespace Host::Net
