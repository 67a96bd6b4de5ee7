/*
 * Decides what becomes of a store request that did not simply succeed. A refusal is read as
 * version 1 or version 2 according to `Refusals`, recorded, and turned into a `Failure`; a network
 * error leads to another attempt or, when none is left, to a recorded `Failure`. Both paths set
 * the store's last error before the caller is told.
 */
#include <host/core/Errors.h>
#include <korin/api/usage_log/UsageLogSender.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>
#include <korin/iap/state/StoreLogicUtil.h>
#include <korin/iap/store/StoreStep.h>

namespace Korin::Games::Sdk::Engine::Purchasing {
namespace {

namespace UsageLog = Sdk::Receipt::StoreWeb::Api::UsageLog;

void RecordAndReport(const DozurOvozaIapStoreError& error, const Host::Text& rawJson = {}) {
    StoreLogicUtil::SetError(error);
    UsageLog::UsageLogSender::Instance().SendError(error.GetErrorKind(), error.GetStringErrorCode(), std::nullopt,
                                                   rawJson);
}

} // namespace

void StoreStep::Announce() const {
    UsageLog::UsageLogSender::Instance().SendEvent(Event, UsageLog::EventName::EXECUTE);
}

void StoreStep::RecordError(std::int32_t code, const std::string& message, const std::exception_ptr& exception) const {
    RecordAndReport({Kind, code, message, exception});
}

bool StoreStep::IsAlreadyDone(std::int64_t status, const std::string& body) const {
    // Without an `AlreadyDoneCode` the body is not read at all. With one, it is read as version 1,
    // whatever `Refusals` says.
    return AlreadyDoneCode && StoreLogicUtil::Disassembly(status, body).Code == *AlreadyDoneCode;
}

StoreStep::Failure StoreStep::RecordRefusal(std::int64_t status, const std::string& body) const {
    const bool isVersion1 = Refusals == Refusal::Version1 || Refusals == Refusal::Version1WithRawBody;
    const auto cause = isVersion1 ? StoreLogicUtil::Disassembly(status, body)
                                  : StoreLogicUtil::DisassemblyForSubscription(status, body);
    // Serves every case but `Version2`, which builds its own error to carry the code string too.
    const DozurOvozaIapStoreError plain(Kind, cause.Code, cause.Message, std::exception_ptr());
    switch (Refusals) {
    case Refusal::Version1:
        RecordAndReport(plain);
        break;
    case Refusal::Version1WithRawBody:
        RecordAndReport(plain, body);
        break;
    case Refusal::Version2:
        RecordAndReport({Kind, true, cause.Code, cause.CodeString, cause.Message});
        break;
    case Refusal::Version2Unreported:
        // Sets the last error only; nothing is sent to the usage log.
        StoreLogicUtil::SetError(plain);
        break;
    }
    // The reason is the same for every refusal. `NetworkReason` applies to network errors alone.
    return {InternalInitializationFailureReason::AppNotKnown, cause.Message};
}

void StoreStep::OnNetworkError(std::int32_t count, Net::NetworkErrorKind kind, const std::exception_ptr& exception,
                               const Host::Action<std::int32_t>& retry,
                               const Host::Action<const Failure&>& onFailure) const {
    // A negative count rules out retries, so such a request fails at its first network error with
    // `ConnectionError`, as does any kind other than `Connection`.
    const bool mayRetry = kind == Net::NetworkErrorKind::Connection && count >= 0;
    // Attempts count from 0, so a maximum of 3, say, allows four: counts 0, 1 and 2 each lead to
    // another, and a failure at count 3 ends with `ConnectionMaxRetry`.
    if (mayRetry && count < DozurOvozaIapUtil::MAX_API_RETRY_COUNT) {
        retry(count + 1);
        return;
    }
    RecordError(mayRetry ? DozurOvozaIapStoreErrorCode::ConnectionMaxRetry
                         : DozurOvozaIapStoreErrorCode::ConnectionError,
                NameOf(kind), exception);
    onFailure({NetworkReason, exception && TellsException ? Host::MessageOf(exception) : NameOf(kind)});
}

} // namespace Korin::Games::Sdk::Engine::Purchasing
