#pragma once

#include <host/core/Task.h>
#include <korin/api/net/HttpClient.h>

namespace Korin::Games::Sdk::Receipt::StoreWeb::Api {

/// How much of a body a log line shows.
inline constexpr int MaxLoggedBodyLength = 4096;

/// How a call to the store web API ended. After a connection failure every member is empty.
class StoreWebResponse {
public:
    virtual ~StoreWebResponse() = default;

    /// Reads the body of a successful answer. The response lives until the task has completed.
    virtual Host::Task<> Parse(std::string body) = 0;

    std::int32_t HttpStatus() const { return _httpStatus; }
    const std::optional<Net::ResponseHeaders>& ResponseHeaders() const { return _responseHeaders; }
    /// What `Parse` raised.
    const std::exception_ptr& Error() const { return _error; }
    const std::exception_ptr& NetworkError() const { return _networkError; }
    /// The body of an answer with an HTTP error status.
    const Host::Text& ApiErrorBody() const { return _apiErrorBody; }

private:
    friend class StoreWebApiBase;

    void SetAnswer(std::int64_t status, const Net::ResponseHeaders& headers);
    void SetException(const std::exception_ptr& error) { _error = error; }
    void SetNetworkError(const std::exception_ptr& error) { _networkError = error; }
    void SetApiError(const std::string& body) { _apiErrorBody = body; }

    std::int32_t _httpStatus = 0;
    std::optional<Net::ResponseHeaders> _responseHeaders;
    std::exception_ptr _error;
    std::exception_ptr _networkError;
    Host::Text _apiErrorBody;
};

/// All of `AbstractStoreWebApi` that does not depend on the response type.
class StoreWebApiBase {
public:
    using Response = StoreWebResponse;

    static constexpr std::string_view HeaderKeyAppID = "STORE-API-AUTH-ID";
    static constexpr std::string_view HeaderKeyAuthCode = "STORE-API-AUTH-KEY";
    static constexpr std::string_view HeaderKeyAuthorization = "Authorization";
    static constexpr std::string_view HeaderKeyOpenID = "open-id";
    static constexpr std::string_view HeaderValueAuthorizationFormat = "Bearer {0}";
    static constexpr std::string_view AppID = "android_storesdk";
    static constexpr std::string_view Scheme = "https://";

    virtual ~StoreWebApiBase() = default;

    static Host::Text ApiDomain();
    Host::Text GetAuthorizationHeader() const;

protected:
    StoreWebApiBase(Host::Text openId, Host::Text accessToken);

    virtual Host::Text ApiEndPoint() const = 0;
    virtual std::string GetUrl() const;
    virtual const Net::Method& GetHttpMethod() const = 0;
    virtual Net::RequestHeaders GetRequestHeaders() const = 0;
    virtual Host::Text GetRequestBody() const { return std::nullopt; }

    /// It is handed the body, so that what is signed is exactly what is sent.
    Net::RequestHeaders BuildRequestHeaders(const Host::Text& body) const;

    /// Sends the call, and completes once `response` holds the outcome.
    Host::Task<> Execute(std::any tag, const std::shared_ptr<Response>& response) const;

private:
    /// The signing key: a secret, never to be logged or sent.
    static const Host::Text& AppKey();
    static Host::Text GetHash(std::string_view body);
    static Host::Task<> ParseAndComplete(std::shared_ptr<Response> response, std::string body,
                                         Host::TaskCompletion<> completion);

    Host::Text _openId;
    Host::Text _accessToken;
    std::shared_ptr<Net::IHttpClient> _httpClient = Net::HttpClientFactory::NewHttpClient();
};

/// A signed call to the store web API. Main thread only.
template <std::derived_from<StoreWebResponse> T>
class AbstractStoreWebApi : public StoreWebApiBase {
public:
    /// HTTP, transport and parse errors are members of the response: the task fails only when the request cannot be
    /// built. This object is not needed once the call has returned.
    Host::Task<T> ExecuteAsync(std::any tag = {}) const {
        const auto response = std::make_shared<T>();
        const auto call = Execute(std::move(tag), response);
        co_await call;
        co_return std::move(*response);
    }

    virtual Host::Task<T> ParseResponse(std::string responseBody) const = 0;

protected:
    using StoreWebApiBase::StoreWebApiBase;
};

} // namespace Korin::Games::Sdk::Receipt::StoreWeb::Api
