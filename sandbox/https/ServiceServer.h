#pragma once

#include "sandbox/https/HttpsServer.h"
#include "sandbox/service/PaymentService.h"

#include <host/core/Crypto.h>

#include <mutex>

namespace Sandbox {

/// The payment service behind real HTTPS, with a signing key made at start.
class ServiceServer {
public:
    ServiceServer() {
        With([](PaymentService& service) { service.Credentials.SigningKey = Host::NewGuid(); });
    }

    /// Runs `use` on the service while no request is being handled, and gives a copy of its result.
    template <class Use>
    auto With(Use use) -> std::decay_t<std::invoke_result_t<Use, PaymentService&>> {
        const std::scoped_lock lock(_mutex);
        return use(_service);
    }

    HttpsServer& Https() { return _https; }

private:
    std::mutex _mutex;
    PaymentService _service;
    HttpsServer _https{HostNames(), [this](const Host::Net::WebRequest& request) {
                           return With([&](PaymentService& service) { return service.Handle(request); });
                       }};
};

} // namespace Sandbox
