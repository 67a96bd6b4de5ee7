/*
 * Turns tokens, ids and raw platform replies into results that carry a failure in their Exception
 * member instead of throwing it.
 */
#include <lumio/auth/AuthRecords.h>
#include <lumio/core/ReadReply.h>

namespace Lumio::Sdk::Engine::Auth {

LoginResult LoginResult::From(const Host::Text& token, const std::string& complaint) {
    return Host::IsAbsentOrEmpty(token) ? LoginResult(NewError(complaint)) : LoginResult(token.value());
}

ValidateResult::ValidateResult(const Host::Text& userSn, const Host::Text& userId) {
    // One missing id fails the pair: a userSn of "7" without a userId leaves both members unset.
    if (Host::IsAbsentOrEmpty(userSn) || Host::IsAbsentOrEmpty(userId)) {
        Exception = NewError("UserSn or UserId is empty");
    } else {
        UserSn = userSn;
        UserId = userId;
    }
}

ValidateResult::ValidateResult(const RawResponse& response) : Response(response) {
    parseResponse(response);
}

void ValidateResult::parseResponse(const RawResponse& response) {
    ValidateInfo reply;
    // Names 0 and 200 as the reply codes that mean success. The ids are then copied without a test
    // for emptiness, which ReportValidation makes later.
    Exception = ReadReply(response, {ValidateCode::SUCCESS, ValidateCode::PRODUCTION_SUCCESS}, reply);
    if (!Exception) {
        UserSn = reply.data.userSn;
        UserId = reply.data.uuid;
    }
}

} // namespace Lumio::Sdk::Engine::Auth
