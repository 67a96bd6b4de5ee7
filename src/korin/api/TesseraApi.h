#pragma once

#include <korin/api/net/HttpClient.h>
#include <korin/api/usage_log/UsageLogKinds.h>
#include <korin/common/JsonUtility.h>

#include <utility>

namespace Korin::Games::Sdk::Tessera::Api {

using Net::Method;
using Sdk::Receipt::StoreWeb::Api::UsageLog::ErrorKind;
using Sdk::Receipt::StoreWeb::Api::UsageLog::EventKind;
using Util::JsonUtility;

/// A value as one segment of a path, so that it cannot lead to another resource. Absent counts as empty.
std::string PathSegment(const Host::Text& value);
/// A value as one value of a query. Absent counts as empty.
std::string QueryValue(const Host::Text& value);

/// Which of the session's credentials an endpoint sends.
struct Credentials {
    bool ValidOpenId = true;
    bool ValidAccessToken = true;
    bool ValidApiToken = true;
};

/// What is the same in every call of one endpoint.
struct Route {
    const Net::Method& Method;
    std::string_view Endpoint;
    EventKind Event = EventKind::UNKNOWN;
    ErrorKind Error = ErrorKind::UNKNOWN_ERROR;
    Credentials Sends = {};
};

/// All of `TesseraApi` that does not depend on the result type.
class TesseraApiBase {
public:
    /// Gets the raw body of an answer with an HTTP error status.
    using OnFalureCallback = Net::OnResponseCallback;
    using OnNetworkErrorCallback = Net::OnNetworkErrorCallback;

    static constexpr std::string_view HEADER_KEY_API_KEY = "X-DOZUROVOZA-API-KEY";
    static constexpr std::string_view HEADER_KEY_OPEN_ID = "X-DOZUROVOZA-OPEN-ID";
    static constexpr std::string_view HEADER_KEY_ACCESS_TOKEN = "X-DOZUROVOZA-ACCESS-TOKEN";

    virtual ~TesseraApiBase() = default;

protected:
    /// Copies the credentials and the sandbox flag: later changes of the session do not reach this object.
    explicit TesseraApiBase(const Route& route);

    virtual std::string GetEndpoint() const { return std::string(_route.Endpoint); }
    virtual const Method& GetMethod() const { return _route.Method; }
    /// Follows the endpoint as it is: pass values through `PathSegment` or `QueryValue`.
    virtual Host::Text GetAdditionalQuery() const { return std::nullopt; }
    virtual Host::Text GetRequestBody() const { return std::nullopt; }
    virtual Host::Text GetDomain() const { return GetAEDomain(); }
    virtual std::string GetScheme() const { return "https://"; }
    virtual EventKind GetEventKind() const { return _route.Event; }
    virtual ErrorKind GetErrorKind() const { return _route.Error; }
    virtual std::string GetErrorCode() const { return ""; }
    virtual Net::RequestHeaders BuildRequestHeaders() const;

    Host::Text GetAEDomain() const;
    /// Depends on the session's adult flag as it is now.
    Host::Text GetBSDomain() const;
    Host::Text GetIOSDomain() const;

    /// Sends the call, and reports it and its outcome to the usage log.
    void Send(Net::OnResponseCallback onSuccess, OnFalureCallback onFailure, OnNetworkErrorCallback onNetworkError,
              std::any tag) const;

private:
    std::string BuildUrl() const;
    void Refuse(OnFalureCallback onFailure, OnNetworkErrorCallback onNetworkError, std::any tag) const;

    Route _route;
    Host::Text _openId;
    Host::Text _accessToken;
    Host::Text _apiToken;
    bool _isSandbox;
    std::shared_ptr<Net::IHttpClient> _client = Net::HttpClientFactory::NewHttpClient();
};

/// A call to the payment service whose successful answer is a `T`. Main thread only.
///
///     GetPointBalance().Request(onSuccess, onFailure, onNetworkError);
template <class T>
class TesseraApi : public TesseraApiBase {
public:
    using Result = T;
    using OnSuccessCallback = std::function<void(const std::any& tag, std::int64_t statusCode,
                                                 const Net::ResponseHeaders& responseHeaders, T responseData)>;

    /// Sends the call once; this object is not needed after that. One of the callbacks runs in a later frame, with
    /// `tag`. An answer that cannot be parsed is a network error of kind `Unknown`, and one also follows a callback
    /// that raises. Only an error in building the request leaves this function, and then no callback runs. A request
    /// whose path has an empty id is never sent: `onFailure` gets status 0.
    void Request(OnSuccessCallback onSuccess, OnFalureCallback onFailure, OnNetworkErrorCallback onNetworkError,
                 std::any tag = {}) const {
        Send([parse = _parse, onSuccess = std::move(onSuccess)](
                 const std::any& sentTag, std::int64_t status, const Net::ResponseHeaders& headers,
                 const std::string& body) { onSuccess(sentTag, status, headers, parse(body)); },
             std::move(onFailure), std::move(onNetworkError), std::move(tag));
    }

    /// Raises when the body is not a successful answer of this endpoint.
    T ParseResponse(std::string_view responseBody) const { return _parse(responseBody); }

protected:
    /// A plain function rather than a virtual one, since the answer comes when the endpoint object may be gone.
    using Parser = T (*)(std::string_view responseBody);

    explicit TesseraApi(const Route& route, Parser parse = ParseJson) : TesseraApiBase(route), _parse(parse) {}

    static T ParseJson(std::string_view responseBody) { return JsonUtility::Deserialize<T>(responseBody); }

private:
    Parser _parse;
};

} // namespace Korin::Games::Sdk::Tessera::Api
