#pragma once

#include <korin/store/DozurOvozaStoreSdk.h>
#include <korin/store/dudod/DozurOvozaSdkDudod.h>

namespace Korin::Games::Sdk {

/// The game's way into the Korin platform. Main thread only. An answer may come within the call that asks for it.
class DozurOvozaSdk {
public:
    using LoginAction = Host::Action<const Sdk::Store::ResultLoginData&>;

    /// Signs the player in. `action` may be empty. Settings of another platform are logged and get no answer.
    static void Initialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings, const LoginAction& action);
    /// Takes the ids of a desktop game from its launch arguments. It leaves `IsInitialized` alone.
    static void PlayerInitialize(const DozurOvozaSdkPlayerSettings& settings, const LoginAction& action);
    static bool IsInitialized();

    static Host::Text OpenId();
    static void SetOpenId(Host::Text openId);
    static Host::Text AccessToken();
    static void SetAccessToken(Host::Text token);
    static bool IsSandbox();
    static void SetSandbox(bool isSandbox);

    /// Opens one of the store's screens. `iosPayload` has no effect on Android.
    static void OpenMenu(Menu menu, const Host::Action<const MenuEventData&>& action,
                         const Host::Text& iosPayload = std::nullopt);

    /// Describes the versions, the device and `extras` to the diagnostic trace, which shipped builds do not write.
    static void OutputInfo(const Host::Dictionary<std::string>& extras);

    /// See `DozurOvozaStoreSdk` for each operation.
    class Store {
    public:
        /// Asks the plug-in at every call.
        static Host::Text GamesId();
        static void IsInitialized(const LoginAction& action);
        static void GetReceiptAuthData(const Host::Action<const Sdk::Store::ReceiptAuthDataResult&>& action);
        static void SendSpendEvent(double amount, const Host::Action<const Sdk::Store::SendSpendEventData&>& action);
        static bool FastLogoutForStandaloneAuth(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings);
        static void OpenMonthlyService(const Host::Text& url);

        struct Dudod : Sdk::Store::DozurOvozaSdkDudod {
            struct PaymentStatus {
                static constexpr std::int32_t IdIssuance = 1;
                static constexpr std::int32_t PaymentCompleted = 2;
                static constexpr std::int32_t Cancel = 3;
                static constexpr std::int32_t Expired = 4;
            };

            struct OpenSocialSelector {
                static constexpr const char* Self = "@self";
                static constexpr const char* Friends = "@friends";
                static constexpr const char* All = "@all";
            };
        };
    };

private:
    struct State {
        bool IsInitialized = false;
    };

    static void SetEnvironment(DozurOvozaSdkSettingsBase& settings);
    static void SetupPointChargeHandlers();
    static void StoreInitialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings, LoginAction action);
};

} // namespace Korin::Games::Sdk
