#pragma once

#include <korin/store/DozurOvozaSdkNativeBridge.h>
#include <korin/store/NativeCallbackHandler.h>

namespace Korin::Games::Sdk::Store::Ios {

inline constexpr const char* ParseErrorMessage = "json parse error";

inline Host::Text FromNative(const char* text) {
    return text ? Host::Text(text) : std::nullopt;
}

/// An answer that cannot be read becomes one that carries an error.
template <class Result>
Result ReadAnswer(const Host::Text& json) {
    return DozurOvozaSdkNativeBridge::TryRead<Result>(json).value_or(Failed<Result>(ParseErrorMessage));
}

struct InitializeResult : PluginResult {
    Host::Text AccessToken;
    Host::Text OpenId;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Host::Json::Inherits<PluginResult>{}, Member{"accessToken", &InitializeResult::AccessToken},
                          Member{"openId", &InitializeResult::OpenId}};
    }
};

/// Also takes the message that ends a login.
class ReceiveObject : public NativeCallbackHandler {
public:
    using InitializeCallback = Host::Action<const InitializeResult&>;

    static void SetInitializeCallback(InitializeCallback callback) {
        Host::Static<State>()._callbackInitialize = std::move(callback);
    }
    static InitializeCallback GetInitializeCallback() { return Host::Static<State>()._callbackInitialize; }

    void OnInitializeCallback(const std::string& jsonResult) override {
        Host::CallIfSet(GetInitializeCallback(), ReadAnswer<InitializeResult>(jsonResult));
    }

private:
    struct State {
        InitializeCallback _callbackInitialize;
    };
};

/// What the iOS bridges share.
class DozurOvozaSdkSwiftBridge : public DozurOvozaSdkNativeBridge {
protected:
    static std::shared_ptr<const DozurOvozaSdkIosSettings>& Settings() { return Host::Static<State>().Settings; }
    static Host::Ref<ReceiveObject>& ReceiveCode() { return Host::Static<State>().ReceiveCode; }

private:
    struct State {
        std::shared_ptr<const DozurOvozaSdkIosSettings> Settings;
        Host::Ref<ReceiveObject> ReceiveCode;
    };
};

} // namespace Korin::Games::Sdk::Store::Ios
