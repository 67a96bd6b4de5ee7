#pragma once

#include <korin/api/v1/User.h>
#include <korin/iap/dialogs/subscription/ShowOrderConfirmDialog.h>
#include <korin/iap/flows/FlowBase.h>
#include <korin/iap/flows/SubscriptionItemInfo.h>

namespace Korin::Games::Sdk::Tessera::Ui::Subscription {

/// `SubscriptionProcess::Step` names those that do something. In the rest the flow waits, or it never enters them.
enum class SubscriptionState : std::int32_t {
    None,
    InitSdk,
    ShowLoading,
    CheckCredit,
    ReCheckCredit,
    SetCreditContinue,
    ChargePointContinue,
    ShowSelectMethod,
    ChangePayMethod,
    CheckError,
    ShowErrorDialog,
    ShowRetryDialog,
    CheckOderPurchased,
    CreateOrder,
    GetBalance,
    CheckPointBalance,
    ShowConfirmDialog,
    LessBlance,
    Cancel,
    Purchasing,
    Complete,
    Finish,
};

/// One purchase of a subscription: the choice of points or card, the order, its confirmation, the payment.
class SubscriptionProcess final : public FlowBase<SubscriptionProcess, Engine::Purchasing::SubscriptionReceiptModel> {
public:
    using SubscriptionItemInfo = Subscription::SubscriptionItemInfo;

    /// Starts in the next frame. The caller makes sure that no other flow is under way, and that the subscription
    /// inventory has an offer for the product.
    void Execution(Host::Purchasing::ProductDefinition product, Host::Text developerPayload,
                   SuccessAction successAction, ErrorAction errorAction);

private:
    using Confirmation = ShowOrderConfirmDialog::ShowOrderConfirmDialogState;

    void Step() override;
    void CheckReadiness();
    void CheckCard();
    void OfferMethods(bool hasCard);
    void OrderBy(PaymentType method);
    void RegisterCard();
    void RecheckCard();
    void PlaceOrder();
    void ReadBalance();
    void ChargePoints();
    void AskToConfirm(Confirmation confirmation, PaymentType method, std::int64_t availablePoint,
                      const Host::Action<>& onAccept);
    void Cancel();
    void Pay();
    void TakeReceipt(const Engine::Purchasing::SubscriptionReceiptModel& receipt);

    /// Deletes the order if there is one, and goes on to `next` whatever the service says.
    void DropOrder(SubscriptionState next, bool keepsLoading = false);
    void ShowErrorResponse(const std::string& body, std::int32_t localCode, std::int64_t statusCode,
                           const Host::Text& message);
    void ShowError(const std::string& text, bool isCommercial = false, const Host::Text& code = std::nullopt);
    void OfferRetry(const Host::Action<>& retry);

    /// How a request's refusal is reported, and the state that tries it again after a network error.
    struct Errors {
        std::int32_t Failure;
        SubscriptionState RetryState;
        bool ReportsBody = false;
    };
    template <class Answer>
    Outcomes<Answer> OutcomesOf(Errors errors, Host::Action<const Answer&> onAnswer);
    template <class Answer>
    void Ask(const Api::TesseraApi<Answer>& request, Errors errors,
             std::type_identity_t<Host::Action<const Answer&>> onAnswer);
    /// Looks the order's receipt up among the player's subscriptions, then goes on with `onUnpaid`.
    void ConfirmPaymentThen(const Host::Action<>& onUnpaid);
    void StartWaiting();

    /// The action of a button that closes `Dialog` and leads to `state`.
    template <class Dialog>
    Host::Action<> Leading(SubscriptionState state) {
        return Closing<Dialog>([this, state] { _state = state; });
    }

    const SubscriptionItem& Item() const;
    Api::Version2::Product::Model::SubscriptionsOffer Offer() const;

    SubscriptionState _state = SubscriptionState::None;
    const SubscriptionItem* _inventoryItem = nullptr;
    std::optional<Api::Version1::Model::PointBalanceModel> _pointBalance;
    PaymentType _selectedPaymentType = PaymentType::KorinPoint;
    /// The card has passed its second check, so the confirmation may be shown.
    bool _completedRecheckingCredit = false;
    std::optional<Api::Version2::Order::Model::OrderModel> _orderModel;
    /// The method that `_orderModel` was placed with.
    PaymentType _orderPaymentType = PaymentType::KorinPoint;
};

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
