#pragma once

#include <host/json/Contract.h>
#include <korin/api/usage_log/AbstractStoreWebApi.h>

namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog {

using Host::Json::Inherits;
using Host::Json::Member;

struct UsageLogRequestBase {
    /// The installation and the client library that a record comes from.
    struct SDKInfo {
        Host::Text UserId;
        Host::Text Version;
        Host::Text Type;
        Host::Text GameEngineVersion;
        Host::Text AppId;
        Host::Text ConsumerKey;
        bool IsSandbox = false;
        Host::Text Environment;
        bool UseStandaloneAuth = false;
        Host::Text AuthType;
        Host::Text PlayDevice;
        Host::Text ReceiptSdkType;
        Host::Text ReceiptSdkVersion;

        static constexpr auto Contract() {
            return std::tuple{Member{"user_uuid", &SDKInfo::UserId},
                              Member{"ver", &SDKInfo::Version},
                              Member{"type", &SDKInfo::Type},
                              Member{"gameEngineVersion", &SDKInfo::GameEngineVersion},
                              Member{"app_id", &SDKInfo::AppId},
                              Member{"consumer_key", &SDKInfo::ConsumerKey},
                              Member{"is_sandbox", &SDKInfo::IsSandbox},
                              Member{"environment", &SDKInfo::Environment},
                              Member{"use_standalone_auth", &SDKInfo::UseStandaloneAuth},
                              Member{"auth_type", &SDKInfo::AuthType},
                              Member{"play_device", &SDKInfo::PlayDevice},
                              Member{"receipt_sdk_type", &SDKInfo::ReceiptSdkType},
                              Member{"receipt_sdk_ver", &SDKInfo::ReceiptSdkVersion}};
        }
    };

    virtual ~UsageLogRequestBase() = default;
    virtual std::string ToJson() const = 0;

    std::shared_ptr<SDKInfo> SdkInfo;

    static constexpr auto Contract() { return std::tuple{Member{"sdk_info", &UsageLogRequestBase::SdkInfo}}; }
};

struct EventLogRequestModel final : UsageLogRequestBase {
    struct EventInfo {
        Host::Text Kind;
        Host::Text Name;
        Host::Text Token;

        static constexpr auto Contract() {
            return std::tuple{Member{"kind", &EventInfo::Kind}, Member{"name", &EventInfo::Name},
                              Member{"token", &EventInfo::Token}};
        }
    };

    std::string ToJson() const override;

    EventInfo Event;

    static constexpr auto Contract() {
        return std::tuple{Inherits<UsageLogRequestBase>{}, Member{"event", &EventLogRequestModel::Event}};
    }
};

struct ErrorLogRequestModel final : UsageLogRequestBase {
    struct ErrorInfo {
        Host::Text Kind;
        Host::Text ErrorNumber;
        Host::Text HttpStatus;
        Host::Text RawJson;

        static constexpr auto Contract() {
            return std::tuple{Member{"kind", &ErrorInfo::Kind}, Member{"error_number", &ErrorInfo::ErrorNumber},
                              Member{"http_status", &ErrorInfo::HttpStatus}, Member{"raw_json", &ErrorInfo::RawJson}};
        }
    };

    std::string ToJson() const override;

    ErrorInfo Error;

    static constexpr auto Contract() {
        return std::tuple{Inherits<UsageLogRequestBase>{}, Member{"error", &ErrorLogRequestModel::Error}};
    }
};

/// The body of a successful answer says nothing that the client needs.
struct UsageLogResponse final : StoreWebResponse {
    Host::Task<> Parse(std::string body) override;
};

/// Uploads one record.
class UsageLogApi final : public AbstractStoreWebApi<UsageLogResponse> {
public:
    using UsageLogResponse = UsageLog::UsageLogResponse;

    UsageLogApi(std::shared_ptr<const UsageLogRequestBase> requestModel, Host::Text openId, Host::Text accessToken);

    Host::Task<UsageLogResponse> ParseResponse(std::string responseBody) const override;

private:
    Host::Text ApiEndPoint() const override;
    const Net::Method& GetHttpMethod() const override { return Net::Method::POST; }
    Net::RequestHeaders GetRequestHeaders() const override { return {}; }
    Host::Text GetRequestBody() const override { return _requestModel ? _requestModel->ToJson() : ""; }

    std::shared_ptr<const UsageLogRequestBase> _requestModel;
};

} // namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog
