#include <host/core/Format.h>
#include <host/core/MainThread.h>
#include <host/core/Uri.h>
#include <korin/api/TesseraApi.h>
#include <korin/api/usage_log/UsageLogSender.h>
#include <korin/common/Deployment.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/common/WebLinks.h>

namespace Korin::Games::Sdk::Tessera::Api {
namespace {

using KORIN::Games::Tessera::Deployment;
using KORIN::Games::Tessera::LinkType;
using KORIN::Games::Tessera::WebLinksCaller;
using Sdk::Receipt::StoreWeb::Api::UsageLog::EventName;
using Sdk::Receipt::StoreWeb::Api::UsageLog::UsageLogSender;

Net::OnResponseCallback ReportingSuccess(EventKind kind, Net::OnResponseCallback next) {
    // The store reports this one itself, once it has the application id to put in the record.
    if (kind == EventKind::INITIALIZE_SDK) {
        return next;
    }
    return [kind, next = std::move(next)](const auto&... answer) {
        UsageLogSender::Instance().SendEvent(kind, EventName::SUCCESS);
        next(answer...);
    };
}

Net::OnResponseCallback ReportingFailure(ErrorKind kind, std::string code, Net::OnResponseCallback next) {
    return [kind, code = std::move(code), next = std::move(next)](
               const std::any& tag, std::int64_t status, const Net::ResponseHeaders& headers, const std::string& body) {
        UsageLogSender::Instance().SendError(NameOf(kind), code, std::to_string(status), body);
        next(tag, status, headers, body);
    };
}

Net::OnNetworkErrorCallback ReportingNetworkError(ErrorKind kind, Net::OnNetworkErrorCallback next) {
    return [kind, next = std::move(next)](const std::any& tag, Net::NetworkErrorKind error,
                                          const std::exception_ptr& exception) {
        UsageLogSender::Instance().SendNetWorkError(error, kind, Host::MessageOf(exception));
        next(tag, error, exception);
    };
}

/// Whether the path has a segment with nothing in it, as when an id is empty: "/v1/orders/" names the collection.
bool HasEmptySegment(std::string_view endpoint) {
    const auto path = endpoint.substr(0, endpoint.find('?'));
    return path.ends_with('/') || path.find("//") != std::string_view::npos;
}

} // namespace

std::string PathSegment(const Host::Text& value) {
    // Web stacks resolve "%2E%2E" just as they do "..", so these two have no safe spelling. Escaped twice they stay
    // in their segment, and name nothing that the service knows.
    if (value == "." || value == "..") {
        return Host::ReplaceAll(*value, ".", "%252E");
    }
    return Host::PercentEncode(Host::OrEmpty(value), "/?#;");
}

std::string QueryValue(const Host::Text& value) {
    // Some servers split a query at ";" as they do at "&".
    return Host::PercentEncode(Host::OrEmpty(value), "/?#&+;");
}

TesseraApiBase::TesseraApiBase(const Route& route)
    : _route(route),
      _openId(route.Sends.ValidOpenId ? DozurOvozaSdkUtil::OpenId() : std::nullopt),
      _accessToken(route.Sends.ValidAccessToken ? DozurOvozaSdkUtil::AccessToken() : std::nullopt),
      _apiToken(route.Sends.ValidApiToken ? DozurOvozaSdkUtil::ApiToken() : std::nullopt),
      _isSandbox(DozurOvozaSdkUtil::IsSandbox()) {}

Host::Text TesseraApiBase::GetAEDomain() const {
    return WebLinksCaller::GetLinksValue(TwinIf(_isSandbox, LinkType::DOMAIN_AE));
}

Host::Text TesseraApiBase::GetBSDomain() const {
    const auto stem = WebLinksCaller::GetLinksValue(TwinIf(_isSandbox, LinkType::DOMAIN_BS));
    const auto deployment = Deployment::Current();
    const auto& suffix = DozurOvozaSdkUtil::IsAdult() ? deployment.AdultDomainSuffix : deployment.GeneralDomainSuffix;
    if (Host::IsAbsentOrEmpty(stem) || suffix.empty()) {
        return std::nullopt; // Half a name would send the credentials to somebody else's host.
    }
    return *stem + suffix;
}

Host::Text TesseraApiBase::GetIOSDomain() const {
    return WebLinksCaller::GetLinksValue(TwinIf(_isSandbox, LinkType::DOMAIN_TESSERA_IOS));
}

std::string TesseraApiBase::BuildUrl() const {
    return Host::Format("{0}{1}{2}{3}", GetScheme(), GetDomain(), GetEndpoint(), GetAdditionalQuery());
}

Net::RequestHeaders TesseraApiBase::BuildRequestHeaders() const {
    Net::RequestHeaders headers;
    const auto addCredential = [&](std::string_view key, const Host::Text& value) {
        if (!Host::IsAbsentOrEmpty(value)) {
            headers.Set(key, {value});
        }
    };
    addCredential(HEADER_KEY_API_KEY, _apiToken);
    addCredential(HEADER_KEY_OPEN_ID, _openId);
    addCredential(HEADER_KEY_ACCESS_TOKEN, _accessToken);
    if (&GetMethod() != &Method::GET) {
        headers.Set("Content-Type", {"application/json"});
    }
    return headers;
}

/// Refused as the service would refuse it, so that nobody retries it, and in a later frame like any answer. No status
/// came, so the usage log's record has none; the caller is given 0. A failure handler that raises is followed by a
/// network error, as after an answer.
void TesseraApiBase::Refuse(OnFalureCallback onFailure, OnNetworkErrorCallback onNetworkError, std::any tag) const {
    Host::MainThread::Current().Post([kind = GetErrorKind(), code = GetErrorCode(), onFailure = std::move(onFailure),
                                      onNetworkError = ReportingNetworkError(GetErrorKind(), std::move(onNetworkError)),
                                      tag = std::move(tag)] {
        const std::string body = R"({"message": "An id in the path of the request is empty."})";
        UsageLogSender::Instance().SendError(NameOf(kind), code, std::nullopt, body);
        try {
            Host::CallIfSet(onFailure, tag, std::int64_t{0}, Net::ResponseHeaders(), body);
        } catch (...) {
            Host::CallIfSet(onNetworkError, tag, Net::NetworkErrorKind::Unknown, std::current_exception());
        }
    });
}

void TesseraApiBase::Send(Net::OnResponseCallback onSuccess, OnFalureCallback onFailure,
                          OnNetworkErrorCallback onNetworkError, std::any tag) const {
    UsageLogSender::Instance().SendEvent(GetEventKind(), EventName::EXECUTE);
    if (HasEmptySegment(GetEndpoint() + Host::OrEmpty(GetAdditionalQuery()))) {
        Refuse(std::move(onFailure), std::move(onNetworkError), std::move(tag));
        return;
    }

    auto url = BuildUrl();
    const auto& method = GetMethod();
    auto headers = BuildRequestHeaders();
    auto body = GetRequestBody();
    _client->Request(std::move(url), method, std::move(tag), std::move(headers),
                     ReportingSuccess(GetEventKind(), std::move(onSuccess)),
                     ReportingFailure(GetErrorKind(), GetErrorCode(), std::move(onFailure)),
                     ReportingNetworkError(GetErrorKind(), std::move(onNetworkError)), std::move(body));
}

} // namespace Korin::Games::Sdk::Tessera::Api
