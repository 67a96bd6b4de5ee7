#include <host/core/Log.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/store/ios/DozurOvozaStoreSdkBridge.h>
#include <korin/store/ios/Receivers.h>

namespace Korin::Games::Sdk::Store::Ios {
namespace {

[[noreturn]] void RaiseUnsupported() {
    throw Host::NotSupportedError(DozurOvozaSdkNativeBridge::UnsupportedMessage);
}

template <class Result>
void AnswerUnsupported(const Host::Action<const Result&>& callback) {
    Result result;
    result.Error = DozurOvozaSdkNativeBridge::GetUnsupportedError();
    Host::CallIfSet(callback, result);
}

/// Null, and logged, for settings of another platform.
const DozurOvozaSdkIosSettings* IosSettingsOf(const std::shared_ptr<DozurOvozaSdkSettingsBase>& baseSettings) {
    const auto* settings = dynamic_cast<const DozurOvozaSdkIosSettings*>(baseSettings.get());
    if (!settings) {
        Host::Log::Error("DozurOvozaStoreSdkBridge(iOS).Initialize | settings is not set");
    }
    return settings;
}

} // namespace

void DozurOvozaStoreSdkBridge::Initialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& baseSettings,
                                          const ReceiveObject::InitializeCallback& callback) {
    if (!IosSettingsOf(baseSettings)) {
        return;
    }
    if (!callback) {
        Host::Log::Error("DozurOvozaStoreSdkBridge(iOS).Initialize | initialization callback is not set");
    }
    AnswerUnsupported(callback);
}

void DozurOvozaStoreSdkBridge::GetReceiptAuthData(const Host::Action<const ReceiptAuthDataResult&>& callback) {
    AnswerUnsupported(callback);
}

Host::Text DozurOvozaStoreSdkBridge::GetGamesId() {
    return std::nullopt;
}

void DozurOvozaStoreSdkBridge::OpenMenu(Menu, const Host::Action<const SdkResult&>& callback, const Host::Text&) {
    AnswerUnsupported(callback);
}

void DozurOvozaStoreSdkBridge::SendSpendEvent(double, const Host::Action<const SendSpendEventResult&>& callback) {
    AnswerUnsupported(callback);
}

bool DozurOvozaStoreSdkBridge::LogoutForStandaloneAuth(const Host::Action<bool>&) {
    return false;
}

bool DozurOvozaStoreSdkBridge::FastLogoutForStandaloneAuth(
    const std::shared_ptr<DozurOvozaSdkSettingsBase>& baseSettings) {
    if (const auto* settings = IosSettingsOf(baseSettings)) {
        SdkInitialize(*settings);
    }
    return false;
}

void DozurOvozaStoreSdkBridge::OpenMonthlyService(const Host::Text&) {
    Host::Log::Error("DozurOvozaStoreSdkBridge.OpenMonthlyService | only supported on iOS");
}

void DozurOvozaStoreSdkBridge::OpenMarloMothershipTokenDeeplink(const Host::Text&, const Host::Action<bool>& callback) {
    if (!callback) {
        Host::Log::Error("DozurOvozaStoreSdkBridge.OpenMarloMothershipTokenDeeplink | callback is null");
    }
    Host::CallIfSet(callback, false);
}

void DozurOvozaStoreSdkBridge::SdkInitialize(const DozurOvozaSdkIosSettings& settings) {
    const auto& authParams = settings.IosAuthParams();
    if (!authParams) {
        throw Host::InvalidOperationError("The iOS settings have no auth params.");
    }
    const auto& auth = *authParams;
    // Settings read from JSON may hold no event ids at all, and then none are sent.
    const auto& marketingEventIds = settings.MarketingEventIds();
    const auto eventIds = marketingEventIds
                              ? Host::Text(Host::Json::WriteFields<MarketingEventIdsJsonHelper>(*marketingEventIds))
                              : std::nullopt;
    DozurOvozaSdk_Initialize(
        auth.ClientId, auth.ClientSecret, auth.SecretKey, auth.RedirectUri, settings.AppId(), settings.ConsumerKey(),
        settings.ConsumerSecret(), settings.DomainTypeString(), settings.DevelopmentModeString(),
        settings.Environment(), static_cast<std::int32_t>(settings.MainPresentationStyle()),
        static_cast<std::int32_t>(settings.CustomPresentationStyle()), settings.IsProfileRegisterSkipEnable(),
        /*isMaintenanceSkip=*/false, settings.OauthSignaturePublicKey(), eventIds, DozurOvozaSdkUtil::Version(),
        Host::Application::Facts().ApplicationVersion);
}

void DozurOvozaStoreSdkBridge::OpenNativeMenuItem(Menu kind, Host::Action<const SdkResult&> callback) {
    OpenMenuReceive::OnOpenMenuCompleted() = std::move(callback);
    auto& pointer = Host::Static<State>()._openMenuCallbackPtr;
    if (!pointer) {
        pointer = OpenMenuReceive::NativeDelegate;
    }
    DozurOvozaSdk_OpenMenuItem(std::string(MenuExtension::GetName(kind)), pointer);
}

void DozurOvozaStoreSdkBridge::DozurOvozaSdk_Initialize(const Host::Text&, const Host::Text&, const Host::Text&,
                                                        const Host::Text&, const Host::Text&, const Host::Text&,
                                                        const Host::Text&, const Host::Text&, const Host::Text&,
                                                        const Host::Text&, std::int32_t, std::int32_t, bool, bool,
                                                        const Host::Text&, const Host::Text&, const Host::Text&,
                                                        const Host::Text&) {
    RaiseUnsupported();
}

void DozurOvozaStoreSdkBridge::DozurOvozaSdk_PerformLogin(const Host::Text&, const Host::Text&) {
    RaiseUnsupported();
}

void DozurOvozaStoreSdkBridge::DozurOvozaSdk_PerformLogout(FlagCallback) {
    RaiseUnsupported();
}

void DozurOvozaStoreSdkBridge::DozurOvozaSdk_GetReceiptAuthData(TextCallback) {
    RaiseUnsupported();
}

const char* DozurOvozaStoreSdkBridge::DozurOvozaSdk_GetGamesId() {
    RaiseUnsupported();
}

void DozurOvozaStoreSdkBridge::DozurOvozaSdk_OpenMenuItem(const Host::Text&, TextCallback) {
    RaiseUnsupported();
}

void DozurOvozaStoreSdkBridge::DozurOvozaSdk_SendSpendEvent(double) {
    RaiseUnsupported();
}

void DozurOvozaStoreSdkBridge::DozurOvozaSdk_OpenMonthlyService(const Host::Text&, const Host::Text&,
                                                                const Host::Text&) {
    RaiseUnsupported();
}

void DozurOvozaStoreSdkBridge::DozurOvozaSdk_MarloHandleOpenURL(const Host::Text&, const Host::Text&) {
    RaiseUnsupported();
}

void DozurOvozaStoreSdkBridge::DozurOvozaSdk_OpenMarloMothershipTokenDeeplink(const Host::Text&, FlagCallback) {
    RaiseUnsupported();
}

} // namespace Korin::Games::Sdk::Store::Ios
