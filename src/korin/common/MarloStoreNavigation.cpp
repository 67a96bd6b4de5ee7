/*
 * Waits for the player to come back from the store and turns that return into one success or
 * failure. A deep link with a token goes to the registered handler and then to OnSuccess; another
 * link, or a resume with no link in time, leads to OnFailed. A listening-only wait outlives both
 * outcomes and goes on handing over links. All of it shares one static State, and ResetState is
 * the single place where a wait is taken down.
 */
#include <host/core/Application.h>
#include <host/core/Delay.h>
#include <host/core/Scene.h>
#include <host/core/Static.h>
#include <host/core/Uri.h>
#include <korin/common/MarloStoreNavigation.h>

#include <algorithm>

namespace Korin::Games::Sdk::Util {

Host::Text MarloTokenStoreDeeplink::ExtractMarloToken(const Host::Text& url) {
    const auto uri = Host::Uri::Parse(Host::OrEmpty(url));
    if (!uri) {
        return std::nullopt;
    }
    std::string_view query = uri->Query;
    // Drops leading question marks. For a query that is empty or holds nothing else the search
    // gives npos, which the minimum caps at the size, since remove_prefix must not go past the
    // end.
    query.remove_prefix(std::min(query.size(), query.find_first_not_of('?')));
    for (const auto pair : Host::Split(query, '&')) {
        const auto parts = Host::Split(pair, '=');
        const auto isItsKey = [&](std::string_view key) { return Host::EqualsIgnoringCase(parts[0], key); };
        // Only a pair that splits into exactly two parts is considered, so a bare "token" is
        // passed over and parts[1] exists when it is read.
        if (parts.size() == 2 && std::ranges::any_of(TokenKeys, isItsKey)) {
            return Host::PercentDecode(parts[1]);
        }
    }
    return std::nullopt;
}

bool MarloTokenStoreDeeplink::ReturnDeepLinkContainsMarloToken(const Host::Text& url) {
    // A key with an empty value counts as no token, just like a missing key.
    return !Host::IsAbsentOrEmpty(ExtractMarloToken(url));
}

// Turns the host's pause callback on a scene component into an event that the static functions can
// listen to.
class MarloStoreNavigation::MarloResumeWatcher : public Host::Component {
public:
    Host::Event<bool> PauseChanged;

private:
    void OnPause(bool paused) override { PauseChanged.Raise(paused); }
};

struct MarloStoreNavigation::State {
    bool _isMonitoring = false;
    bool _isListeningOnly = false;
    // Set by a pause and cleared when a wait starts. ResetState leaves it alone, which does no
    // harm because pause notices are ignored while nothing is monitored.
    bool _wasPausedDuringMonitoring = false;
    bool _isHookRegistered = false;
    /// What the deep-link event needs to let the handler go again.
    Host::ListenerId _hookId = Host::ListenerId::None;
    MarloFlowCallbacks _callbacks;
    /// The running resume timer, which its cancellation stops.
    Host::Delay _timeoutCts;
    Host::Ref<MarloResumeWatcher> _resumeWatcher;
    // Belongs to no single wait: ResetState keeps it, so it needs to be set only once.
    OpenUrlAction HandleOpenUrlAction;
};

void MarloStoreNavigation::Begin(std::optional<MarloFlowCallbacks> callbacks) {
    // Checked before anything else, so a call without callbacks leaves a running wait untouched.
    if (!callbacks) {
        throw Host::ArgumentError("callbacks");
    }
    StartMonitoring(std::move(*callbacks), false);
}

void MarloStoreNavigation::BeginListeningOnly(std::optional<MarloFlowCallbacks> callbacks) {
    StartMonitoring(std::move(callbacks).value_or(MarloFlowCallbacks()), true);
}

void MarloStoreNavigation::EndAwaitingReturnSilently() {
    // Drops the callbacks that ResetState returns, so neither of them runs.
    ResetState();
}

void MarloStoreNavigation::CancelPendingFlow() {
    ResolveWithFailed();
}

MarloStoreNavigation::OpenUrlAction MarloStoreNavigation::HandleOpenUrlAction() {
    return Host::Static<State>().HandleOpenUrlAction;
}

void MarloStoreNavigation::SetHandleOpenUrlAction(OpenUrlAction action) {
    Host::Static<State>().HandleOpenUrlAction = std::move(action);
}

void MarloStoreNavigation::StartMonitoring(MarloFlowCallbacks callbacks, bool isListeningOnly) {
    // Must come first: the lines below overwrite the callbacks of the old wait, which would then
    // never hear that it ended.
    ResolveWithFailed();
    auto& state = Host::Static<State>();
    state._callbacks = std::move(callbacks);
    state._isMonitoring = true;
    state._isListeningOnly = isListeningOnly;
    state._wasPausedDuringMonitoring = false;
    RegisterDeepLinkHook();
    EnsureResumeWatcher();
}

MarloFlowCallbacks MarloStoreNavigation::ResetState() {
    CancelTimeout();
    UnregisterDeepLinkHook();
    auto& state = Host::Static<State>();
    state._isMonitoring = false;
    state._isListeningOnly = false;
    // Moves the callbacks out and leaves empty ones, so a wait cannot be resolved twice. Callers
    // run them only after this teardown, so a callback that begins a new wait does not have it
    // wiped.
    return std::exchange(state._callbacks, {});
}

void MarloStoreNavigation::ResolveWithFailed() {
    Host::CallIfSet(ResetState().OnFailed);
}

void MarloStoreNavigation::FailUnlessListeningOnly() {
    if (!Host::Static<State>()._isListeningOnly) {
        ResolveWithFailed();
    }
}

void MarloStoreNavigation::ResolveWithContinue(const std::string& returnUrl) {
    const auto handler = HandleOpenUrlAction();
    if (!handler) {
        Host::Log::Error("MarloStoreNavigation | HandleOpenUrlAction is not registered");
        FailUnlessListeningOnly();
        return;
    }
    const auto token = Host::OrEmpty(MarloTokenStoreDeeplink::ExtractMarloToken(returnUrl));
    // An exception from the handler is logged and becomes a failure instead of reaching the
    // deep-link event.
    try {
        handler(token, returnUrl);
    } catch (...) {
        Host::Log::Error("MarloStoreNavigation:exception | " + Host::MessageOf(std::current_exception()));
        FailUnlessListeningOnly();
        return;
    }
    if (auto& state = Host::Static<State>(); state._isListeningOnly) {
        state._wasPausedDuringMonitoring = false;
    } else {
        // Outside the try block, so an exception from OnSuccess does not run OnFailed as well.
        Host::CallIfSet(ResetState().OnSuccess, token);
    }
}

void MarloStoreNavigation::OnDeepLinkActivated(const std::string& url) {
    if (MarloTokenStoreDeeplink::ReturnDeepLinkContainsMarloToken(url)) {
        // An empty link falls through both branches and leaves the wait running.
        ResolveWithContinue(url);
    } else if (!url.empty()) {
        FailUnlessListeningOnly();
    }
}

void MarloStoreNavigation::NotifyApplicationPause(bool paused) {
    auto& state = Host::Static<State>();
    if (!state._isMonitoring) {
        return;
    }
    if (paused) {
        state._wasPausedDuringMonitoring = true;
    } else if (state._wasPausedDuringMonitoring) {
        // The link may arrive shortly after the resume, so failure is held back. A link with a
        // token 0.3 seconds after the resume still succeeds, and ResetState cancels the timer;
        // with none by 0.75 seconds the wait fails.
        state._timeoutCts = Host::Delay(Host::Seconds(ResumeTimeoutSeconds), [] {
            Host::Static<State>()._wasPausedDuringMonitoring = false;
            FailUnlessListeningOnly();
        });
    }
}

void MarloStoreNavigation::RegisterDeepLinkHook() {
    if (auto& state = Host::Static<State>(); !state._isHookRegistered) {
        state._hookId = Host::Application::DeepLinkActivated().Add(OnDeepLinkActivated);
        state._isHookRegistered = true;
    }
}

void MarloStoreNavigation::UnregisterDeepLinkHook() {
    // Clearing the flag in the same step makes a repeated call harmless, as ResetState also runs
    // when no wait exists.
    if (auto& state = Host::Static<State>(); std::exchange(state._isHookRegistered, false)) {
        Host::Application::DeepLinkActivated().Remove(std::exchange(state._hookId, Host::ListenerId::None));
    }
}

void MarloStoreNavigation::EnsureResumeWatcher() {
    auto& watcher = Host::Static<State>()._resumeWatcher;
    // A live watcher is reused by later waits. Subscribing again would deliver each pause twice.
    if (watcher && !watcher->IsLeaving()) {
        return;
    }
    auto& object = Host::Scene::Create("[KORIN] MarloStoreNavigation");
    object.SetHidden(true);
    object.KeepAcrossSceneLoads();
    watcher = object.Add<MarloResumeWatcher>();
    watcher->PauseChanged.Add(NotifyApplicationPause);
}

void MarloStoreNavigation::CancelTimeout() {
    Host::Static<State>()._timeoutCts.Cancel();
}

} // namespace Korin::Games::Sdk::Util
