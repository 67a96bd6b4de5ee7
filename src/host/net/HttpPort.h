#pragma once

#include <host/core/Action.h>
#include <host/core/Clock.h>
#include <host/core/Dictionary.h>
#include <host/core/Text.h>

#include <cstdint>
#include <optional>
#include <string>

namespace Host::Net {

using Headers = Dictionary<std::string>;

struct WebRequest {
    /// Used as it is: nothing in it is encoded on the way.
    std::string Url{};
    std::string Method = "GET";
    Net::Headers Headers{};
    Text Body{};
    /// A limit on the whole transfer, in place of the port's own for it. The port's other limits still hold.
    std::optional<Seconds> Timeout{};
};

enum class WebResult {
    Success,
    /// No whole answer came. The request may or may not have reached the server.
    ConnectionError,
    /// The server answered with a status of 400 or more.
    ProtocolError,
    /// An answer came but could not be taken in, as when it is too large.
    DataProcessingError,
};

struct WebResponse {
    static WebResponse Answered(std::int64_t status, std::string body, Net::Headers headers = {});
    static WebResponse Failed(std::string error, WebResult result = WebResult::ConnectionError);

    WebResult Result = WebResult::ConnectionError;
    /// 0 when no answer came.
    std::int64_t Status = 0;
    Net::Headers Headers{};
    std::string Body{};
    /// What went wrong, for a log; empty on success.
    std::string Error{};
};

/// The engine's way to the web.
class HttpPort {
public:
    virtual ~HttpPort() = default;

    /// Starts the transfer and returns without waiting. `done` is called once, on any thread and at any time from now
    /// on, or never if the port is destroyed first.
    virtual void Send(WebRequest request, Action<WebResponse> done) = 0;
};

/// Why the request must not be sent, or absent if it may: a scheme other than http and https, an empty host, or a
/// method or header that could break out of its line.
Text FindFault(const WebRequest& request);

} // namespace Host::Net
