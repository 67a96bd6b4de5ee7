#pragma once

#include <korin/common/Error.h>

namespace Korin::Games::Sdk::Store {

/// The result of signing in. A game reads the ids from `DozurOvozaSdk`.
struct ResultLoginData {
    Host::Text ErrorMessage{};
    bool IsInitialized = false;
    Host::Text OpenId{};
    Host::Text AccessToken{};
};

struct SendSpendEventData {
    bool IsSuccess = false;
    Host::Text ErrorMessage;
};

enum class OpenTransactionDialogResult : std::int32_t { None, Success, Cancel, Error };

/// How the player left the payment page.
struct OpenTransactionDialogData {
    OpenTransactionDialogResult Status = OpenTransactionDialogResult::None;
    Host::Text PaymentId{};
    std::optional<Sdk::Error> Error{};
};

/// What every answer of the plug-in may carry.
struct PluginResult {
    std::optional<Sdk::Error> Error;

    static constexpr auto Contract() { return std::tuple{Host::Json::Member{"error", &PluginResult::Error}}; }
};

/// An answer that holds nothing but an error with that message.
template <class Result>
Result Failed(const Host::Text& message) {
    Result result;
    result.Error = Sdk::Error{.Message = message};
    return result;
}

struct InitializeResult : PluginResult {
    bool IsAlreadyInitialized = false;
    bool IsInitializeStarted = false;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Host::Json::Inherits<PluginResult>{},
                          Member{"isAlreadyInitialized", &InitializeResult::IsAlreadyInitialized},
                          Member{"isInitializeStarted", &InitializeResult::IsInitializeStarted}};
    }
};

struct ReceiptAuthDataResult : PluginResult {
    Host::Text AccessToken;
    Host::Text KorinAccessToken;
    Host::Text OpenId;
    Host::Text KorinOpenId;

    static constexpr auto Contract() {
        using Host::Json::Member;
        using Self = ReceiptAuthDataResult;
        return std::tuple{Host::Json::Inherits<PluginResult>{}, Member{"accessToken", &Self::AccessToken},
                          Member{"korinAccessToken", &Self::KorinAccessToken}, Member{"openId", &Self::OpenId},
                          Member{"korinOpenId", &Self::KorinOpenId}};
    }
};

struct GetGamesIdResult : PluginResult {
    Host::Text GamesId;

    const Host::Text& DozurOvozaId() const { return GamesId; }
    void SetDozurOvozaId(Host::Text id) { GamesId = std::move(id); }

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Host::Json::Inherits<PluginResult>{}, Member{"gamesId", &GetGamesIdResult::GamesId},
                          Member{"dozurOvozaId", &GetGamesIdResult::GamesId}};
    }
};

struct IsInitializedResult : PluginResult {
    bool IsInitialized = false;

    static constexpr auto Contract() {
        return std::tuple{Host::Json::Inherits<PluginResult>{},
                          Host::Json::Member{"isInitialized", &IsInitializedResult::IsInitialized}};
    }
};

struct SdkResult : PluginResult {
    bool IsStartedPaymentView = false;
    bool IsSuccess = false;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Host::Json::Inherits<PluginResult>{},
                          Member{"isStartedPaymentView", &SdkResult::IsStartedPaymentView},
                          Member{"isSuccess", &SdkResult::IsSuccess}};
    }
};

struct SendSpendEventResult : PluginResult {
    bool Success = false;

    static constexpr auto Contract() {
        return std::tuple{Host::Json::Inherits<PluginResult>{},
                          Host::Json::Member{"success", &SendSpendEventResult::Success}};
    }
};

struct StandaloneLogoutResult : PluginResult {
    bool Success = false;

    // This one key starts with a capital.
    static constexpr auto Contract() {
        return std::tuple{Host::Json::Inherits<PluginResult>{},
                          Host::Json::Member{"Success", &StandaloneLogoutResult::Success}};
    }
};

/// The plug-in's message when the payment page closes. It is read member by member, so that a member of another type
/// spoils only itself.
struct OpenTransactionDialogModel {
    static constexpr std::string_view PaymentIdKey = "payment_id";

    Host::Text ResponseCode;
    Host::Text PaymentId;
    bool Cancel = false;

    static constexpr auto Contract() {
        using Host::Json::Member;
        using Self = OpenTransactionDialogModel;
        return std::tuple{Member{"response_code", &Self::ResponseCode}, Member{PaymentIdKey, &Self::PaymentId},
                          Member{"cancel", &Self::Cancel}};
    }
};

} // namespace Korin::Games::Sdk::Store
