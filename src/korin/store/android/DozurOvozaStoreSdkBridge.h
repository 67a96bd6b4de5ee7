#pragma once

#include <korin/store/android/DozurOvozaSdkJavaBridge.h>

namespace Korin::Games::Sdk::Store::Android {

/// Turns each store operation into one command. `Initialize` and `OpenMenu` send theirs in the next frame and report
/// a failed call through the callback. The others answer within the call, or raise.
class DozurOvozaStoreSdkBridge : public DozurOvozaSdkJavaBridge {
public:
    /// Settings of another platform, or no callback, are logged, and nobody is called back: then it gives false.
    static bool Initialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& baseSettings,
                           ReceiveObject::InitializeCallback callback);
    static void IsInitialized(const Host::Action<const IsInitializedResult&>& callback);
    static void GetReceiptAuthData(const Host::Action<const ReceiptAuthDataResult&>& callback);
    static Host::Text GetGamesId();
    static void SendSpendEvent(double amount, const Host::Action<const SendSpendEventResult&>& callback);
    static void OpenMenu(Menu menu, Host::Action<const SdkResult&> callback, const Host::Text& iosPayload);
    static bool LogoutForStandaloneAuth();
    static void OpenMarloMothershipTokenDeeplink(const Host::Text& payload, const Host::Action<bool>& callback);

private:
    static void InternalInitialize(std::shared_ptr<const DozurOvozaSdkAndroidSettings> settings,
                                   Host::Action<const InitializeResult&> handler);
    static std::string GetCloudLoginToken4Json();
};

} // namespace Korin::Games::Sdk::Store::Android
