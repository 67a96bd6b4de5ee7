#include <host/core/Crypto.h>
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Static.h>
#include <korin/api/usage_log/AbstractStoreWebApi.h>
#include <korin/common/KorinDeepLog.h>
#include <korin/common/WebLinks.h>

namespace Korin::Games::Sdk::Receipt::StoreWeb::Api {
namespace {

using KORIN::Games::Tessera::LinkType;
using KORIN::Games::Tessera::WebLinksCaller;

struct State {
    Host::Text AppKey = WebLinksCaller::GetLinksValue(LinkType::STORE_WEB_API_APP_KEY);
    /// Made from the key at the first signature, since each request signs with it.
    std::optional<Host::HmacSha256> Signer;
};

} // namespace

void StoreWebResponse::SetAnswer(std::int64_t status, const Net::ResponseHeaders& headers) {
    _httpStatus = static_cast<std::int32_t>(status);
    _responseHeaders = headers;
}

StoreWebApiBase::StoreWebApiBase(Host::Text openId, Host::Text accessToken)
    : _openId(std::move(openId)), _accessToken(std::move(accessToken)) {}

Host::Text StoreWebApiBase::ApiDomain() {
    return WebLinksCaller::GetLinksValue(LinkType::DOMAIN_STORE_WEB_API);
}

const Host::Text& StoreWebApiBase::AppKey() {
    return Host::Static<State>().AppKey;
}

std::string StoreWebApiBase::GetUrl() const {
    // Without a domain, a path that lacks its leading slash would be taken for the host.
    const auto domain = ApiDomain();
    return Host::IsAbsentOrEmpty(domain) ? std::string(Scheme)
                                         : Host::Format("{0}{1}{2}", Scheme, domain, ApiEndPoint());
}

Host::Text StoreWebApiBase::GetAuthorizationHeader() const {
    if (Host::IsAbsentOrEmpty(_accessToken)) {
        return std::nullopt;
    }
    return Host::Format(HeaderValueAuthorizationFormat, _accessToken);
}

Host::Text StoreWebApiBase::GetHash(std::string_view body) {
    try {
        auto& signer = Host::Static<State>().Signer;
        if (!signer) {
            const auto& key = AppKey();
            if (!key) {
                throw Host::InvalidOperationError("The link table has no signing key.");
            }
            signer.emplace(*key);
        }
        return signer->Hex(body);
    } catch (const std::exception& error) {
        Host::Log::Error(Host::Format("StoreWebApi.GetHash:exception | {0}", error.what()));
        return std::nullopt;
    }
}

Net::RequestHeaders StoreWebApiBase::BuildRequestHeaders(const Host::Text& body) const {
    auto headers = GetRequestHeaders();
    if (!Host::IsAbsentOrEmpty(_openId)) {
        headers.Set(HeaderKeyOpenID, {_openId});
    }
    if (const auto authorization = GetAuthorizationHeader()) {
        headers.Set(HeaderKeyAuthorization, {authorization});
    }
    if (body && GetHttpMethod().ExistsRequestBody) {
        headers.Set(HeaderKeyAppID, {std::string(AppID)});
        headers.Set(HeaderKeyAuthCode, {GetHash(*body)});
        headers.Set("Content-Type", {"application/json"});
    }
    return headers;
}

Host::Task<> StoreWebApiBase::Execute(std::any tag, const std::shared_ptr<Response>& response) const {
    auto url = GetUrl();
    auto requestBody = GetRequestBody();
    auto requestHeaders = BuildRequestHeaders(requestBody);

    const Host::TaskCompletion<> completion;
    _httpClient->Request(
        std::move(url), GetHttpMethod(), std::move(tag), std::move(requestHeaders),
        [response, completion](const std::any&, std::int64_t status, const auto& headers, const std::string& body) {
            response->SetAnswer(status, headers);
            ParseAndComplete(response, body, completion);
        },
        [response, completion](const std::any&, std::int64_t status, const auto& headers, const std::string& body) {
            response->SetAnswer(status, headers);
            response->SetApiError(body);
            completion.SetResult();
        },
        [response, completion](const std::any&, Net::NetworkErrorKind, const std::exception_ptr& error) {
            response->SetNetworkError(error);
            completion.SetResult();
        },
        std::move(requestBody));
    return completion.GetTask();
}

Host::Task<> StoreWebApiBase::ParseAndComplete(std::shared_ptr<Response> response, std::string body,
                                               Host::TaskCompletion<> completion) {
    try {
        const auto parsing = response->Parse(body);
        co_await parsing;
    } catch (...) {
        response->SetException(std::current_exception());
        Host::Log::Error(Host::Format("StoreWebApi.ExecuteAsync:parseError | {0}, body={1}",
                                      Host::MessageOf(response->Error()),
                                      Util::KorinDeepLog::TruncateForLog(body, MaxLoggedBodyLength)));
    }
    completion.SetResult();
}

} // namespace Korin::Games::Sdk::Receipt::StoreWeb::Api
