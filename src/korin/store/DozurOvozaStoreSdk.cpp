/*
 * Keeps the player's login for the game and guards the calls that need one. `Initialize` puts its
 * caller on a waiting list and starts the plug-in's login; the plug-in's message reaches
 * `AnswerWaitingLogins`, which fetches the ids and token through `CompleteLogin` and gives every
 * waiting caller the same result. The login is held in one static `State`, which the spend event
 * and the menu check before they go to the bridge and which a successful logout clears.
 */
#include <host/core/Log.h>
#include <korin/store/DozurOvozaStoreSdk.h>
#include <korin/store/android/DozurOvozaStoreSdkBridge.h>

#include <cmath>

namespace Korin::Games::Sdk::Store {
namespace {

using Bridge = Android::DozurOvozaStoreSdkBridge;

constexpr const char* NotLoggedIn = "You are not logged in. Please log in.";

// Called first wherever a callback is required, so that a missing one raises in the game's own
// call and not later, when the answer arrives. The name only completes the message, as in
// `Action<bool> is null`.
template <class Action>
void Require(const Action& action, std::string_view answerName) {
    if (!action) {
        throw Host::ArgumentError(Host::Format("Action<{0}> is null", answerName));
    }
}

// Absent when the result has no error.
Host::Text ErrorMessageOf(const PluginResult& result) {
    return result.Error ? result.Error->Message : std::nullopt;
}

} // namespace

struct DozurOvozaStoreSdk::State {
    bool IsInitialized = false;
    Host::Text OpenId;
    Host::Text AccessToken;
    /// The callers of the login under way, if there is one.
    std::vector<LoginAction> WaitingCallers;
};

void DozurOvozaStoreSdk::Initialize(const std::shared_ptr<DozurOvozaSdkSettingsBase>& settings,
                                    const LoginAction& action) {
    Require(action, "ResultLoginData");
    if (Host::Static<State>().IsInitialized) {
        Host::Log::Warning("DozurOvozaStoreSdk.Initialize | already logged in — restart app to log in again");
        // Answers at once from the stored login, without going to the plug-in.
        action(LoginState());
    } else if (!settings) {
        Host::Log::Error("DozurOvozaStoreSdk.Initialize | settings are not valid");
        action(LoginState("Settings are not valid."));
    } else {
        // Each try goes to the plug-in, which may never have answered an earlier one; the first outcome answers every
        // caller on the list.
        auto& waiting = Host::Static<State>().WaitingCallers;
        // Added before the bridge is called, so that the caller is already on the list when an
        // answer comes.
        waiting.push_back(action);
        bool isUnderWay = false;
        try {
            isUnderWay = Bridge::Initialize(settings, AnswerWaitingLogins);
        } catch (...) {
            // Takes off the entry just added, at the end of the list. Callers from earlier tries
            // keep waiting, since the plug-in may still answer them.
            waiting.pop_back();
            throw;
        }
        if (!isUnderWay) {
            waiting.pop_back();
        }
    }
}

/// The plug-in's message may come again after the login has been answered, and then nobody waits for it.
void DozurOvozaStoreSdk::AnswerWaitingLogins(const Android::InitializeData& data) {
    // The list is emptied before any caller runs. A callback that calls `Initialize` again then
    // adds to a new list and does not disturb the loop below.
    const auto callers = std::exchange(Host::Static<State>().WaitingCallers, {});
    if (callers.empty()) {
        return;
    }
    // An error from the plug-in skips the fetch and leaves the stored login as it was.
    const auto result = data.Error ? LoginState(data.Error->Message) : CompleteLogin();
    for (const auto& caller : callers) {
        // Each caller runs under its own guard, so one that raises does not keep the next from its
        // answer.
        Host::RunLoggingErrors("DozurOvozaStoreSdk.Initialize", [&] { caller(result); });
    }
}

ResultLoginData DozurOvozaStoreSdk::LoginState(Host::Text errorMessage) {
    const auto& state = Host::Static<State>();
    return {std::move(errorMessage), state.IsInitialized, state.OpenId, state.AccessToken};
}

ResultLoginData DozurOvozaStoreSdk::CompleteLogin() {
    // The result is read as soon as the call returns, so this depends on the bridge answering
    // before then. `AnswerOf` turns an exception into a result with an error, so the waiting
    // callers still hear of it.
    const auto auth = Bridge::AnswerOf([] {
        ReceiptAuthDataResult result;
        GetReceiptAuthData([&](const ReceiptAuthDataResult& answer) { result = answer; });
        return result;
    });
    // The flag, the id and the token change together, and only on success.
    if (!auth.Error) {
        auto& state = Host::Static<State>();
        state.IsInitialized = true;
        state.OpenId = auth.OpenId;
        state.AccessToken = auth.AccessToken;
    }
    return LoginState(ErrorMessageOf(auth));
}

void DozurOvozaStoreSdk::IsInitialized(const LoginAction& action) {
    Require(action, "ResultLoginData");
    action(LoginState());
}

void DozurOvozaStoreSdk::GetReceiptAuthData(const Host::Action<const ReceiptAuthDataResult&>& action) {
    Require(action, "ReceiptAuthDataResult");
    Bridge::GetReceiptAuthData(action);
}

Host::Text DozurOvozaStoreSdk::GetGamesId() {
    return Bridge::GetGamesId();
}

void DozurOvozaStoreSdk::SendSpendEvent(double amount, const Host::Action<const SendSpendEventData&>& action) {
    Require(action, "SendSpendEventData");
    // Login is checked before the amount, so a player who is not logged in gets that message even
    // for an amount of NaN.
    if (!Host::Static<State>().IsInitialized) {
        action({false, NotLoggedIn});
        return;
    }
    if (!std::isfinite(amount)) {
        // The command would carry "nan" or "inf", which the plug-in cannot read as JSON.
        action({false, "The spend amount is not a finite number."});
        return;
    }
    Bridge::SendSpendEvent(
        amount, [action](const SendSpendEventResult& result) { action({result.Success, ErrorMessageOf(result)}); });
}

void DozurOvozaStoreSdk::OpenMenu(Menu menu, const Host::Action<const MenuEventData&>& action,
                                  const Host::Text& iosPayload) {
    Require(action, "MenuEventData");
    if (!Host::Static<State>().IsInitialized) {
        action({false, NotLoggedIn, menu});
        return;
    }
    // Keeps the menu with the callback, because the plug-in's result does not supply it: the game
    // learns which menu the answer is for.
    const auto answer = [menu, action](const SdkResult& result) {
        action({result.IsSuccess, ErrorMessageOf(result), menu});
    };
    Bridge::OpenMenu(menu, answer, iosPayload);
}

bool DozurOvozaStoreSdk::LogoutForStandaloneAuth(const Host::Action<bool>& onCompleted) {
    const bool isLoggedOut = Bridge::LogoutForStandaloneAuth();
    // The stored login goes only if the bridge reports a logout, and before the callback runs, so
    // a game that calls `Initialize` from there starts a new login instead of getting the old one.
    if (isLoggedOut) {
        ClearInitializeState();
    }
    Host::CallIfSet(onCompleted, isLoggedOut);
    return isLoggedOut;
}

// Leaves the waiting callers alone, so a login under way can still answer them.
void DozurOvozaStoreSdk::ClearInitializeState() {
    auto& state = Host::Static<State>();
    state.IsInitialized = false;
    state.OpenId.reset();
    state.AccessToken.reset();
}

bool DozurOvozaStoreSdk::FastLogoutForStandaloneAuth(const std::shared_ptr<DozurOvozaSdkSettingsBase>&) {
    // Ignores the settings and leaves the stored login untouched; the game is always told that no
    // logout took place.
    return false;
}

void DozurOvozaStoreSdk::OpenMonthlyService(const Host::Text&) {
    throw Host::NotSupportedError(Bridge::UnsupportedMessage);
}

void DozurOvozaStoreSdk::OpenMarloMothershipTokenDeeplink(const Host::Text&, const Host::Action<bool>& action) {
    Require(action, "bool");
    // Answers false within the call, without using the bridge.
    action(false);
}

} // namespace Korin::Games::Sdk::Store
