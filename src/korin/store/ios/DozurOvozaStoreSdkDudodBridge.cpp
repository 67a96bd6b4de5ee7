#include <korin/common/SettingsRecords.h>
#include <korin/store/ios/DozurOvozaStoreSdkDudodBridge.h>
#include <korin/store/ios/MainThreadDispatcher.h>

#include <map>
#include <mutex>

namespace Korin::Games::Sdk::Store::Ios {

struct DozurOvozaStoreSdkDudodBridge::State {
    // With no native library to hand the answer's entry to, this build never sets these two.
    bool _isCallbackSet = false;
    void (*_nativeApiResponseCallbackPtr)(std::int32_t, const char*) = nullptr;
    std::int32_t _nextRequestId = 1;
    std::mutex CallbackLock;
    std::map<std::int32_t, Host::Action<const Host::Text&>> NativeCallbacks;
};

template <class Request, class Result>
std::string DozurOvozaStoreSdkDudodBridge::Prepare(const Request& request,
                                                   const Host::Action<const Result&>& callback) {
    EnsureCallbackIsSet();
    auto& state = Host::Static<State>();
    const auto requestId = state._nextRequestId++;
    const std::scoped_lock lock(state.CallbackLock);
    state.NativeCallbacks[requestId] = [callback](const Host::Text& json) {
        Host::CallIfSet(callback, ReadAnswer<Result>(json));
    };
    return ToJson(request);
}

void DozurOvozaStoreSdkDudodBridge::MakeRequest(const MakeRequestParameter& request,
                                                const Host::Action<const DudodMakeRequestResult&>& callback) {
    Prepare(request, callback);
}

void DozurOvozaStoreSdkDudodBridge::Thumbnail(const ThumbnailParameter& request,
                                              const Host::Action<const DudodThumbnailResult&>& callback) {
    Prepare(request, callback);
}

void DozurOvozaStoreSdkDudodBridge::Message(const MessageParameter& request,
                                            const Host::Action<const DudodMessageResult&>& callback) {
    IosMessageParameter message{request};
    message.Body = std::exchange(message.Message, std::nullopt);
    Prepare(message, callback);
}

void DozurOvozaStoreSdkDudodBridge::Inspection(const InspectionParameter& request,
                                               const Host::Action<const DudodInspectionResult&>& callback) {
    Prepare(request, callback);
}

void DozurOvozaStoreSdkDudodBridge::IgnoreList(const IgnoreListParameter& request,
                                               const Host::Action<const DudodIgnoreListResult&>& callback) {
    Prepare(request, callback);
}

void DozurOvozaStoreSdkDudodBridge::People(const PeopleParameter& request,
                                           const Host::Action<const DudodPeopleResult&>& callback) {
    Prepare(request, callback);
}

void DozurOvozaStoreSdkDudodBridge::Payment(const PaymentParameter& request,
                                            const Host::Action<const DudodPaymentResult&>& callback) {
    Prepare(request, callback);
}

void DozurOvozaStoreSdkDudodBridge::OpenTransactionDialog(
    const DudodPaymentResult& item, const Host::Action<const OpenTransactionDialogData&>& callback) {
    // Where the native library would send its answer.
    [[maybe_unused]] const Callback answerTo{ReceiveObject::ObjectName, ReceiveObject::PaymentMethodName};
    EnsureReceiveGameObject(ReceiveObject::ObjectName);
    MainThreadDispatcher::Initialize();
    ReceiveCode() = ReceiveGo()->GetOrAdd<ReceiveObject>();
    ReceiveCode()->SetPaymentCallback(callback);
    ReceiveCode()->SetPaymentId(item.Response.value().PaymentId);
    ToJson(item.Response.value());
}

void DozurOvozaStoreSdkDudodBridge::OnApiResponse(std::int32_t requestId, const Host::Text& jsonResult) {
    auto& state = Host::Static<State>();
    std::unique_lock lock(state.CallbackLock);
    const auto entry = state.NativeCallbacks.extract(requestId);
    lock.unlock();
    if (entry) {
        MainThreadDispatcher::Instance().Enqueue([answer = entry.mapped(), jsonResult] { answer(jsonResult); });
    }
}

void DozurOvozaStoreSdkDudodBridge::EnsureCallbackIsSet() {
    Host::Static<State>();
}

void DozurOvozaStoreSdkDudodBridge::NativeApiResponseDelegate(std::int32_t requestId, const char* jsonResult) noexcept {
    Host::RunLoggingErrors("DozurOvozaStoreSdkDudodBridge.OnApiResponse",
                           [&] { OnApiResponse(requestId, FromNative(jsonResult)); });
}

} // namespace Korin::Games::Sdk::Store::Ios
