#pragma once

#include <host/core/Action.h>
#include <host/core/Text.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Korin::Games::Sdk::Util {

/// The purposes of a trip to the store.
struct MarloTokenPayloadName {
    static constexpr const char* PointCharge = "point_charge";
    static constexpr const char* DudodPointCharge = "dudod_point_charge";
    static constexpr const char* MonthlyService = "monthly_service";
    static constexpr const char* MonthlyServicePointCharge = "monthly_service_point_charge";
    static constexpr const char* ReceiptSubscription = "receipt_subscription";
    static constexpr const char* ReceiptSubscriptionPointCharge = "receipt_subscription_point_charge";
    static constexpr const char* ReceiptConsumablesPointCharge = "receipt_consumables_point_charge";
    static constexpr const char* Subscription = "subscription";

    static bool IsPointChargeMenuPayload(const Host::Text& payload) { return payload == PointCharge; }
};

/// Reads the deep link with which the store sends the player back.
class MarloTokenStoreDeeplink {
public:
    static constexpr std::array<std::string_view, 3> TokenKeys{"token", "marlo_token", "sbx_marlo_token"};

    /// The value of the first pair in the query whose key is one of `TokenKeys`, in any case.
    static Host::Text ExtractMarloToken(const Host::Text& url);
    static bool ReturnDeepLinkContainsMarloToken(const Host::Text& url);
};

/// Either may be empty. They run after the wait has ended, so they may begin another.
struct MarloFlowCallbacks {
    Host::Action<const std::string&> OnSuccess;
    Host::Action<> OnFailed;
};

/// Watches for the player's return from the store. There is one wait at a time: a new one fails the old one.
/// Main thread only.
class MarloStoreNavigation {
public:
    /// Takes the token and the whole link.
    using OpenUrlAction = Host::Action<const std::string&, const std::string&>;

    static constexpr float ResumeTimeoutSeconds = 0.75F;

    /// Succeeds once `HandleOpenUrlAction` has taken a link with a token. Fails on any other link, or when the game
    /// has been back for `ResumeTimeoutSeconds` without one. Raises for absent callbacks.
    static void Begin(std::optional<MarloFlowCallbacks> callbacks);
    /// Hands every link with a token to `HandleOpenUrlAction`, until it is ended from outside.
    static void BeginListeningOnly(std::optional<MarloFlowCallbacks> callbacks = std::nullopt);

    static void EndAwaitingReturnSilently();
    /// Ends a pending wait as a failure.
    static void CancelPendingFlow();

    static OpenUrlAction HandleOpenUrlAction();
    static void SetHandleOpenUrlAction(OpenUrlAction action);

private:
    class MarloResumeWatcher;
    struct State;

    static void StartMonitoring(MarloFlowCallbacks callbacks, bool isListeningOnly);
    /// Gives the callbacks of the wait that it ends.
    static MarloFlowCallbacks ResetState();
    static void ResolveWithFailed();
    static void FailUnlessListeningOnly();
    static void ResolveWithContinue(const std::string& returnUrl);
    static void OnDeepLinkActivated(const std::string& url);
    static void NotifyApplicationPause(bool paused);
    static void RegisterDeepLinkHook();
    static void UnregisterDeepLinkHook();
    static void EnsureResumeWatcher();
    static void CancelTimeout();
};

} // namespace Korin::Games::Sdk::Util
