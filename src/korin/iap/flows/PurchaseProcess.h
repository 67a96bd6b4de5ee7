#pragma once

#include <korin/api/v1/Order.h>
#include <korin/api/v1/RankPointConfirm.h>
#include <korin/api/v1/Receipt.h>
#include <korin/api/v1/User.h>
#include <korin/iap/dialogs/coupon/CouponListSingleton.h>
#include <korin/iap/flows/FlowBase.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>

namespace Korin::Games::Sdk::Tessera::Ui {

enum class PurchaseState : std::int32_t {
    /// Waiting for an answer or a button.
    None,
    InitSdk,
    CheckError,
    ShowErrorDialog,
    ShowRetryDialog,
    GetPurchasedReceiptList,
    CheckOderPurchased,
    CreateOder,
    GetBalance,
    CheckGrantUserRankPoints,
    CheckPointBalance,
    ShowOderDialog,
    GetAvailableCoupons,
    ShowCouponListDialog,
    /// Never entered.
    ShowShortageDialog,
    ShowConfirmDialog,
    Cancel,
    UserValidateBeforePurchase,
    Purchasing,
    UserValidateAfterPurchase,
    Complete,
    Finish,
};

/// One purchase of an item, paid for with points: order, confirmation with coupons and point charge, payment.
class PurchaseProcess final : public FlowBase<PurchaseProcess, Api::Version1::Receipt::Model::PurchaseReceiptModel> {
public:
    using Receipt = Api::Version1::Receipt::Model::PurchaseReceiptModel;

    /// Starts in the next frame. The caller makes sure that no other flow is under way.
    void Execution(Host::Purchasing::ProductDefinition product, Host::Text developerPayload,
                   SuccessAction successAction, ErrorAction errorAction);

    /// The amount to pay, after the coupon. Raises without an order.
    std::int64_t CheckProductPoint() const;
    /// The order's price. Without an order, more than any balance.
    std::int64_t GetProductPoint() const;
    std::int64_t GetAvailablePoint() const { return _pointBalance ? _pointBalance->PointBalance : 0; }
    bool IsAvailablePurchase() const { return GetAvailablePoint() >= CheckProductPoint(); }
    Host::Ui::TexturePtr GetProductIcon() const;

    /// Calls `action` once the service has answered, however that went.
    void CancelOrder(const Host::Action<>& action);

    void BeginConsumablesPointChargeFlow();
    void ShowConsumablesChargeContinueAfterPointCharge();
    void OnConsumablesPointChargeOpenFailed();

    void SetState(PurchaseState state) { _state = state; }
    /// Leads to the error dialog, or with a `retryState` to the retry dialog.
    void ErrorTransition(ErrorObject error, PurchaseState retryState = PurchaseState::None);
    void CancelState();

private:
    using OrderModel = Api::Version1::Order::Model::OrderModel;

    static constexpr const char* _locale = Engine::Purchasing::ServiceLocale;
    static constexpr std::int32_t _quantity = 1;

    void Step() override;
    void CheckReadiness();
    void RefuseIfUnconsumed();
    void PlaceOrder();
    void TakeOrder(const OrderModel& order);
    void ReadBalance();
    void ReadRankPoints();
    void AskToConfirm();
    void AcceptOrder(bool isAffordable);
    void AbandonOrder();
    void ReadCoupons();
    void OfferCoupons();
    void Pay();
    void AnnounceCompletion();
    void ExplainError();
    void OfferRetry();

    /// The coupon that the amount to pay takes into account, or null.
    CouponListSingleton::Entry AppliedCoupon() const;
    void FinishWith(std::int32_t code);

    /// How a request's failures are reported, and the state that tries it again.
    struct Errors {
        std::int32_t Failure;
        std::int32_t NetworkError;
        PurchaseState RetryState;
    };
    template <class Answer>
    Outcomes<Answer> OutcomesOf(Errors errors, Host::Action<const Answer&> onAnswer);
    template <class Answer>
    void Ask(const Api::TesseraApi<Answer>& request, Errors errors,
             std::type_identity_t<Host::Action<const Answer&>> onAnswer);
    /// Looks the order's receipt up among those that the player has not consumed, then goes on with `onUnpaid`.
    void ConfirmPaymentThen(const Host::Action<const Receipt&>& onPaid, const Host::Action<>& onUnpaid);

    PurchaseState _state = PurchaseState::None;
    bool _isRetry = false;
    PurchaseState _retryState = PurchaseState::None;
    std::optional<OrderModel> _order;
    std::optional<Api::Version1::Model::PointBalanceModel> _pointBalance;
    std::optional<Api::Version1::Orders::Model::OrdersModel> _grantUserRankPointModel;
    std::optional<Api::Version1::Coupon::Model::GetAvailableCouponsModel> _availableCoupon;
    /// The player has gone from the order dialog to the point charge.
    bool _isUpdatePoint = false;
    /// The order is being placed anew after a point charge, so the chosen coupon stays.
    bool _isCheckPointCharge = false;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
