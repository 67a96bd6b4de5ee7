#pragma once

#include <host/net/HttpPort.h>

#include <chrono>
#include <memory>
#include <string>

namespace Backends {

/// Certificates and host names are always verified; no setting turns that off.
struct CurlSettings {
    /// A PEM file of authorities to trust besides the system's.
    std::string ExtraCaFile{};
    /// Host names and the "address:port" at which to reach them, in place of name resolution and any proxy.
    Host::Dictionary<std::string> Addresses{};

    std::chrono::seconds ConnectTimeout{10};
    /// How long a transfer may go on without progress.
    std::chrono::seconds StallTimeout{30};
    /// How long a whole transfer may take, redirects included, where the request names no limit of its own. A payment
    /// call or a banner takes seconds even on a poor link, so a minute ends only a server that trickles or stalls.
    std::chrono::seconds TransferTimeout{60};
    std::size_t MaxBodyBytes = std::size_t{32} << 20;
};

/// The HTTP port on libcurl. All transfers run side by side on one thread of its own, and reuse their connections.
class CurlHttp final : public Host::Net::HttpPort {
public:
    explicit CurlHttp(CurlSettings settings = {});
    /// Drops the transfers in flight without waiting for them, and calls nobody back.
    ~CurlHttp() override;

    void Send(Host::Net::WebRequest request, Host::Action<Host::Net::WebResponse> done) override;

private:
    class Worker;

    std::unique_ptr<Worker> _worker;
};

} // namespace Backends
