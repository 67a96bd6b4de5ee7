#pragma once

#include <host/core/Scene.h>
#include <host/core/Static.h>
#include <korin/store/BridgeJsonUtility.h>
#include <korin/store/StoreResults.h>

namespace Korin::Games::Sdk::Store {

/// What the bridges of all platforms share.
class DozurOvozaSdkNativeBridge {
public:
    static constexpr const char* UnsupportedMessage = "Unsupported platform.";

    DozurOvozaSdkNativeBridge() = delete;

    static bool IsAndroid() { return true; }
    static bool IsIos() { return false; }
    static Error GetUnsupportedError() { return {.Message = UnsupportedMessage}; }

    /// Gives a status outside 200 to 299 an error with `message`, unless there is an error already.
    static void CheckHttpStatus(std::int32_t status, std::optional<Error>& error, const Host::Text& message) {
        if ((status < 200 || status > 299) && !error) {
            error = Error{.Message = message, .StackTraces = std::vector<StackTraceElement>()};
        }
    }

    template <class T>
    static std::string ToJson(const T& value) {
        return Util::BridgeJsonUtility::ToJson(value);
    }

    template <class T>
    static std::optional<T> ToObject(const Host::Text& json) {
        return Util::BridgeJsonUtility::ToObject<T>(json);
    }

    /// Absent also for text that cannot be read.
    template <class T>
    static std::optional<T> TryRead(const Host::Text& json) {
        try {
            return ToObject<T>(json);
        } catch (const Host::Json::ReadError&) {
            return std::nullopt;
        }
    }

    /// The answer that `ask` gives, or one that carries what it raised: for steps whose caller is no longer on the
    /// stack.
    template <class Ask>
    static auto AnswerOf(Ask ask) {
        try {
            return ask();
        } catch (...) {
            Host::LogEscapedError("DozurOvozaSdkNativeBridge.AnswerOf");
            return Failed<decltype(ask())>(Host::MessageOf(std::current_exception()));
        }
    }

protected:
    static bool& IsStandaloneAuthEnable() { return Host::Static<State>().IsStandaloneAuthEnable; }
    static Host::Ref<Host::SceneObject>& ReceiveGo() { return Host::Static<State>().ReceiveGo; }

    static void EnsureReceiveGameObject(const std::string& name) {
        const auto found = Host::Scene::Find(name);
        ReceiveGo() = found ? *found : Host::Scene::Create(name);
        ReceiveGo()->KeepAcrossSceneLoads();
    }

private:
    struct State {
        bool IsStandaloneAuthEnable = false;
        Host::Ref<Host::SceneObject> ReceiveGo;
    };
};

} // namespace Korin::Games::Sdk::Store
