/*
 * Drives the native Android SDK through Java objects and reports back through success and failure
 * actions. A request wraps its actions in an AnswerWatch, puts them into a callback proxy and
 * makes the Java call inside Attempt, which turns an error of the call into a log line and a
 * failure. Replies to validation and payment are parsed and checked by the Report functions before
 * an action runs. Events take the shorter way through SendEvent and have no action to tell. The
 * constructor creates the Java SDK object that all of these calls need.
 */
#include <host/core/Errors.h>
#include <host/core/Log.h>
#include <lumio/bridge/AndroidCallbacks.h>
#include <lumio/bridge/AndroidDeepLinkHelper.h>

#include <atomic>
#include <memory>

namespace Lumio::Sdk::Engine::Android {
namespace {

namespace Java = Host::Java;
using Mobile::FailureAction;

/// Notes whether the native SDK has answered one call. It answers on any thread, and may do so inside the call,
/// before the call raises.
class AnswerWatch {
public:
    /// `action`, which notes the answer before it runs.
    template <class... Parameters>
    Host::Action<Parameters...> Noting(Host::Action<Parameters...> action) const {
        // Shares ownership of the flag, since the watch is a local of the request and may be gone
        // when the answer comes.
        return [answered = m_answered, action = std::move(action)](Parameters... arguments) {
            // Set before the action runs: if the SDK answers inside the call and the call then
            // raises, IfUnanswered already finds the flag set and stays quiet.
            answered->test_and_set();
            Host::CallIfSet(action, std::forward<Parameters>(arguments)...);
        };
    }

    /// `failure`, for an error of the call itself: it runs only if the SDK has not answered, since the caller would
    /// otherwise hear of one call twice.
    FailureAction IfUnanswered(FailureAction failure) const {
        return [answered = m_answered, failure = std::move(failure)](const Host::Text& message) {
            // test_and_set returns the old value and sets the flag in one atomic step, so an
            // answer on another thread cannot slip in between test and set. It gives false when
            // there was no answer yet, and only then is the failure told.
            if (!answered->test_and_set()) {
                Host::CallIfSet(failure, message);
            }
        };
    }

private:
    // The pointer is shared by the actions made from one watch, so each request needs a watch of
    // its own. A watch used for two requests would let the answer to the first silence an error of
    // the second.
    std::shared_ptr<std::atomic_flag> m_answered = std::make_shared<std::atomic_flag>();
};

/// Runs `javaCalls`. Their error is logged after `logPrefix`, and told to `failure`.
void Attempt(const std::string& logPrefix, const FailureAction& failure, const Host::Action<>& javaCalls) {
    // Runs the calls at once, on the caller's thread, which is why the lambdas given to it may
    // capture by reference. What does not derive from std::exception passes through to the caller.
    try {
        javaCalls();
    } catch (const std::exception& error) {
        Host::Log::Error(logPrefix + error.what());
        Host::CallIfSet(failure, error.what());
    }
}

template <class... Arguments>
void SendEvent(const Java::Object& sdk, const std::string& event, const Arguments&... arguments) {
    // The event name doubles as the name of the Java method, so it must match that exactly. The
    // null failure means that an error ends in the log. The Java manager is fetched again for each
    // event, inside Attempt, so that a failure to get it is handled like one of the event itself.
    Attempt("Exception in " + event + " : ", nullptr,
            [&] { sdk.Call<Java::Object>("getDataAnalystManager").Call(event, arguments...); });
}

Java::Object NewJavaPayment(const Payment::PaymentData& data) {
    // Tested before the dereference below. Pay calls this function inside Attempt, so the error
    // reaches the failure action with this message.
    if (!data.item) {
        throw Host::ArgumentError("The payment has no item.");
    }
    const auto& item = *data.item;
    const auto javaItem =
        Java::Class("games.lumio.sdk.payment.PaymentItem")
            .New(item.itemId, item.itemName, item.unitPrice, item.quantity, item.imageUrl, item.description);
    // Java takes these arguments by position, as it does those of the item above, so their order
    // has to follow the Java constructor and not the C++ struct.
    return Java::Class("games.lumio.sdk.payment.PaymentData")
        .New(data.orderId, data.callbackUrl, data.message, javaItem, data.currency);
}

// Calls one of the two actions per result. A reply can be read without an error and still lack an
// id, so the ids are tested before they are dereferenced: a UserSn of "7" with an empty UserId
// ends in failure.
void ReportValidation(const Auth::ValidateResult& result, const ValidateAction& success, const FailureAction& failure) {
    if (result.Exception) {
        Host::CallIfSet(failure, Host::MessageOf(result.Exception));
    } else if (Host::IsAbsentOrEmpty(result.UserSn) || Host::IsAbsentOrEmpty(result.UserId)) {
        Host::CallIfSet(failure, "UserSn or UserId is empty");
    } else {
        Host::CallIfSet(success, *result.UserSn, *result.UserId);
    }
}

void ReportPayment(const Payment::PurchaseResult& result, const PayAction& success, const FailureAction& failure) {
    // An absent Info becomes an empty record, so it falls into the branch for empty ids below and
    // needs no branch of its own. The order time is passed on without a test; only the id and the
    // URL are required.
    const auto payment = result.Info.value_or(Payment::PaymentInfo());
    if (result.Exception) {
        Host::CallIfSet(failure, Host::MessageOf(result.Exception));
    } else if (Host::IsAbsentOrEmpty(payment.PaymentId) || Host::IsAbsentOrEmpty(payment.TransactionUrl)) {
        Host::CallIfSet(failure, "PaymentId or transactionUrl is empty");
    } else {
        Host::CallIfSet(success, *payment.PaymentId, payment.OrderTime, *payment.TransactionUrl);
    }
}

} // namespace

// The activity is set in the initialiser list because InitSDK passes it to Java.
AndroidDeepLinkHelper::AndroidDeepLinkHelper(const ParameterConfig& parameterConfig)
    : engineActivity(Java::CurrentActivity()) {
    InitSDK(parameterConfig, nullptr);
}

// Not wrapped in Attempt, unlike the requests below: a Java error leaves the constructor, and
// LumioSDK::InitializeInstance then destroys the unfinished scene object. The settings are handed
// over by value of the moment, in the order the Java constructor takes them.
void AndroidDeepLinkHelper::InitSDK(const ParameterConfig& parameterConfig, Host::Action<>) {
    const auto parameters =
        Java::Class("games.lumio.sdk.LumioSDKParameterData")
            .New(parameterConfig.MerchantId(), parameterConfig.ServiceId(), parameterConfig.Environment(),
                 parameterConfig.LanguageCode(), parameterConfig.HideLogo());
    sdk = Java::Class("games.lumio.sdk.LumioSDK").New(engineActivity, parameters);
}

void AndroidDeepLinkHelper::Login(Mobile::LoginAction success, FailureAction failure) {
    const AnswerWatch watch;
    // The success action has one user and is moved; the failure is needed again by IfUnanswered in
    // the next statement, so it is copied here.
    const AndroidOnLoginCallback callback{watch.Noting(std::move(success)), watch.Noting(failure)};
    Attempt("Exception in Login : ", watch.IfUnanswered(failure), [&] { sdk.Call("login", callback.ToJava()); });
}

void AndroidDeepLinkHelper::Logout(Host::Action<> success, FailureAction failure) {
    const AnswerWatch watch;
    const AndroidOnLogoutCallback callback{watch.Noting(std::move(success)), watch.Noting(failure)};
    Attempt("", watch.IfUnanswered(failure), [&] { sdk.Call("logout", callback.ToJava()); });
}

void AndroidDeepLinkHelper::Validate(const Host::Text& token, ValidateAction success, FailureAction failure) {
    const AnswerWatch watch;
    // The flag is set when ReportValidation runs one of the two wrapped actions, so a response
    // counts as answered whether it turns out well or badly.
    const AndroidOnHttpCallback callback{
        [success = watch.Noting(std::move(success)), failure = watch.Noting(failure)](const RawResponse& response) {
            ReportValidation(Auth::ValidateResult(response), success, failure);
        }};
    Attempt("Exception in validate : ", watch.IfUnanswered(failure),
            [&] { sdk.Call("validate", token, callback.ToJava()); });
}

void AndroidDeepLinkHelper::Pay(const Payment::PaymentData& paymentData, const Host::Text& token, PayAction success,
                                FailureAction failure) {
    const AnswerWatch watch;
    // Keeps its own copy of the payment, because the response may arrive after the caller's object
    // is gone and PurchaseResult is built from both.
    const AndroidOnHttpCallback callback{[paymentData, success = watch.Noting(std::move(success)),
                                          failure = watch.Noting(failure)](const RawResponse& response) {
        ReportPayment(Payment::PurchaseResult(paymentData, response), success, failure);
    }};
    Attempt("Exception in pay : ", watch.IfUnanswered(failure),
            [&] { sdk.Call("pay", NewJavaPayment(paymentData), token, callback.ToJava()); });
}

void AndroidDeepLinkHelper::OpenPaymentURL(const std::string& url, const std::string& paymentId) {
    // There is no action to tell, so a caller cannot learn from this method that the page failed
    // to open; the log has the error.
    Attempt("Exception in openPaymentURL : ", nullptr, [&] { sdk.Call("openPaymentURL", url, paymentId); });
}

void AndroidDeepLinkHelper::CompletedRegistrationEvent() {
    SendEvent(sdk, "completedRegistrationEvent");
}

void AndroidDeepLinkHelper::LoginEvent() {
    SendEvent(sdk, "loginEvent");
}

void AndroidDeepLinkHelper::StepCompletionEvent(const Host::Text& stepId, const Host::Text& stepName, bool isSuccess) {
    SendEvent(sdk, "stepCompletionEvent", stepId, stepName, isSuccess);
}

void AndroidDeepLinkHelper::TutorialCompletionEvent(const Host::Text& tutorialId, const Host::Text& tutorialName) {
    SendEvent(sdk, "tutorialCompletionEvent", tutorialId, tutorialName);
}

void AndroidDeepLinkHelper::LevelAchievedEvent(std::int32_t level, std::int32_t score) {
    SendEvent(sdk, "levelAchievedEvent", level, score);
}

} // namespace Lumio::Sdk::Engine::Android
