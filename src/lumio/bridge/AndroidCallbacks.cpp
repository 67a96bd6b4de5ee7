/*
 * Wraps the callback structs as Java proxies and passes what Java reports on to the actions stored
 * in them. ToJava binds the methods to the names that Java calls; a bound method logs the report
 * and then runs its action, if one is set. HTTP results first pass through ReadHttpResult, which
 * gives them the form the rest of the SDK works with.
 */
#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <host/core/Log.h>
#include <lumio/bridge/AndroidCallbacks.h>
#include <lumio/core/Masking.h>

namespace Lumio::Sdk::Engine::Android {
namespace {

namespace Java = Host::Java;

/// The method, on a copy of `callback` that lives for as long as Java holds the proxy.
template <class Callback, class... Parameters>
Java::Method Bound(const Callback& callback, void (Callback::*method)(Parameters...) const) {
    // Captures by value, because the struct is a local variable in AndroidDeepLinkHelper's
    // methods, and they can return before Java answers. The parameter list is deduced from the
    // method, so an onSuccess with two arguments fits as well as one with none.
    return [callback, method](Parameters... arguments) { (callback.*method)(arguments...); };
}

template <class Callback>
Java::Object SuccessOrFailureProxy(std::string_view interfaceName, const Callback& callback) {
    // The quoted names are looked up by text, so renaming a C++ method must not change them.
    return Java::NewProxy(interfaceName, {{"onSuccess", Bound(callback, &Callback::onSuccess)},
                                          {"onFailure", Bound(callback, &Callback::onFailure)}});
}

RawResponse ReadHttpResult(const Java::Value& value) {
    // The fields are read inside the try as well, so a result that lacks one is handled like a
    // value of the wrong type.
    try {
        const auto result = Java::As<Java::Object>(value);
        return {result.Get<std::int32_t>("statusCode"), result.Get<Host::Text>("data"),
                result.Get<Host::Text>("exception")};
    } catch (const Java::JavaError& error) {
        // No status could be read, so it is 0, there is no data, and the Java error's text fills
        // the third field.
        return {0, std::nullopt, error.what()};
    }
}

} // namespace

void AndroidOnLoginCallback::onSuccess(const Host::Text& token, bool newUserInSerivce) const {
    // The log gets MaskedSecret in place of the token; the action below gets the real one.
    Host::Log::Info(Host::Format("loginSuccess : token : {0}, newUserInSerivce : {1}", MaskedSecret, newUserInSerivce));
    Host::CallIfSet(m_loginSuccessAction, token, newUserInSerivce);
}

void AndroidOnLoginCallback::onFailure(const Host::Text& message) const {
    Host::Log::Error(Host::Format("loginFailure : {0}", message));
    Host::CallIfSet(m_loginFailureAction, message);
}

Java::Object AndroidOnLoginCallback::ToJava() const {
    return SuccessOrFailureProxy("games.lumio.sdk.LoginCallback", *this);
}

void AndroidOnLogoutCallback::onSuccess() const {
    Host::Log::Info("logoutSuccess");
    Host::CallIfSet(m_logoutSuccessAction);
}

void AndroidOnLogoutCallback::onFailure(const Host::Text& message) const {
    Host::Log::Error(Host::Format("logoutFailure : {0}", message));
    Host::CallIfSet(m_logoutFailureAction, message);
}

Java::Object AndroidOnLogoutCallback::ToJava() const {
    return SuccessOrFailureProxy("games.lumio.sdk.LogoutCallback", *this);
}

void AndroidOnHttpCallback::onCallback(const Java::Value& httpResult) const {
    const auto response = ReadHttpResult(httpResult);
    Host::Log::Info(Host::Format("httpCallback : statusCode : {0}, data : {1}, exception : {2}", response.StatusCode,
                                 response.Data, Host::Describe(response.Exception)));
    // Runs for error responses too, so the action has to look at the response's exception itself.
    Host::CallIfSet(m_httpCallbackAction, response);
}

Java::Object AndroidOnHttpCallback::ToJava() const {
    return Java::NewProxy("games.lumio.sdk.HttpCallback",
                          {{"onCallback", Bound(*this, &AndroidOnHttpCallback::onCallback)}});
}

} // namespace Lumio::Sdk::Engine::Android
