#pragma once

#include <korin/store/ios/DozurOvozaSdkSwiftBridge.h>

namespace Korin::Games::Sdk::Store::Ios {

/// The store's operations on iOS. This build has no iOS library, so each one reports that it is unsupported.
class DozurOvozaStoreSdkBridge : public DozurOvozaSdkSwiftBridge {
public:
    static constexpr const char* MonthlyServiceCallbackMethodName = ReceiveObject::MonthlyServiceMethodName;

    using MarketingEventIdsJsonHelper = MarketingEventIds;
    using TextCallback = void (*)(const char*);
    using FlagCallback = void (*)(bool);

    static void Initialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& baseSettings,
                           const ReceiveObject::InitializeCallback& callback);
    static void GetReceiptAuthData(const Host::Action<const ReceiptAuthDataResult&>& callback);
    static Host::Text GetGamesId();
    static void OpenMenu(Menu kind, const Host::Action<const SdkResult&>& callback,
                         const Host::Text& iosPointChargeMarloPayload);
    static void SendSpendEvent(double amount, const Host::Action<const SendSpendEventResult&>& callback);
    /// Gives false, and does not call `onCompleted`.
    static bool LogoutForStandaloneAuth(const Host::Action<bool>& onCompleted);
    /// Raises for iOS settings, since it reaches the native library.
    static bool FastLogoutForStandaloneAuth(const std::shared_ptr<DozurOvozaSdkSettingsBase>& baseSettings);
    static void OpenMonthlyService(const Host::Text& url);
    static void OpenMarloMothershipTokenDeeplink(const Host::Text& payload, const Host::Action<bool>& callback);

    // The native library's entry points. Each raises `Host::NotSupportedError`.
    static void DozurOvozaSdk_Initialize(
        const Host::Text& clientId, const Host::Text& clientSecret, const Host::Text& secretKey,
        const Host::Text& redirectUri, const Host::Text& appId, const Host::Text& consumerKey,
        const Host::Text& consumerSecret, const Host::Text& domain, const Host::Text& developmentMode,
        const Host::Text& environment, std::int32_t mainPresentStyle, std::int32_t customPresentStyle,
        bool isProfileRegisterSkip, bool isMaintenanceSkip, const Host::Text& oauthSignaturePublicKey,
        const Host::Text& eventIdsJsonString, const Host::Text& sdkVersion, const Host::Text& gameEngineVersion);
    static void DozurOvozaSdk_PerformLogin(const Host::Text& objectName, const Host::Text& methodName);
    static void DozurOvozaSdk_PerformLogout(FlagCallback callback);
    static void DozurOvozaSdk_GetReceiptAuthData(TextCallback callback);
    static const char* DozurOvozaSdk_GetGamesId();
    static void DozurOvozaSdk_OpenMenuItem(const Host::Text& menuKind, TextCallback callback);
    static void DozurOvozaSdk_SendSpendEvent(double amount);
    static void DozurOvozaSdk_OpenMonthlyService(const Host::Text& objectName, const Host::Text& methodName,
                                                 const Host::Text& url);
    static void DozurOvozaSdk_MarloHandleOpenURL(const Host::Text& marloToken, const Host::Text& returnUrl);
    static void DozurOvozaSdk_OpenMarloMothershipTokenDeeplink(const Host::Text& payload, FlagCallback callback);

private:
    struct State {
        /// Nothing sets it in this build.
        bool _isSandbox = false;
        // The receivers' entries as the native library is handed them, each taken on first use. In this build only the
        // menu's is ever taken, and nothing calls the menu.
        TextCallback _getReceiptAuthDataCallbackPtr = nullptr;
        TextCallback _openMenuCallbackPtr = nullptr;
        FlagCallback _openMarloMothershipCallbackPtr = nullptr;
        FlagCallback _logoutCallbackPtr = nullptr;
    };

    static void SdkInitialize(const DozurOvozaSdkIosSettings& settings);
    static void OpenNativeMenuItem(Menu kind, Host::Action<const SdkResult&> callback);
};

} // namespace Korin::Games::Sdk::Store::Ios
