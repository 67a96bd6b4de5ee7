#include <host/core/Log.h>
#include <host/core/Static.h>
#include <host/json/Reader.h>
#include <korin/common/MarloStoreNavigation.h>
#include <korin/store/NativeCallbackHandler.h>

#include <tuple>
#include <utility>

namespace Korin::Games::Sdk::Store {
namespace {

namespace Json = Host::Json;
using Model = OpenTransactionDialogModel;

/// The members of `message` that have a value of their type. Any other keeps its default.
Model ReadEachMember(const Json::Value& message) {
    Model model;
    const auto read = [&](const auto& member) {
        try {
            if (const auto value = message.Find(member.Key)) {
                Json::Reader{.KeepsDefaults = true}.Read(*value, model.*member.Field);
            }
        } catch (const Json::ReadError&) {
            model.*member.Field = Model().*member.Field;
        }
    };
    std::apply([&](const auto&... member) { (read(member), ...); }, Model::Contract());
    return model;
}

struct PaymentMessage {
    Model Fields;
    /// It names a payment, and not the one whose page is open. A name that is no text is no name of ours.
    bool IsForAnotherPayment = false;
};

/// A text that is no JSON object says nothing but that something went wrong.
PaymentMessage Read(const std::string& text, const Host::Text& pendingId) {
    try {
        const Json::Document document(text);
        const auto named = document.Root().Find(Model::PaymentIdKey);
        const bool isOurs =
            !named || named->IsNull() || (named->IsString() && named->AsString() == Host::OrEmpty(pendingId));
        return {.Fields = ReadEachMember(document.Root()), .IsForAnotherPayment = !isOurs};
    } catch (const Json::ReadError&) {
        return {};
    }
}

/// Only these two members decide, whatever the others hold.
OpenTransactionDialogResult OutcomeOf(const Model& message) {
    if (message.Cancel) {
        return OpenTransactionDialogResult::Cancel;
    }
    return message.ResponseCode == "ok" ? OpenTransactionDialogResult::Success : OpenTransactionDialogResult::Error;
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

Host::Text NativeCallbackHandler::GetPaymentId() const {
    return Host::Static<State>().PaymentId;
}

void NativeCallbackHandler::SetMonthlyServiceCallback(Host::Action<const std::string&> callback) {
    Host::Static<State>().CallbackMonthlyService = std::move(callback);
}

void NativeCallbackHandler::OnPaymentCallback(const std::string& text) {
    Util::MarloStoreNavigation::EndAwaitingReturnSilently();
    auto& state = Host::Static<State>();
    if (!state.CallbackPayment) {
        Host::Log::Warning(
            "NativeCallbackHandler.OnPaymentCallback:nothingPending | dropped a message with nothing pending");
        return;
    }
    const auto message = Read(text, state.PaymentId);
    if (message.IsForAnotherPayment) {
        Host::Log::Warning(
            "NativeCallbackHandler.OnPaymentCallback:otherPayment | dropped a message for another payment");
        return;
    }
    OpenTransactionDialogData data{
        .Status = OutcomeOf(message.Fields), .PaymentId = std::exchange(state.PaymentId, {}), .Error = std::nullopt};
    if (data.Status == OpenTransactionDialogResult::Error) {
        data.Error = Error{.Message = text};
    }
    std::exchange(state.CallbackPayment, nullptr)(data);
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
