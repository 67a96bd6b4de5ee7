#pragma once

#include <korin/api/usage_log/UsageLogApi.h>
#include <korin/api/usage_log/UsageLogKinds.h>

namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog {

struct DozurOvozaLogUserId {
    /// A random id, made on first use and kept in the preferences. It names the installation, not the player.
    static std::string GetUserIdForLog();
};

/// Reports to the platform's usage log. Sending never waits and never raises; a record that does not arrive is lost.
/// Main thread only.
class UsageLogSender {
public:
    using SDKInfo = UsageLogRequestBase::SDKInfo;
    /// Values that replace those of the `SDKInfo` in one record, by their JSON keys.
    using AdditionalSdkInfo = Host::Dictionary<Host::Text>;

    static UsageLogSender& Instance();

    /// Only the first call counts. Records sent before it describe the installation with nulls.
    void Initialize(Host::Text userId, const Host::Text& version, bool isSandbox, const Host::Text& receiptSdkVersion);

    void UpdateUserId(Host::Text newUserId) { _sdkInfo->UserId = std::move(newUserId); }
    void UpdateVersion(const Host::Text& newVersion) { _sdkInfo->Version = _sdkInfo->ReceiptSdkVersion = newVersion; }
    void UpdateType(Host::Text newType) { _sdkInfo->Type = std::move(newType); }
    void UpdateGameEngineVersion(Host::Text newVersion) { _sdkInfo->GameEngineVersion = std::move(newVersion); }
    void UpdateAppId(Host::Text newAppId) { _sdkInfo->AppId = std::move(newAppId); }
    void UpdateConsumerKey(Host::Text newConsumerKey) { _sdkInfo->ConsumerKey = std::move(newConsumerKey); }
    void UpdateIsSandbox(bool newIsSandbox) { _sdkInfo->IsSandbox = newIsSandbox; }
    void UpdateEnvironment(Host::Text newEnvironment) { _sdkInfo->Environment = std::move(newEnvironment); }
    void UpdateUseStandaloneAuth(bool newUseStandaloneAuth) { _sdkInfo->UseStandaloneAuth = newUseStandaloneAuth; }
    void UpdateAuthType(Host::Text newAuthType) { _sdkInfo->AuthType = std::move(newAuthType); }
    void UpdateReceiptSdkType(Host::Text newType) { _sdkInfo->ReceiptSdkType = std::move(newType); }
    void UpdateReceiptSdkVersion(Host::Text newVersion) { _sdkInfo->ReceiptSdkVersion = std::move(newVersion); }

    void SendEvent(EventKind eventKind, EventName eventName, const AdditionalSdkInfo& additionalSdkInfo = {}) const;
    void SendEvent(EventKind eventKind, EventName eventName, Host::Text token,
                   const AdditionalSdkInfo& additionalSdkInfo = {}) const;
    void SendError(Host::Text errorKind, Host::Text errorCode, Host::Text httpStatus, Host::Text rawJson,
                   const AdditionalSdkInfo& additionalSdkInfo = {}) const;
    /// The record has no place for `errorKind`.
    void SendNetWorkError(Net::NetworkErrorKind errorKind, ErrorKind kind, const std::string& message,
                          const AdditionalSdkInfo& additionalSdkInfo = {}) const;

private:
    void UpdatePlayDevice() { _sdkInfo->PlayDevice = "android_app"; }

    std::shared_ptr<SDKInfo> _sdkInfo = std::make_shared<SDKInfo>();
    bool _isInitialized = false;
};

} // namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog
