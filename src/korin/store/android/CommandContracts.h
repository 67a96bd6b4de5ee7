#pragma once

#include <korin/common/DozurOvozaSdkSettings.h>

// The envelope as data contracts, for `BridgeJsonUtility::ToJson`. The Android commands are not written through them.

namespace Korin::Games::Sdk::Store::Android {

struct SdkCommand {
    static constexpr const char* Init = "init";
    static constexpr const char* IsInit = "isInit";
    static constexpr const char* Menu = "menu";
    static constexpr const char* OpenPayment = "openPayment";
    static constexpr const char* ReceiptAuthData = "ReceiptAuthData";
    static constexpr const char* SendSpendEvent = "sendSpendEvent";
};

struct FunctionKind {
    static constexpr const char* Sdk = "sdk";
    static constexpr const char* Dudod = "Dudod";
};

inline constexpr const char* StoreSdkType = "AndroidStoreSdk";

struct GameEngineParameter {
    std::optional<Store::Callback> Callback;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"callback", &GameEngineParameter::Callback}};
    }
};

struct GameEngine {
    Host::Text GameEngineName;
    std::optional<Android::GameEngineParameter> GameEngineParameter;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"gameEngineName", &GameEngine::GameEngineName},
                          Member{"gameEngineParameter", &GameEngine::GameEngineParameter}};
    }
};

template <class T>
struct Function {
    Host::Text Kind;
    std::optional<T> Params;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"kind", &Function::Kind}, Member{"params", &Function::Params}};
    }
};

template <class T>
struct RootParameter {
    Host::Text SdkType = StoreSdkType;
    std::optional<Android::GameEngine> GameEngine;
    std::optional<Android::Function<T>> Function;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"sdkType", &RootParameter::SdkType}, Member{"gameEngine", &RootParameter::GameEngine},
                          Member{"function", &RootParameter::Function}};
    }
};

struct SdkParameter {
    Host::Text SdkCommand;
    std::shared_ptr<DozurOvozaSdkAndroidSettings> Setting;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"sdkCommand", &SdkParameter::SdkCommand}, Member{"setting", &SdkParameter::Setting}};
    }
};

/// `SdkParameter` with a parameter of type `T`: a class and a template cannot share one name.
template <class T>
struct SdkParameterOf {
    Host::Text SdkCommand;
    std::shared_ptr<DozurOvozaSdkAndroidSettings> Setting;
    std::optional<T> Param;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"sdkCommand", &SdkParameterOf::SdkCommand},
                          Member{"setting", &SdkParameterOf::Setting}, Member{"param", &SdkParameterOf::Param}};
    }
};

struct MenuParameter {
    Host::Text MenuKind;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"menuKind", &MenuParameter::MenuKind}};
    }
};

struct ReceiptAuthDataParameter {
    Host::Text SdkCommand;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"sdkCommand", &ReceiptAuthDataParameter::SdkCommand}};
    }
};

struct SendSpendEventParameter {
    struct AmountParameter {
        double Amount = 0;

        static constexpr auto Contract() {
            using Host::Json::Member;
            return std::tuple{Member{"amount", &AmountParameter::Amount}};
        }
    };

    Host::Text SdkCommand;
    AmountParameter Param;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"sdkCommand", &SendSpendEventParameter::SdkCommand},
                          Member{"param", &SendSpendEventParameter::Param}};
    }
};

} // namespace Korin::Games::Sdk::Store::Android
