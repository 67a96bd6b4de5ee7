#include <host/core/Static.h>
#include <korin/common/MarloStoreNavigation.h>
#include <korin/store/DozurOvozaSdkNativeBridge.h>
#include <korin/store/NativeCallbackHandler.h>

namespace Korin::Games::Sdk::Store {
namespace {

OpenTransactionDialogResult OutcomeOf(const std::string& text) {
    const auto model = DozurOvozaSdkNativeBridge::TryRead<OpenTransactionDialogModel>(text);
    if (model && model->Cancel) {
        return OpenTransactionDialogResult::Cancel;
    }
    return model && model->ResponseCode == "ok" ? OpenTransactionDialogResult::Success
                                                : OpenTransactionDialogResult::Error;
}

} // namespace

struct NativeCallbackHandler::State {
    PaymentCallback CallbackPayment;
    Host::Text PaymentId;
    Host::Action<const std::string&> CallbackMonthlyService;
};

void NativeCallbackHandler::SetPaymentCallback(PaymentCallback callback) {
    Host::Static<State>().CallbackPayment = std::move(callback);
}

NativeCallbackHandler::PaymentCallback NativeCallbackHandler::GetPaymentCallback() const {
    return Host::Static<State>().CallbackPayment;
}

void NativeCallbackHandler::SetPaymentId(Host::Text paymentId) {
    Host::Static<State>().PaymentId = std::move(paymentId);
}

void NativeCallbackHandler::SetMonthlyServiceCallback(Host::Action<const std::string&> callback) {
    Host::Static<State>().CallbackMonthlyService = std::move(callback);
}

void NativeCallbackHandler::OnPaymentCallback(const std::string& text) {
    Util::MarloStoreNavigation::EndAwaitingReturnSilently();
    OpenTransactionDialogData data{.Status = OutcomeOf(text), .PaymentId = Host::Static<State>().PaymentId};
    if (data.Status == OpenTransactionDialogResult::Error) {
        data.Error = Error{.Message = text};
    }
    Host::CallIfSet(GetPaymentCallback(), data);
}

void NativeCallbackHandler::OnMonthlyServiceCallback(const std::string& text) {
    Util::MarloStoreNavigation::EndAwaitingReturnSilently();
    Host::CallIfSet(Host::Static<State>().CallbackMonthlyService, text);
}

bool NativeCallbackHandler::OnMessage(std::string_view method, const std::string& text) {
    if (method == InitializeMethodName) {
        OnInitializeCallback(text);
    } else if (method == PaymentMethodName) {
        OnPaymentCallback(text);
    } else if (method == MonthlyServiceMethodName) {
        OnMonthlyServiceCallback(text);
    } else {
        return false;
    }
    return true;
}

} // namespace Korin::Games::Sdk::Store
