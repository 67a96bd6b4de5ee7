#pragma once

#include <backends/curl/CurlHttp.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Sandbox {

/// Serves a function over HTTPS, on a free port of 127.0.0.1 and with a certificate made at start.
class HttpsServer {
public:
    /// Called on the server's threads, several at a time. A connection error is played as an answer that breaks off.
    using Handler = std::function<Host::Net::WebResponse(const Host::Net::WebRequest&)>;

    /// A connection that has carried no request for this long is closed.
    static constexpr std::chrono::seconds IdleTimeout{2};

    HttpsServer(const std::vector<std::string>& hostNames, Handler handler);
    ~HttpsServer();

    /// What a client needs to find this server under its host names, and to trust it.
    Backends::CurlSettings ClientSettings() const;

    /// From now on, requests to that host wait this long before they are handled. Other hosts are not held up.
    void Delay(const std::string& hostName, Host::Seconds delay);

    /// The number of connections that have carried a request.
    std::size_t ConnectionCount() const;

private:
    struct State;

    std::unique_ptr<State> _state;
};

} // namespace Sandbox
