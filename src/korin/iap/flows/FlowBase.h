#pragma once

#include <korin/api/TesseraApi.h>
#include <korin/iap/dialogs/common/CommonDialogs.h>
#include <korin/iap/dialogs/toolkit/LogoManager.h>
#include <korin/iap/dialogs/toolkit/SingletonComponent.h>
#include <korin/iap/state/ErrorObject.h>

namespace Korin::Games::Sdk::Tessera::Ui {

/// Sends the player to the point charge, behind the loading dialog, which it leaves to the two actions to hide. One of
/// them runs, as soon as it is known whether the page has opened.
void OpenPointCharge(const std::string& payload, const Host::Action<>& onOpened, const Host::Action<>& onFailed);

/// Hides whatever dialog of either flow is up.
void HideFlowDialogs();

/// What the two purchase flows share. A flow `T` is a state machine that takes one `Step` in each frame, and ends with
/// exactly one result: a `Receipt` or an error. Only a scene load ends it without one, and answers and buttons that
/// come after its end touch nothing.
template <class T, class Receipt>
class FlowBase : public SingletonComponent<T> {
public:
    using SuccessAction = Host::Action<const Receipt&>;
    using ErrorAction = Host::Action<const ErrorObject&>;

    /// Whether a flow of this type has begun and not yet ended.
    static bool IsUnderWay() { return T::HasInstance() && T::Instance()._isUnderWay; }

    ErrorObject GetErrorObject(std::int32_t code, const Host::Text& message = std::nullopt) const {
        return ErrorObject::Of(_product, code, message);
    }

protected:
    template <class Answer>
    struct Outcomes {
        /// An error that it raises comes back as a network error, like one in parsing the answer.
        Host::Action<const Answer&> Success;
        Host::Action<std::int64_t /*status*/, const std::string& /*body*/> Failure;
        Host::Action<> NetworkError;
    };

    virtual void Step() = 0;

    void Begin(Host::Purchasing::ProductDefinition product, Host::Text developerPayload, SuccessAction successAction,
               ErrorAction errorAction) {
        _product = std::move(product);
        _developerPayload = std::move(developerPayload);
        _successAction = std::move(successAction);
        _errorAction = std::move(errorAction);
        _isUnderWay = true;
    }

    /// Reports the error if there is one, or else the receipt, and clears the flow away.
    void Finish() {
        if (!std::exchange(_isUnderWay, false)) {
            return;
        }
        HideFlowDialogs();
        if (!_receipt && !_error) {
            // No flow should end so, but the game is owed an answer all the same.
            _error = GetErrorObject(Engine::Purchasing::DozurOvozaIapStoreErrorCode::PurchasingFailure);
        }
        Host::RunLoggingErrors("FlowBase.Finish", [this] {
            if (_error) {
                Host::CallIfSet(_errorAction, *_error);
            } else {
                Host::CallIfSet(_successAction, _receipt.value());
            }
        });
        LogoManager::Release();
        T::DestroyRoot();
    }

    /// Runs a piece of the flow. Nothing would move the flow on after an error in it, so that ends the purchase: as a
    /// success if it is paid for, and else as a failure.
    template <class Work>
    void Run(const Work& work) {
        if (Host::RunLoggingErrors("FlowBase.Run", work)) {
            return;
        }
        Finish();
    }

    /// `work` as an action for a button or another outside caller, which may outlive the flow.
    template <class Work>
    Host::Action<> Later(Work work) {
        return this->Guard([this, work] { Run(work); });
    }

    /// The same for a button of `Dialog` that also closes it.
    template <class Dialog, class Work>
    Host::Action<> Closing(Work work) {
        return Later([work] {
            Dialog::Hide();
            work();
        });
    }

    /// Shows a dialog that the flow is going to wait for.
    template <class Dialog, class... Arguments>
    static void Present(const Arguments&... arguments) {
        Dialog::Show(arguments...);
        RequireShown<Dialog>();
    }

    template <class Dialog>
    static void RequireShown() {
        if (!Dialog::Current()) {
            throw Host::InvalidOperationError("The dialog " + Dialog::Path() + " could not be shown.");
        }
    }

    template <class Answer>
    void Send(const Api::TesseraApi<Answer>& request, std::type_identity_t<Outcomes<Answer>> outcomes) {
        const auto succeed = [next = outcomes.Success](const auto&, auto, const auto&, Answer answer) { next(answer); };
        const auto fail = [this, next = outcomes.Failure](const auto&, auto status, const auto&, const auto& body) {
            this->Run([&] { next(status, body); });
        };
        const auto giveUp = [this, next = outcomes.NetworkError](const auto&, auto, const auto&) { this->Run(next); };
        request.Request(this->Guard(succeed), this->Guard(fail), this->Guard(giveUp));
    }

    /// What the service's receipts say of a payment whose answer went astray.
    struct PaymentCheck {
        /// The receipt of the order, which the service issued all the same.
        Host::Action<const Receipt&> Paid;
        /// There is none: the payment has not been made.
        Host::Action<> Unpaid;
        /// The player gave up asking. The flow's error says that the outcome is unknown (800 when the service refused
        /// to list the receipts, 801 when it did not answer), and the flow is to end.
        Host::Action<> Unknown;
        /// The order's receipt if the store has it already, from a fetch that may have handed it to the game. The game
        /// may have consumed it since, and then the service lists it no more.
        std::function<std::optional<Receipt>()> Known;
    };

    /// Asks the service whether the order was paid for, after its payment was answered with anything but a receipt:
    /// a refusal of a payment that was made already, or a lost answer, may hide one. `find` picks the order's receipt
    /// out of the answer to `makeQuestion()`, and may raise when it cannot read the answer. A receipt of the order that
    /// the store holds already answers before each question is sent, before the service's list, and also when the
    /// player gives up. While neither says, the player may ask again or give up; the next fetch of purchases then
    /// brings the purchase if it was paid. So a flow never reports a payment as failed or cancelled, nor withdraws its
    /// order, before the service has said. The loading dialog stays up while the flow asks.
    template <class MakeQuestion, class Find>
    void ConfirmPayment(MakeQuestion makeQuestion, Find find, PaymentCheck check) {
        using Answer = typename decltype(makeQuestion())::Result;
        const auto takeKnown = [this, check] {
            const auto receipt = check.Known();
            if (receipt) {
                _error.reset();
                check.Paid(*receipt);
            }
            return receipt.has_value();
        };
        if (takeKnown()) {
            return;
        }
        const auto look = [find, check, takeKnown](const Answer& answer) {
            if (takeKnown()) {
                return;
            }
            if (const auto receipt = find(answer)) {
                check.Paid(*receipt);
            } else {
                check.Unpaid();
            }
        };
        const auto giveUp = [check, takeKnown] {
            if (!takeKnown()) {
                check.Unknown();
            }
        };
        using Code = Engine::Purchasing::DozurOvozaIapStoreErrorCode;
        // Until the service says, the error stands ready, so that even a breakdown reports the outcome as unknown.
        const auto askAgain = [this, makeQuestion, find, check, giveUp](std::int32_t code) {
            _error = GetErrorObject(code);
            Subscription::ShowLoading::Hide();
            const auto again = Closing<Subscription::ShowRetryDialog>([this, makeQuestion, find, check] {
                _error.reset();
                Subscription::ShowLoading::Show();
                ConfirmPayment(makeQuestion, find, check);
            });
            Present<Subscription::ShowRetryDialog>(again, Closing<Subscription::ShowRetryDialog>(giveUp));
        };
        Send(makeQuestion(), {look, [askAgain](auto, const auto&) { askAgain(Code::GetPurchasedReceiptListFailure); },
                              [askAgain] { askAgain(Code::GetPurchasedReceiptListError); }});
    }

    /// Runs `next` whatever becomes of the request.
    template <class Answer>
    void SendAndGoOn(const Api::TesseraApi<Answer>& request, const Host::Action<>& next) {
        const auto goOn = [next](const auto&...) { next(); };
        Send(request, {goOn, goOn, goOn});
    }

    Host::Purchasing::ProductDefinition _product;
    Host::Text _developerPayload;
    std::optional<Receipt> _receipt;
    std::optional<ErrorObject> _error;

private:
    void OnUpdate() final {
        Run([this] { Step(); });
    }

    SuccessAction _successAction;
    ErrorAction _errorAction;
    bool _isUnderWay = false;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
