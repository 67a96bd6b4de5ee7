#pragma once

#include <host/core/Action.h>
#include <host/core/Dictionary.h>
#include <host/core/Text.h>

#include <any>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Korin::Games::Sdk::Net {

/// An HTTP method. Tell the shared instances apart by address.
struct Method {
    consteval Method(bool existsRequestBody, bool existsResponseBody, std::string_view name)
        : ExistsRequestBody(existsRequestBody), ExistsResponseBody(existsResponseBody), Name(name) {}

    static const Method GET;
    static const Method POST;
    static const Method DELETE;
    static const Method PUT;

    const bool ExistsRequestBody;
    const bool ExistsResponseBody;
    const std::string_view Name;
};

inline constexpr Method Method::GET{false, true, "GET"};
inline constexpr Method Method::POST{true, true, "POST"};
inline constexpr Method Method::DELETE{false, true, "DELETE"};
inline constexpr Method Method::PUT{true, true, "PUT"};

/// The transport reports only the first and the last of these.
enum class NetworkErrorKind {
    /// No whole answer came. The request may or may not have taken effect.
    Connection,
    NotResolveHost,
    ConnectionTimeout,
    ReadTimeout,
    Timeout,
    TooManyRedirects,
    /// Something raised while the request was sent or its outcome handled.
    Unknown,
};

std::string NameOf(NetworkErrorKind kind);

/// The values of one header are sent joined by commas.
using RequestHeaders = Host::Dictionary<std::vector<Host::Text>>;
using ResponseHeaders = Host::Dictionary<std::string>;

using OnResponseCallback = std::function<void(const std::any& tag, std::int64_t httpStatusCode,
                                              const ResponseHeaders& responseHeaders, const std::string& body)>;
using OnNetworkErrorCallback =
    std::function<void(const std::any& tag, NetworkErrorKind error, const std::exception_ptr& exception)>;

class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    /// Starts the request in a later frame and returns true. It goes on even when the client is destroyed.
    ///
    /// One of the callbacks, any of which may be empty, then runs on the main thread with `tag`: success, failure for
    /// an HTTP error status, or network error. If that callback raises, a network error of kind `Unknown` follows.
    virtual bool Request(std::string url, const Method& method, std::any tag, RequestHeaders requestHeaders,
                         OnResponseCallback successCallback, OnResponseCallback failureCallback,
                         OnNetworkErrorCallback networkErrorCallback, Host::Text requestBody) = 0;
};

struct HttpClientFactory {
    static std::shared_ptr<IHttpClient> NewHttpClient();
};

} // namespace Korin::Games::Sdk::Net
