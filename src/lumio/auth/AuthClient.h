#pragma once

#include <lumio/bridge/Bridge.h>
#include <lumio/core/ActionQueues.h>

namespace Lumio::Sdk::Engine {

/// Logs the player in and out, and finds out who they are. Main thread only, and that is where callbacks run.
///
/// Each operation keeps one pending callback: a second call before the answer replaces the first one's callback,
/// which is then never called.
class AuthClient : public Host::Tracked {
public:
    AuthClient(std::shared_ptr<Bridge> bridge, MainThreadDispatcher& mainThreadDispatcher);

    const Auth::AuthInfo& Info() const { return m_info; }

    /// A login with another token forgets the ids of the one before.
    void Login(Host::Action<const Auth::LoginResult&> callback);
    void Logout(Host::Action<const Auth::LogoutResult&> callback);

    /// Asks the platform whose the token is. A success is remembered for that token, and from then on given inside the
    /// call. A validation that is overtaken by a logout or another login fails.
    void Validate(Host::Action<const Auth::ValidateResult&> callback);

private:
    void OnLogin(const Auth::LoginResult& result);
    void OnLogout(const Auth::LogoutResult& result);
    void OnValidate(const Host::Text& token, const Auth::ValidateResult& result);
    void StartOver(Host::Text token);

    std::shared_ptr<Bridge> m_bridge;
    Auth::AuthInfo m_info;
    Host::Ref<MainThreadDispatcher> m_mainThreadDispatcher;
    Host::Action<const Auth::LoginResult&> m_loginResultCallback;
    Host::Action<const Auth::LogoutResult&> m_logoutResultCallback;
    Host::Action<const Auth::ValidateResult&> m_validateResultCallback;
    std::optional<Auth::ValidateResult> m_validateResult;
    /// The token that the pending validate callback asks about.
    Host::Text m_tokenInValidation;
};

} // namespace Lumio::Sdk::Engine
