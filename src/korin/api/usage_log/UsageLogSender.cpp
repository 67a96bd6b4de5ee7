#include <host/core/Application.h>
#include <host/core/Crypto.h>
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Preferences.h>
#include <host/core/Static.h>
#include <host/json/Json.h>
#include <korin/api/usage_log/UsageLogSender.h>
#include <korin/common/KorinDeepLog.h>

namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog {
namespace {

using SDKInfo = UsageLogSender::SDKInfo;

void Override(Host::Text& member, const Host::Text& value) {
    member = value;
}

void Override(bool& member, const Host::Text& value) {
    const auto word = Host::ToLowerAscii(Host::OrEmpty(value));
    if (word == "true" || word == "false") {
        member = word == "true";
    }
}

void OverrideMember(SDKInfo& info, std::string_view key, const Host::Text& value) {
    std::apply(
        [&](const auto&... member) { ((member.Key == key ? Override(info.*member.Field, value) : void()), ...); },
        SDKInfo::Contract());
    if (key == "ver") {
        info.ReceiptSdkVersion = value;
    }
}

std::shared_ptr<SDKInfo> ApplyAdditionalSdkInfo(const std::shared_ptr<SDKInfo>& baseSdkInfo,
                                                const UsageLogSender::AdditionalSdkInfo& additionalInfo) {
    if (additionalInfo.empty()) {
        return baseSdkInfo;
    }
    auto info = std::make_shared<SDKInfo>(*baseSdkInfo);
    for (const auto& [key, value] : additionalInfo) {
        OverrideMember(*info, key, value);
    }
    return info;
}

void LogResponse(const UsageLogResponse& response) {
    const auto log = [](std::string_view branch, const auto& text) {
        Host::Log::Error(Host::Format("UsageLogSender.LogResponse:{0} | {1}", branch, text));
    };
    if (!Host::IsAbsentOrEmpty(response.ApiErrorBody())) {
        log("apiError", Util::KorinDeepLog::TruncateForLog(response.ApiErrorBody(), MaxLoggedBodyLength));
    }
    if (response.Error()) {
        log("parseError", Host::MessageOf(response.Error()));
    }
    if (response.NetworkError()) {
        log("networkError", Host::MessageOf(response.NetworkError()));
    }
}

Host::Task<> Send(std::shared_ptr<const UsageLogRequestBase> requestModel) {
    if (!requestModel) {
        Host::Log::Warning("UsageLogSender.Send | request model is null");
        co_return;
    }
    try {
        const auto call = UsageLogApi(std::move(requestModel), std::nullopt, std::nullopt).ExecuteAsync();
        LogResponse(co_await call);
    } catch (...) {
        const auto error = std::current_exception();
        Host::Log::Error(
            Host::Format("UsageLogSender.Send:exception | {0}\n{1}", Host::MessageOf(error), Host::Describe(error)));
    }
}

} // namespace

std::string DozurOvozaLogUserId::GetUserIdForLog() {
    constexpr std::string_view key = "UUID";
    auto id = Host::OrEmpty(Host::Preferences::Get(key));
    if (id.empty()) {
        id = Host::NewGuid();
        Host::Preferences::Set(key, id);
        Host::Preferences::Save();
    }
    return id;
}

UsageLogSender& UsageLogSender::Instance() {
    return Host::Static<UsageLogSender>();
}

void UsageLogSender::Initialize(Host::Text userId, const Host::Text& version, bool isSandbox,
                                const Host::Text& receiptSdkVersion) {
    if (_isInitialized) {
        Host::Log::Warning("UsageLogSender.Initialize | already initialized");
        return;
    }
    const std::string engineName(Host::EngineName);
    UpdateUserId(std::move(userId));
    UpdateVersion(version);
    UpdateType(engineName);
    UpdateIsSandbox(isSandbox);
    UpdatePlayDevice();
    UpdateAuthType(engineName);
    UpdateReceiptSdkType(engineName);
    UpdateReceiptSdkVersion(receiptSdkVersion ? receiptSdkVersion : version);
    UpdateGameEngineVersion(std::string(Host::EngineVersion));
    _isInitialized = true;
}

void UsageLogSender::SendEvent(EventKind eventKind, EventName eventName,
                               const AdditionalSdkInfo& additionalSdkInfo) const {
    SendEvent(eventKind, eventName, std::nullopt, additionalSdkInfo);
}

void UsageLogSender::SendEvent(EventKind eventKind, EventName eventName, Host::Text token,
                               const AdditionalSdkInfo& additionalSdkInfo) const {
    auto record = std::make_shared<EventLogRequestModel>();
    record->SdkInfo = ApplyAdditionalSdkInfo(_sdkInfo, additionalSdkInfo);
    record->Event = {NameOf(eventKind), EventNameExtensions::GetString(eventName), std::move(token)};
    Send(std::move(record));
}

void UsageLogSender::SendError(Host::Text errorKind, Host::Text errorCode, Host::Text httpStatus, Host::Text rawJson,
                               const AdditionalSdkInfo& additionalSdkInfo) const {
    auto record = std::make_shared<ErrorLogRequestModel>();
    record->SdkInfo = ApplyAdditionalSdkInfo(_sdkInfo, additionalSdkInfo);
    record->Error = {std::move(errorKind), std::move(errorCode), std::move(httpStatus), std::move(rawJson)};
    Send(std::move(record));
}

void UsageLogSender::SendNetWorkError(Net::NetworkErrorKind /*errorKind*/, ErrorKind kind, const std::string& message,
                                      const AdditionalSdkInfo& additionalSdkInfo) const {
    SendError(NameOf(kind), std::nullopt, std::nullopt, "{\"message\": " + Host::Json::WriteGeneral(message) + "}",
              additionalSdkInfo);
}

} // namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog
