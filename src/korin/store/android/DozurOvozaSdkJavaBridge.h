#pragma once

#include <korin/store/DozurOvozaSdkNativeBridge.h>
#include <korin/store/NativeCallbackHandler.h>

namespace Korin::Games::Sdk::Store::Android {

enum class InitializeResultEnum : std::int32_t { None, Success, Error, IsAlreadyInitialized };

struct InitializeData {
    InitializeResultEnum Status = InitializeResultEnum::None;
    std::optional<Sdk::Error> Error{};
};

/// Also takes the message that ends a login.
class ReceiveObject : public NativeCallbackHandler {
public:
    using InitializeCallback = Host::Action<const InitializeData&>;

    static void SetInitializeCallback(InitializeCallback callback);
    static InitializeCallback GetInitializeCallback();

    void OnInitializeCallback(const std::string& text) override;

private:
    struct State;
};

/// What the Android bridges share.
class DozurOvozaSdkJavaBridge : public DozurOvozaSdkNativeBridge {
protected:
    /// Those of the last login, or null.
    static std::shared_ptr<const DozurOvozaSdkAndroidSettings>& Settings();
    static Host::Ref<ReceiveObject>& ReceiveCode();

    /// Makes sure that the plug-in's messages have somewhere to go.
    static void EnsureReceiveCode();

private:
    struct State;
};

} // namespace Korin::Games::Sdk::Store::Android
