#pragma once

#include <host/java/Java.h>
#include <lumio/bridge/IDeepLinkHelper.h>

// The native SDK's callback interfaces. It calls them on its own threads, or inside the call that was given them.
namespace Lumio::Sdk::Engine::Android {

struct AndroidOnLoginCallback {
    void onSuccess(const Host::Text& token, bool newUserInSerivce) const;
    void onFailure(const Host::Text& message) const;
    Host::Java::Object ToJava() const;

    Mobile::LoginAction m_loginSuccessAction;
    Mobile::FailureAction m_loginFailureAction;
};

struct AndroidOnLogoutCallback {
    void onSuccess() const;
    void onFailure(const Host::Text& message) const;
    Host::Java::Object ToJava() const;

    Host::Action<> m_logoutSuccessAction;
    Mobile::FailureAction m_logoutFailureAction;
};

struct AndroidOnHttpCallback {
    /// Java may give any value at all. One that is not a result, or a result that cannot be read, becomes a response
    /// with that error, so that the request still has its answer.
    void onCallback(const Host::Java::Value& httpResult) const;
    Host::Java::Object ToJava() const;

    Host::Action<const RawResponse&> m_httpCallbackAction;
};

} // namespace Lumio::Sdk::Engine::Android
