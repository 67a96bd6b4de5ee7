/*
 * Keeps the player's token and ids in m_info and changes them when answers arrive, not when
 * requests are made. A request stores its callback and goes to the bridge with an answer for the
 * main thread; the matching handler updates the state first and calls the callback last, so the
 * callback sees the new Info.
 */
#include <lumio/auth/AuthClient.h>

namespace Lumio::Sdk::Engine {

AuthClient::AuthClient(std::shared_ptr<Bridge> bridge, MainThreadDispatcher& mainThreadDispatcher)
    : m_bridge(std::move(bridge)), m_mainThreadDispatcher(mainThreadDispatcher) {}

void AuthClient::Login(Host::Action<const Auth::LoginResult&> callback) {
    m_loginResultCallback = std::move(callback);
    const auto answer = Guard([this](const Auth::LoginResult& result) { OnLogin(result); });
    m_bridge->Login(m_mainThreadDispatcher->Deferred(answer));
}

void AuthClient::Logout(Host::Action<const Auth::LogoutResult&> callback) {
    m_logoutResultCallback = std::move(callback);
    const auto answer = Guard([this](const Auth::LogoutResult& result) { OnLogout(result); });
    m_bridge->Logout(m_mainThreadDispatcher->Deferred(answer));
}

void AuthClient::Validate(Host::Action<const Auth::ValidateResult&> callback) {
    m_validateResultCallback = std::move(callback);
    if (m_validateResult) {
        // Passes a copy, so the result the callback reads does not depend on the member that
        // StartOver clears.
        Host::CallOnce(m_validateResultCallback, Auth::ValidateResult(*m_validateResult));
        return;
    }
    m_tokenInValidation = m_info.Token;
    // The answer carries the token it was asked with, because m_info.Token may be another one by
    // the time it arrives.
    const auto answer = Guard([this, token = m_info.Token](const std::string& userSn, const std::string& userId) {
        OnValidate(token, Auth::ValidateResult(userSn, userId));
    });
    m_bridge->Validate(m_info.Token, m_mainThreadDispatcher->Deferred(answer));
}

void AuthClient::OnLogin(const Auth::LoginResult& result) {
    // A failed login, or one that brings the same token, keeps the ids and the remembered
    // validation.
    if (!result.Exception && result.Token != m_info.Token) {
        StartOver(result.Token);
    }
    Host::CallOnce(m_loginResultCallback, result);
}

void AuthClient::OnLogout(const Auth::LogoutResult& result) {
    if (!result.Exception) {
        StartOver(std::nullopt);
    }
    Host::CallOnce(m_logoutResultCallback, result);
}

void AuthClient::OnValidate(const Host::Text& token, const Auth::ValidateResult& result) {
    // Say A is being validated when the player logs in as B. The answer for A then fails the
    // callback, unless B is in validation by now: in that case it is dropped and the callback
    // waits for B.
    if (token != m_info.Token) {
        // These are the ids of a player who has left. A callback that asked about someone else has its own answer
        // coming.
        if (token == m_tokenInValidation) {
            Host::CallOnce(m_validateResultCallback, Auth::ValidateResult(std::nullopt, std::nullopt));
        }
        return;
    }
    // A failure is not remembered, so the next Validate asks the platform again.
    if (!result.Exception) {
        m_validateResult = result;
        m_info.UserId = result.UserId;
        m_info.UserSn = result.UserSn;
    }
    Host::CallOnce(m_validateResultCallback, result);
}

void AuthClient::StartOver(Host::Text token) {
    // The initialiser names only the token, so both ids become empty as well.
    m_info = {.Token = std::move(token)};
    m_validateResult.reset();
}

} // namespace Lumio::Sdk::Engine
