/*
 * Signs the player in and passes the game's requests on to the store SDK and the shared session.
 * Initialize prepares the session, then starts the store. The store's answer comes back through
 * StoreInitialize, which records the ids, to a callback of Initialize, which records the flag and
 * then calls the game. The flag lives in a static State and is cleared again on logout, while the
 * ids and the sandbox setting live in Session, where the request classes read them.
 * PlayerInitialize fills the ids from the launch arguments without starting the store.
 */
#include <host/core/Application.h>
#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Static.h>
#include <korin/CommandLineArgs.h>
#include <korin/DozurOvozaSdk.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/common/KorinDeepLog.h>
#include <korin/common/OpenNativeBrowser.h>
#include <korin/common/WebLinks.h>

namespace Korin::Games::Sdk {
namespace {

using Store::ResultLoginData;
using Session = DozurOvozaSdkUtil;
using StoreSdk = Store::DozurOvozaStoreSdk;

void OpenPointCharge(const std::string& /*payload*/) {
    Util::OpenNativeBrowser::OpenURL(Session::PointChargeUrl());
}

void OpenPointChargeAndReport(const std::string& /*payload*/, const Host::Action<>& onSuccess,
                              const Host::Action<>& onFailed) {
    try {
        // Not through OpenURL, which would log the cause under its own name and swallow it: the one line below names
        // it.
        Util::OpenNativeBrowser::OpenWebPage(Session::PointChargeUrl());
        // Still inside the try, so an exception from this callback is logged and reported through
        // onFailed as well.
        Host::CallIfSet(onSuccess);
    } catch (...) {
        Host::Log::Error("DozurOvozaSdk.OpenPointChargeWithCallbacks:exception | " +
                         Host::MessageOf(std::current_exception()));
        Host::CallIfSet(onFailed);
    }
}

} // namespace

void DozurOvozaSdk::Initialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings, const LoginAction& action) {
    Util::KorinDeepLog::LogEnabledWarningIfNeeded();
    if (IsInitialized()) {
        Host::Log::Warning("DozurOvozaSdk.Initialize | already initialized");
        // Answers from the ids already held, within the call; the settings passed this time are
        // not looked at.
        Host::CallIfSet(action,
                        ResultLoginData{.IsInitialized = true, .OpenId = OpenId(), .AccessToken = AccessToken()});
        return;
    }
    if (settings) {
        // Done before the store starts, because a request object copies the sandbox flag when it
        // is built. Null settings skip all three steps but still go to the store.
        SetEnvironment(*settings);
        SetSandbox(settings->IsSandbox());
        settings->ValueCheck();
    }
    SetupPointChargeHandlers();
    // This wrapper is never empty, so StoreInitialize may call it unchecked even when the game
    // gave no action. The flag is set before the game is told, and a failed sign-in leaves it
    // false, so a later Initialize starts over.
    StoreInitialize(settings, [action](const ResultLoginData& result) {
        Host::Static<State>().IsInitialized = result.IsInitialized;
        Host::CallIfSet(action, result);
    });
}

void DozurOvozaSdk::SetEnvironment(DozurOvozaSdkSettingsBase& settings) {
    // The choice comes from the web links and is written into the caller's own settings object.
    const bool isProduction = KORIN::Games::Tessera::WebLinksCaller::IsProduction();
    settings.SetEnvironmentInternal(isProduction ? Session::Environment::Production : Session::Environment::Staging);
}

void DozurOvozaSdk::SetupPointChargeHandlers() {
    Session::SetOpenPointChargeHandler(OpenPointCharge);
    Session::SetOpenPointChargeWithCallbacks(OpenPointChargeAndReport);
    Session::SetOpenMarloMothershipTokenDeeplinkHandler(nullptr);
}

void DozurOvozaSdk::StoreInitialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings, LoginAction action) {
    StoreSdk::Initialize(settings, [action = std::move(action)](const ResultLoginData& result) {
        SetOpenId(result.OpenId);
        SetAccessToken(result.AccessToken);
        action(result);
    });
}

void DozurOvozaSdk::PlayerInitialize(const DozurOvozaSdkPlayerSettings& settings, const LoginAction& action) {
    const CommandLineArgs arguments(settings.CommandPrefix());
    // Any argument counts as success, so a launch with only "-windowed" sets both ids to absent.
    // With no argument the ids held so far stay.
    if (arguments.IsSuccess()) {
        SetOpenId(arguments.OpenId());
        SetAccessToken(arguments.AccessToken());
    }
    Host::CallIfSet(action, ResultLoginData{.ErrorMessage = arguments.Error(), .IsInitialized = arguments.IsSuccess()});
}

bool DozurOvozaSdk::IsInitialized() {
    return Host::Static<State>().IsInitialized;
}

Host::Text DozurOvozaSdk::OpenId() {
    return Session::OpenId();
}

void DozurOvozaSdk::SetOpenId(Host::Text openId) {
    Session::SetOpenId(std::move(openId));
}

Host::Text DozurOvozaSdk::AccessToken() {
    return Session::AccessToken();
}

void DozurOvozaSdk::SetAccessToken(Host::Text token) {
    Session::SetAccessToken(std::move(token));
}

bool DozurOvozaSdk::IsSandbox() {
    return Session::IsSandbox();
}

void DozurOvozaSdk::SetSandbox(bool isSandbox) {
    Session::SetSandbox(isSandbox);
}

void DozurOvozaSdk::OpenMenu(Menu menu, const Host::Action<const MenuEventData&>& action,
                             const Host::Text& iosPayload) {
    StoreSdk::OpenMenu(menu, action, iosPayload);
}

void DozurOvozaSdk::OutputInfo(const Host::Dictionary<std::string>& extras) {
    const auto& facts = Host::Application::Facts();
    // The text is built on each call, whether or not the trace writes it.
    Util::KorinDeepLog::Log("OutputInfo", Host::Format("SDK {0}, engine {1}, {2}, {3}, {4}", Session::Version(),
                                                       Host::EngineVersion, facts.DeviceModel, facts.OperatingSystem,
                                                       Util::KorinDeepLog::FormatResponseHeaders(extras)));
}

Host::Text DozurOvozaSdk::Store::GamesId() {
    return StoreSdk::GetGamesId();
}

// Asks the store SDK and answers through the callback, unlike the outer IsInitialized, which reads
// the local flag.
void DozurOvozaSdk::Store::IsInitialized(const LoginAction& action) {
    StoreSdk::IsInitialized(action);
}

void DozurOvozaSdk::Store::GetReceiptAuthData(const Host::Action<const Sdk::Store::ReceiptAuthDataResult&>& action) {
    StoreSdk::GetReceiptAuthData(action);
}

void DozurOvozaSdk::Store::SendSpendEvent(double amount,
                                          const Host::Action<const Sdk::Store::SendSpendEventData&>& action) {
    StoreSdk::SendSpendEvent(amount, action);
}

bool DozurOvozaSdk::Store::FastLogoutForStandaloneAuth(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings) {
    const bool isLoggedOut = StoreSdk::FastLogoutForStandaloneAuth(settings);
    // Once the flag is cleared, the next Initialize signs in anew instead of answering with the
    // held ids. A failed logout keeps it.
    if (isLoggedOut) {
        Host::Static<State>().IsInitialized = false;
    }
    return isLoggedOut;
}

void DozurOvozaSdk::Store::OpenMonthlyService(const Host::Text& url) {
    StoreSdk::OpenMonthlyService(url);
}

} // namespace Korin::Games::Sdk
