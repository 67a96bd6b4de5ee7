/*
 * Runs the purchase of one subscription as a state machine. `Execution` sets the first state,
 * `Step` carries out the current one, and answers and buttons choose the next. The usual path goes
 * from the readiness check through the card check and choice of method to the order, then to a
 * card or balance check, the confirmation, the payment and its receipt. `_orderModel` holds the
 * order in progress and links these steps: a new order is placed only after the old one has been
 * dropped, and paying needs one. Failures and cancellation record `_error` before they lead to the
 * end.
 */
#include <korin/api/v2/Credit.h>
#include <korin/common/MarloStoreNavigation.h>
#include <korin/common/OpenNativeBrowser.h>
#include <korin/iap/dialogs/common/CommonDialogs.h>
#include <korin/iap/dialogs/subscription/SubscriptionDialogs.h>
#include <korin/iap/flows/SubscriptionProcess.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>
#include <korin/iap/state/StoreLogicUtil.h>

#include <algorithm>
#include <array>

namespace Korin::Games::Sdk::Tessera::Ui::Subscription {
namespace {

namespace V2 = Api::Version2;

using Code = Engine::Purchasing::DozurOvozaIapStoreErrorCode;
using Engine::Purchasing::DozurOvozaIapUtil;
using Engine::Purchasing::ServiceLocale;
using Engine::Purchasing::StoreLogicUtil;
using ExtendCode = Engine::Purchasing::DozurOvozaIapStoreSubscriptionExtendErrorCode;
using State = SubscriptionState;

// The only `PurchaseState` that `TakeReceipt` accepts as paid.
constexpr std::int32_t Purchased = 1;

constexpr const char* AlreadyPurchasedText = "既に購入済みの為、購入処理に失敗しました。";
constexpr const char* LoginExpiredText = "ログインの有効期限が切れました。\nゲームを再起動してください。";
constexpr const char* UnexpectedText = "予期せぬエラーが発生しました。";
constexpr const char* FatalText = "致命的なエラーです。\nゲームを再起動してください。";

/// What the error dialog says about one of the service's codes.
struct Explanation {
    std::string_view Code;
    const char* Text = UnexpectedText;
    bool IsCommercial = false;
};

// A code outside the table gets the unexpected-error text and is not commercial. The result may
// hold a view of the argument, so it must not outlive the caller's string.
Explanation ExplanationOf(std::string_view code) {
    static constexpr auto known = std::to_array<Explanation>({
        {ExtendCode::PurchaseCreditAltError, "購入処理に失敗しました。再度操作をお試しください。"},
        {ExtendCode::AlreadyPurchasedError, AlreadyPurchasedText},
        {ExtendCode::AlreadyPurchasedAltError, AlreadyPurchasedText},
        {ExtendCode::AlreadyCanceledError, AlreadyPurchasedText, true},
        {ExtendCode::AlreadyCanceledAltError, AlreadyPurchasedText, true},
        {Code::ExpireLoginErrorNo1, LoginExpiredText},
        {Code::ExpireLoginErrorNo2, LoginExpiredText},
        {Code::ExpireLoginErrorNo5, LoginExpiredText},
    });
    const auto* found = std::ranges::find(known, code, &Explanation::Code);
    return found != known.end() ? *found : Explanation{code};
}

/// Raises when a successful answer has nothing in it, which then counts as an answer that could not be read.
template <class Body>
const Body& BodyOf(const std::optional<V2::ResultModel<Body>>& answer) {
    // The result refers into the answer, so it may be used only as long as the answer lives.
    if (!answer || !answer->Body) {
        throw Host::Json::ReadError("the answer has no body");
    }
    return *answer->Body;
}

} // namespace

void SubscriptionProcess::Execution(Host::Purchasing::ProductDefinition product, Host::Text developerPayload,
                                    SuccessAction successAction, ErrorAction errorAction) {
    // Comes first because the inventory lookup below reads `_product`, while `product` itself has
    // been moved from.
    Begin(std::move(product), std::move(developerPayload), std::move(successAction), std::move(errorAction));
    _inventoryItem = StoreLogicUtil::SubscriptionInventory().FindItem(_product);
    _error.reset();
    _receipt.reset();
    _completedRecheckingCredit = false;
    _state = State::InitSdk;
}

// A state without a case does nothing, which is how the flow waits for an answer or a button. A
// state handled here must be replaced during its own call, or the next step would run it again and
// send its request twice.
void SubscriptionProcess::Step() {
    switch (_state) {
    case State::InitSdk:
        return CheckReadiness();
    case State::CheckCredit:
        return CheckCard();
    case State::ReCheckCredit:
        return RecheckCard();
    case State::ChangePayMethod:
        // The loading dialog stays up after the deletion because the card check that follows shows
        // it again at once.
        return DropOrder(State::CheckCredit, /*keepsLoading=*/true);
    case State::CreateOrder:
        return PlaceOrder();
    case State::CheckPointBalance:
        return ReadBalance();
    case State::Cancel:
        return Cancel();
    case State::Purchasing:
        return Pay();
    case State::Finish:
        // Cleared before the call, so that a state set while `Finish` runs is not overwritten.
        _state = State::None;
        return Finish();
    default:
        return;
    }
}

// Builds the three ways a request can end. Success hides the loading dialog and hands on the
// answer, a refusal goes to the error dialogs, and a network error offers a retry that only sets
// `RetryState`. For the balance, that state is `CheckPointBalance`, so the next step sends the
// request again.
template <class Answer>
SubscriptionProcess::Outcomes<Answer> SubscriptionProcess::OutcomesOf(Errors errors,
                                                                      Host::Action<const Answer&> onAnswer) {
    const auto succeed = [onAnswer = std::move(onAnswer)](const Answer& answer) {
        ShowLoading::Hide();
        onAnswer(answer);
    };
    const auto fail = [this, errors](std::int64_t status, const std::string& body) {
        // Only a request with `ReportsBody` passes the service's body on as the error message.
        // Maintenance and unreadable bodies are reported with the body in either case.
        ShowErrorResponse(body, errors.Failure, status, errors.ReportsBody ? body : "");
    };
    const auto offerRetry = [this, errors] { OfferRetry([this, errors] { _state = errors.RetryState; }); };
    return {succeed, fail, offerRetry};
}

template <class Answer>
void SubscriptionProcess::Ask(const Api::TesseraApi<Answer>& request, Errors errors,
                              std::type_identity_t<Host::Action<const Answer&>> onAnswer) {
    // Must precede `Send`, since an outcome sets the next state and this would overwrite it.
    StartWaiting();
    Send(request, OutcomesOf(errors, std::move(onAnswer)));
}

void SubscriptionProcess::StartWaiting() {
    // `Step` has no case for this state, so the request is not sent again while its answer is
    // awaited.
    _state = State::ShowLoading;
    ShowLoading::Show();
}

void SubscriptionProcess::CheckReadiness() {
    // Drops only the local copy and asks for no deletion. After a completed purchase the paid
    // order is still held here, and without this reset `PlaceOrder` would ask the service to
    // delete it.
    _orderModel.reset();
    const auto& payments = DozurOvozaIapUtil::ValidPayments();
    if (!DozurOvozaIapUtil::IsSdkReady()) {
        _error = GetErrorObject(Code::Uninitialized);
        _state = State::Finish;
    } else if (payments.ValidPaymentTypes().empty()) {
        _error = GetErrorObject(Code::ValidPaymentNothing, "ValidPayment is nothing.");
        // With points as the only method, neither the card check nor the choice of method is
        // needed, and the order comes next.
        _state = State::Finish;
    } else if (payments.GetSinglePaymentType() == PaymentType::KorinPoint) {
        OrderBy(PaymentType::KorinPoint);
    } else {
        _state = State::CheckCredit;
    }
}

void SubscriptionProcess::CheckCard() {
    Ask(V2::Credit::CheckCreditAvailability(), {Code::PurchasingError, State::CheckCredit}, [this](const auto& answer) {
        // A single method leaves nothing to choose, so the answer's content is not read here.
        // `RecheckCard` looks at it once the order is placed.
        if (DozurOvozaIapUtil::ValidPayments().IsPaymentSingle()) {
            OrderBy(PaymentType::CreditCard);
        } else {
            OfferMethods(BodyOf(answer).HasCredit);
        }
    });
}

void SubscriptionProcess::OfferMethods(bool hasCard) {
    using Dialog = ShowSelectOrderMethodDialog;
    // Only waits. The dialog's buttons set the next state: an order by card or points, the
    // registration of a card, or the cancellation.
    _state = State::ShowSelectMethod;
    Present<Dialog>(Item(), hasCard, Closing<Dialog>([this] { OrderBy(PaymentType::CreditCard); }),
                    Closing<Dialog>([this] { RegisterCard(); }),
                    Closing<Dialog>([this] { OrderBy(PaymentType::KorinPoint); }), Leading<Dialog>(State::Cancel));
}

void SubscriptionProcess::OrderBy(PaymentType method) {
    _selectedPaymentType = method;
    _state = State::CreateOrder;
}

void SubscriptionProcess::RegisterCard() {
    _state = State::SetCreditContinue;
    const auto recheck = Closing<ShowContinueDialog>([this] {
        // Makes `RecheckCard` ask the service again instead of going straight to the confirmation,
        // since the player may come back without having registered a card.
        _completedRecheckingCredit = false;
        _selectedPaymentType = PaymentType::CreditCard;
        _state = State::ReCheckCredit;
    });
    Present<ShowContinueDialog>(Item(), PaymentType::CreditCard, recheck, Leading<ShowContinueDialog>(State::Cancel));
    // If the page does not open, the dialog still lets the player go on or cancel.
    Util::OpenNativeBrowser::OpenURL(DozurOvozaIapUtil::CreditChangeUrl());
}

/// Entered twice on the way to a payment by card: to check the card, and then with its order to confirm.
void SubscriptionProcess::RecheckCard() {
    // Taking the flag also clears it, so one passed check allows one confirmation. A newly
    // registered card without an order runs: check passes, flag set, `CreateOrder`, back here,
    // confirmation. With a card order in place, the second entry follows the check directly.
    if (std::exchange(_completedRecheckingCredit, false)) {
        _selectedPaymentType = PaymentType::CreditCard;
        AskToConfirm(Confirmation::Confirm, PaymentType::CreditCard, 0, [this] { _state = State::Purchasing; });
        return;
    }
    // After a network error the retry goes to `CheckCredit`, so with several valid methods the
    // player chooses again. An order already placed stays until `PlaceOrder` replaces it.
    Ask(V2::Credit::CheckCreditAvailability(), {Code::GetBalanceError, State::CheckCredit}, [this](const auto& answer) {
        if (BodyOf(answer).HasCredit) {
            _completedRecheckingCredit = true;
            // An order placed with points does not count, as its method is fixed. `CreateOrder`
            // then deletes it and places one by card.
            const bool isOrdered = _orderModel && _orderPaymentType == PaymentType::CreditCard;
            _state = isOrdered ? State::ReCheckCredit : State::CreateOrder;
        } else {
            // Without a card the same dialog appears in its failure form, and its main button
            // leads to the registration instead of the payment.
            AskToConfirm(Confirmation::CreditFail, PaymentType::CreditCard, 0, [this] { RegisterCard(); });
        }
    });
}

// Runs twice when an order is still held: the first pass deletes it and returns to this state, and
// the second finds none and places the new one.
void SubscriptionProcess::PlaceOrder() {
    if (_orderModel) {
        DropOrder(State::CreateOrder);
        return;
    }
    const V2::Order::Model::OrderProduct product(Item().Sku, Offer().OfferToken, _selectedPaymentType,
                                                 _developerPayload, ServiceLocale);
    Ask(V2::Order::CreateOrder({.Products = {product}}),
        {.Failure = Code::CreateOrderFailure, .RetryState = State::CreateOrder, .ReportsBody = true},
        [this](const auto& answer) {
            _orderModel = BodyOf(answer);
            // Kept apart from `_selectedPaymentType`, which can change while this order stands.
            // `RecheckCard` compares it to tell whether the order can be used for a card.
            _orderPaymentType = _selectedPaymentType;
            _state = _orderPaymentType == PaymentType::CreditCard ? State::ReCheckCredit : State::CheckPointBalance;
        });
}

void SubscriptionProcess::ReadBalance() {
    Ask(Api::Version1::User::GetPointBalance(), {Code::GetBalanceError, State::CheckPointBalance},
        [this](const auto& answer) {
            _pointBalance = answer;
            const auto points = answer.PointBalance;
            // Compares with what is due first, not with the regular price. At a price of 500, a
            // balance of 499 leads to the point charge and 500 to the confirmation; a free trial
            // costs 0. No order is passed, because it would affect only the billing date.
            if (points < GetSubscriptionItemInfo(Offer(), std::nullopt).price) {
                AskToConfirm(Confirmation::LessPoint, PaymentType::KorinPoint, points, [this] { ChargePoints(); });
            } else {
                AskToConfirm(Confirmation::Confirm, PaymentType::KorinPoint, points,
                             [this] { _state = State::Purchasing; });
            }
        });
}

/// The order stays; continuing only reads the balance again.
void SubscriptionProcess::ChargePoints() {
    // Continuing leads to `CheckPointBalance`, so the new balance is compared with the price
    // before the player can confirm.
    const auto waitForPlayer = Later([this] {
        ShowLoading::Hide();
        _state = State::ChargePointContinue;
        Present<ShowContinueDialog>(Item(), PaymentType::KorinPoint,
                                    Leading<ShowContinueDialog>(State::CheckPointBalance),
                                    Leading<ShowContinueDialog>(State::Cancel));
    });
    // The continue dialog may not stay behind the retry dialog. Accepting the retry starts the
    // whole method over.
    const auto offerRetry = Later([this] {
        ShowContinueDialog::Hide();
        OfferRetry([this] { ChargePoints(); });
    });
    ShowContinueDialog::Hide();
    // Keeps `Step` idle until one of the two callbacks sets a state, and is set before the page is
    // opened so as not to overwrite theirs.
    _state = State::ShowLoading;
    OpenPointCharge(Util::MarloTokenPayloadName::ReceiptSubscriptionPointCharge, waitForPlayer, offerRetry);
}

// Serves all three confirmations, which differ in what `onAccept` does: pay, charge points or
// register a card. Changing the method and cancelling work the same in each. The order is passed
// on, so the date shown is the order's own where it has one.
void SubscriptionProcess::AskToConfirm(Confirmation confirmation, PaymentType method, std::int64_t availablePoint,
                                       const Host::Action<>& onAccept) {
    using Dialog = ShowOrderConfirmDialog;
    const auto info = GetSubscriptionItemInfo(Offer(), _orderModel);
    // Both states only wait for a button.
    _state = confirmation == Confirmation::LessPoint ? State::LessBlance : State::ShowConfirmDialog;
    Present<Dialog>(Dialog::Model{
        .Item = Item(),
        .Payload = _developerPayload,
        .PaymentType = method,
        .AvailablePoint = availablePoint,
        .HasFreeTime = info.hasFreeTime,
        .FreeTime = info.freeTime,
        .State = confirmation,
        .DisplayPrice = info.displayPrice,
        .NextBillingDay = info.nextBillingDay,
        .OnClickChangeMethodText = Leading<Dialog>(State::ChangePayMethod),
        .OnClickBottomButton = Closing<Dialog>(onAccept),
        .OnClickCancelButton = Leading<Dialog>(State::Cancel),
    });
}

void SubscriptionProcess::Cancel() {
    Util::MarloStoreNavigation::CancelPendingFlow();
    // Recorded before the order is dropped, because `DropOrder` may go to `Finish` at once. The
    // purchase ends as cancelled by the user even if the deletion fails.
    _error = GetErrorObject(Code::UserCancel);
    DropOrder(State::Finish);
}

void SubscriptionProcess::DropOrder(State next, bool keepsLoading) {
    if (!_orderModel) {
        _state = next;
        return;
    }
    StartWaiting();
    SendAndGoOn(V2::Order::DeleteOrder(ServiceLocale, _orderModel->OrderId), [this, next, keepsLoading] {
        if (!keepsLoading) {
            ShowLoading::Hide();
        }
        // Must be done whatever the service answered. Otherwise `PlaceOrder` would find the order
        // again and go on deleting it without end.
        _orderModel.reset();
        _state = next;
    });
}

// A refusal or a network error does not prove that nothing was paid, so both first look for the
// order's receipt. If the connection breaks after the service has taken the payment, the receipt
// is found and the purchase completes; if there is none, the retry dialog appears and leads back
// to `Purchasing`. Raises without an order.
void SubscriptionProcess::Pay() {
    using Answer = V2::Receipt::CreateReceipt::Result;
    // An answer without its receipt raises before the loading dialog goes, which stays up while the flow asks. So
    // the payment takes its answer itself, and only its failures from the usual outcomes.
    const auto take = [this](const Answer& answer) {
        const auto& receipt = BodyOf(answer);
        ShowLoading::Hide();
        // From here on no error may lead to the retry dialog, whose cancel button would disown the payment.
        Run([&] { TakeReceipt(receipt); });
    };
    const auto outcomes = OutcomesOf<Answer>({Code::PurchasingFailure, State::Purchasing}, take);
    StartWaiting();
    Send(V2::Receipt::CreateReceipt(_orderModel.value().OrderId, ServiceLocale),
         {take,
          [this, fail = outcomes.Failure](std::int64_t status, const std::string& body) {
              ConfirmPaymentThen([fail, status, body] { fail(status, body); });
          },
          [this, offerRetry = outcomes.NetworkError] { ConfirmPaymentThen(offerRetry); }});
}

void SubscriptionProcess::ConfirmPaymentThen(const Host::Action<>& onUnpaid) {
    using Answer = V2::Receipt::GetReceipt::Result;
    // Copies the order's id, so the search does not depend on `_orderModel` still being there when
    // the answer comes. An empty result means unpaid.
    const auto find = [orderId = _orderModel.value().OrderId](const Answer& answer) {
        // Only a list says that the order was not paid: an answer without one raises.
        const auto& list = BodyOf(answer);
        if (!list.Receipts) {
            throw Host::Json::ReadError("The answer lists no subscriptions.");
        }
        std::optional<Engine::Purchasing::SubscriptionReceiptModel> paid;
        for (const auto& receipt : Api::PresentIn(list.Receipts)) {
            // An order without an id matches no receipt. If several match, the last one in the
            // list is taken.
            if (orderId && receipt.OrderId == orderId) {
                paid = receipt;
            }
        }
        return paid;
    };
    const auto take = [this](const Engine::Purchasing::SubscriptionReceiptModel& receipt) {
        ShowLoading::Hide();
        Run([&] { TakeReceipt(receipt); });
    };
    // Reads the inventory when it is called, not when it is built, so a receipt that has come in
    // by then counts. One from another order is ignored, as an earlier subscription to the same
    // product proves nothing about this payment.
    const auto known = [this, orderId = _orderModel.value().OrderId] {
        const auto& receipt = Item().SubscriptionReceipt;
        return orderId && receipt && receipt->OrderId == orderId ? std::optional(*receipt) : std::nullopt;
    };
    ConfirmPayment([] { return V2::Receipt::GetReceipt(ServiceLocale); }, find,
                   {take, onUnpaid, [this] { _state = State::Finish; }, known});
}

void SubscriptionProcess::TakeReceipt(const Engine::Purchasing::SubscriptionReceiptModel& receipt) {
    // A receipt that is not in the purchased state ends in an error whose button leads to
    // `Finish`, and `_receipt` stays empty.
    if (receipt.PurchaseState != Purchased) {
        _error = GetErrorObject(Code::PurchasingFailure);
        ShowError(UnexpectedText);
        return;
    }
    _receipt = receipt;
    _state = State::Complete;

    // Only a free trial leaves the first payment to come: a reduced first price has been charged today.
    const auto firstTime = Offer().FirstTimeOfferPricingPhase();
    // A first price of 0 micros announces the date of the first payment; one of 100000000 micros
    // announces that of the next.
    const bool isFreeTrial = firstTime && firstTime->PriceAmountMicros == 0;
    const auto day = BillingDayOf(receipt.NextBillingTime);
    // A date that could not be converted leaves this text empty, and the completion dialog is
    // shown all the same.
    const auto nextDay = day ? (isFreeTrial ? "初回のお支払いは" : "次回のお支払いは") + *day + "です。" : "";
    Present<ShowOrderCompleteDialog>(nextDay, Leading<ShowOrderCompleteDialog>(State::Finish));
}

// Tests from the outside in. The status alone decides on maintenance, a body that is no error
// envelope counts as fatal, and only then does the service's own code choose the dialog.
void SubscriptionProcess::ShowErrorResponse(const std::string& body, std::int32_t localCode, std::int64_t statusCode,
                                            const Host::Text& message) {
    ShowLoading::Hide();
    if (DozurOvozaIapUtil::IsMaintenance(statusCode)) {
        _error = GetErrorObject(Code::Maintenance, body);
        // `_state` remains the waiting one until the player closes the dialog. The button for the
        // maintenance page leaves both as they are.
        Present<ShowMaintenanceDialog>(Leading<ShowMaintenanceDialog>(State::Finish),
                                       [] { Util::OpenNativeBrowser::OpenURL(DozurOvozaIapUtil::MaintenanceUrl()); });
        return;
    }
    const auto envelope = StoreLogicUtil::GetErrorModelForSubscription(body);
    if (!envelope) {
        _error = GetErrorObject(localCode, body);
        ShowError(FatalText);
        return;
    }
    const auto& code = envelope->Error.value().ErrorCode.value();
    _error = GetErrorObject(localCode, message);
    _error->SetSubscriptionCode(code);
    // This code has a dialog of its own and so does not appear in the table of explanations.
    if (code == ExtendCode::PurchaseCreditError) {
        _state = State::None;
        Present<ShowCreditErrorDialog>(code, Leading<ShowCreditErrorDialog>(State::Finish));
    } else {
        const auto explanation = ExplanationOf(code);
        ShowError(explanation.Text, explanation.IsCommercial, code);
    }
}

// Sets no `_error`, so callers must record it first; the dialog's button leads straight to
// `Finish`.
void SubscriptionProcess::ShowError(const std::string& text, bool isCommercial, const Host::Text& code) {
    _state = State::None;
    Present<ShowTypicalErrorDialog>(text, isCommercial, code, Leading<ShowTypicalErrorDialog>(State::Finish));
}

// Cancelling here goes through `Cancel`, which deletes the order, so this must not be offered once
// a payment is known to have been made.
void SubscriptionProcess::OfferRetry(const Host::Action<>& retry) {
    ShowLoading::Hide();
    _state = State::ShowRetryDialog;
    Present<ShowRetryDialog>(Closing<ShowRetryDialog>(retry), Leading<ShowRetryDialog>(State::Cancel));
}

const SubscriptionItem& SubscriptionProcess::Item() const {
    // A product missing from the inventory is noticed here, at first use, and not in `Execution`.
    if (!_inventoryItem) {
        throw Host::InvalidOperationError("The subscription " + _product.Id + " is not in the inventory.");
    }
    return *_inventoryItem;
}

V2::Product::Model::SubscriptionsOffer SubscriptionProcess::Offer() const {
    // Raises if the item has no SKU or the SKU no primary offer. The offer is looked up anew on
    // each call and returned by value.
    return Item().Sku.value().PrimarySubscriptionOffer().value();
}

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
