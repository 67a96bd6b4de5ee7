/*
 * Sends the Dudod calls to the plug-in and hands their typed results to the game. A request is
 * wrapped in its BridgeParameter, and Send writes the command, asks and checks the HTTP status
 * before the callback runs. The payment page works in two steps: OpenTransactionDialog waits for
 * the next frame, then OpenPaymentPage files the callback and payment id in the shared
 * ReceiveCode(), where the plug-in's later message is matched to them.
 */
#include <host/core/Log.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/store/ApiCoroutine.h>
#include <korin/store/android/DozurOvozaStoreSdkDudodBridge.h>
#include <korin/store/android/DudodParameter.h>

namespace Korin::Games::Sdk::Store::Android {

namespace {

using Plugin = Util::BridgeJsonUtility;

// The caller names the result type, which has to suit the request. The parameter borrows that
// request, which is why its text is made here, within the call.
template <class Result>
Result Send(const DudodParameter& parameter) {
    auto result = Plugin::Ask<Result>(parameter.ConvertToJson());
    // Done before any callback, so a status such as 404 reaches the game together with an Error.
    DozurOvozaSdkNativeBridge::CheckHttpStatus(result.HttpStatus, result.Error, result.RawBody);
    return result;
}

} // namespace

void DozurOvozaStoreSdkDudodBridge::MakeRequest(const MakeRequestParameter& request,
                                                const Host::Action<const DudodMakeRequestResult&>& callback) {
    // The key is filled into a copy, so the caller's request stays as it was. The copy lives until
    // Send has returned, which the borrowing parameter needs.
    auto keyed = request;
    // A key in the request wins over the one in the settings. Before the settings exist there is
    // none to take, and the field stays as given.
    if (Host::IsAbsentOrEmpty(keyed.SignaturePublicKey) && Settings()) {
        keyed.SignaturePublicKey = Settings()->OauthSignaturePublicKey();
    }
    auto result = Send<DudodMakeRequestResult>(MakeRequestBridgeParameter(keyed));
    if (result.Response) {
        // The headers are dug out of the body text. If it holds no such block, Headers keeps what
        // the answer brought.
        const auto block = KorinJsonUtil::GetHeadersJson("headers", result.Response->Body);
        if (!Host::IsAbsentOrEmpty(block)) {
            result.Response->Headers = KorinJsonUtil::GetHeadersDictionary(block);
        }
    }
    Host::CallIfSet(callback, result);
}

void DozurOvozaStoreSdkDudodBridge::Thumbnail(const ThumbnailParameter& request,
                                              const Host::Action<const DudodThumbnailResult&>& callback) {
    Host::CallIfSet(callback, Send<DudodThumbnailResult>(ThumbnailBridgeParameter(request)));
}

void DozurOvozaStoreSdkDudodBridge::Message(const MessageParameter& request,
                                            const Host::Action<const DudodMessageResult&>& callback) {
    Host::CallIfSet(callback, Send<DudodMessageResult>(MessageBridgeParameter(request)));
}

void DozurOvozaStoreSdkDudodBridge::Inspection(const InspectionParameter& request,
                                               const Host::Action<const DudodInspectionResult&>& callback) {
    Host::CallIfSet(callback, Send<DudodInspectionResult>(InspectionBridgeParameter(request)));
}

void DozurOvozaStoreSdkDudodBridge::IgnoreList(const IgnoreListParameter& request,
                                               const Host::Action<const DudodIgnoreListResult&>& callback) {
    auto result = Send<DudodIgnoreListResult>(IgnoreListBridgeParameter(request));
    // A response without a list gets an empty one, so the game can loop over it. A missing
    // Response stays missing.
    if (result.Response && !result.Response->Items) {
        result.Response->Items.emplace();
    }
    Host::CallIfSet(callback, result);
}

void DozurOvozaStoreSdkDudodBridge::People(const PeopleParameter& request,
                                           const Host::Action<const DudodPeopleResult&>& callback) {
    Host::CallIfSet(callback, Send<DudodPeopleResult>(PeopleBridgeParameter(request)));
}

void DozurOvozaStoreSdkDudodBridge::Payment(const PaymentParameter& request,
                                            const Host::Action<const DudodPaymentResult&>& callback) {
    Host::CallIfSet(callback, Send<DudodPaymentResult>(PaymentBridgeParameter(request)));
}

void DozurOvozaStoreSdkDudodBridge::OpenTransactionDialog(
    const DudodPaymentResult& item, const Host::Action<const OpenTransactionDialogData&>& callback) {
    // Both arguments are copied, since the caller's objects may be gone when the frame runs.
    ApiCoroutine::RunNextFrame([item, callback] {
        if (!callback) {
            Host::Log::Error("DozurOvozaStoreSdkDudodBridge.OpenTransactionDialog | dialog callback is not set");
        } else if (!item.Response || !OpenPaymentPage(item, callback)) {
            // Reached without a Response or when the page did not open. The Response is tested
            // first because OpenPaymentPage calls value() on it, which throws on an empty
            // optional.
            callback({.Status = OpenTransactionDialogResult::Error,
                      .Error = Error{.Message = "Failed to open the transaction dialog."}});
        }
    });
}

bool DozurOvozaStoreSdkDudodBridge::OpenPaymentPage(DudodPaymentResult item,
                                                    const ReceiveObject::PaymentCallback& callback) {
    item.Callback = {ReceiveObject::ObjectName, ReceiveObject::PaymentMethodName};
    EnsureReceiveCode();
    // The earlier callback and id are kept as a pair. If payment 1 waits and the page for payment
    // 2 fails to open, both values of payment 1 go back below.
    auto waiting = ReceiveCode()->GetPaymentCallback();
    auto waitingId = ReceiveCode()->GetPaymentId();
    // Filed before the command is sent, so the plug-in's message finds its receiver however soon
    // it comes.
    ReceiveCode()->SetPaymentCallback(callback);
    ReceiveCode()->SetPaymentId(item.Response.value().PaymentId);
    const auto command = Plugin::GenerateOpenTransactionRequestJson(&item, DozurOvozaSdkUtil::GameEngineName);
    // AnswerOf makes a result of a failed call, so the restoring below still runs instead of being
    // skipped by a raise.
    if (AnswerOf([&] { return Plugin::Ask<SdkResult>(command); }).IsStartedPaymentView) {
        return true;
    }
    // Our caller answers a page that did not open, and no later message may answer it again. A page that was already
    // open may still be paid, so it goes on waiting for its own message.
    ReceiveCode()->SetPaymentCallback(std::move(waiting));
    ReceiveCode()->SetPaymentId(std::move(waitingId));
    return false;
}

} // namespace Korin::Games::Sdk::Store::Android
