#pragma once

#include <host/json/Contract.h>
#include <lumio/core/RawResponse.h>

namespace Lumio::Sdk::Engine::Auth {

/// Who is logged in. A login gives the token, and its validation the two ids.
struct AuthInfo {
    Host::Text UserId{};
    Host::Text UserSn{};
    Host::Text Token;
};

/// Has either a token or an exception.
struct LoginResult {
    explicit LoginResult(std::string token) : Token(std::move(token)) {}
    // NOLINTNEXTLINE(bugprone-throw-keyword-missing): the error is kept as a value.
    explicit LoginResult(std::exception_ptr exception) : Exception(std::move(exception)) {}

    /// The result for what a login page handed over: without a token, a failure that says `complaint`.
    static LoginResult From(const Host::Text& token, const std::string& complaint);

    Host::Text Token;
    std::exception_ptr Exception;
};

struct LogoutResult {
    LogoutResult() = default;
    explicit LogoutResult(std::exception_ptr exception) : Exception(std::move(exception)) {}

    std::exception_ptr Exception;
};

struct ValidateResult {
    /// A failure unless both are given.
    ValidateResult(const Host::Text& userSn, const Host::Text& userId);
    /// What the platform replied, where the ids may be empty. The HTTP status plays no part.
    explicit ValidateResult(const RawResponse& response);

    void parseResponse(const RawResponse& response);

    Host::Text UserSn;
    Host::Text UserId;
    std::exception_ptr Exception;
    std::optional<RawResponse> Response;
};

enum class ValidateCode : std::int32_t {
    SUCCESS = 0,
    PRODUCTION_SUCCESS = 200,
    MERCHANT_OR_SERVICE_ID_ERROR = -1,
    EXCEPTION = -99,
};

struct ValidateData {
    Host::Text userSn;
    Host::Text uuid;

    static constexpr auto Contract() {
        using Host::Json::Member;
        return std::tuple{Member{"userSn", &ValidateData::userSn}, Member{"uuid", &ValidateData::uuid}};
    }
};

/// The platform's reply to a validation.
using ValidateInfo = Reply<ValidateData>;

} // namespace Lumio::Sdk::Engine::Auth
