#pragma once

#include <host/core/Action.h>
#include <korin/common/DozurOvozaSdkSettings.h>
#include <korin/common/Menu.h>
#include <korin/store/StoreResults.h>

namespace Korin::Games::Sdk::Store {
namespace Android {
struct InitializeData;
}

/// The login state and the store's operations, on the main thread. An empty `action` raises `Host::ArgumentError`.
class DozurOvozaStoreSdk {
public:
    using LoginAction = Host::Action<const ResultLoginData&>;

    /// Answers at once when logged in already or without settings. A caller who asks while a login is under way sends
    /// the plug-in its command again and joins the callers of that login: the first outcome answers each of them once.
    static void Initialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings, const LoginAction& action);
    static void IsInitialized(const LoginAction& action);
    static void GetReceiptAuthData(const Host::Action<const ReceiptAuthDataResult&>& action);
    static Host::Text GetGamesId();
    static void SendSpendEvent(double amount, const Host::Action<const SendSpendEventData&>& action);
    /// Answers in the next frame, or at once when not logged in.
    static void OpenMenu(Menu menu, const Host::Action<const MenuEventData&>& action, const Host::Text& iosPayload);
    /// `onCompleted` may be empty.
    static bool LogoutForStandaloneAuth(const Host::Action<bool>& onCompleted);

    // Android has none of these three: the first and the last give false, and the second raises.
    static bool FastLogoutForStandaloneAuth(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings);
    static void OpenMonthlyService(const Host::Text& url);
    static void OpenMarloMothershipTokenDeeplink(const Host::Text& payload, const Host::Action<bool>& action);

private:
    struct State;

    static ResultLoginData LoginState(Host::Text errorMessage = std::nullopt);
    static ResultLoginData CompleteLogin();
    static void AnswerWaitingLogins(const Android::InitializeData& data);
    static void ClearInitializeState();
};

} // namespace Korin::Games::Sdk::Store
