#include <host/core/Format.h>
#include <korin/common/MarloStoreNavigation.h>
#include <korin/common/OpenNativeBrowser.h>
#include <korin/iap/dialogs/common/CommonDialogs.h>
#include <korin/iap/dialogs/coupon/ShowCouponListDialog.h>
#include <korin/iap/dialogs/purchase/PurchaseNotices.h>
#include <korin/iap/dialogs/purchase/ShowOrderDialog.h>
#include <korin/iap/flows/PurchaseProcess.h>
#include <korin/iap/state/StoreLogicUtil.h>

#include <limits>

namespace Korin::Games::Sdk::Tessera::Ui {
namespace {

namespace V1 = Api::Version1;

using Code = Engine::Purchasing::DozurOvozaIapStoreErrorCode;
using Engine::Purchasing::DozurOvozaIapUtil;
using Engine::Purchasing::StoreLogicUtil;
using State = PurchaseState;
using Subscription::ShowLoading;
using Subscription::ShowMaintenanceDialog;
using Subscription::ShowRetryDialog;
using Subscription::ShowTypicalErrorDialog;
using ErrorBody = std::optional<V1::Error::Model::ErrorModel>;

/// The page that the service's notice names, or else the status page.
std::string MaintenanceLink(const ErrorBody& body) {
    const auto* detail = body ? StoreLogicUtil::FirstDetail(body->Error.value()) : nullptr;
    const bool namesPage = detail && detail->Message && detail->Message->find("https") != std::string::npos;
    return namesPage ? *detail->Message : DozurOvozaIapUtil::MaintenanceUrl();
}

Engine::Purchasing::ServiceError CauseOf(const ErrorObject& error, const ErrorBody& body) {
    if (body) {
        return StoreLogicUtil::CauseOf(body->Error.value());
    }
    const bool isUnconsumed = error.Code() == Code::CheckOrderPurchased;
    return {.Code = error.Code(),
            .Message = isUnconsumed ? "すでに購入済みの商品です。" : "システムエラーが発生しました。"};
}

} // namespace

void PurchaseProcess::Execution(Host::Purchasing::ProductDefinition product, Host::Text developerPayload,
                                SuccessAction successAction, ErrorAction errorAction) {
    Begin(std::move(product), std::move(developerPayload), std::move(successAction), std::move(errorAction));
    _isRetry = _isUpdatePoint = _isCheckPointCharge = false;
    _retryState = State::None;
    _state = State::InitSdk;
}

void PurchaseProcess::Step() {
    // Each state runs once: it names the next, or leaves the flow waiting.
    switch (std::exchange(_state, State::None)) {
    case State::InitSdk:
        return CheckReadiness();
    case State::GetPurchasedReceiptList:
        return SetState(State::CheckOderPurchased);
    case State::CheckOderPurchased:
        return RefuseIfUnconsumed();
    case State::CreateOder:
        return PlaceOrder();
    case State::GetBalance:
        return ReadBalance();
    case State::CheckGrantUserRankPoints:
        return ReadRankPoints();
    case State::CheckPointBalance:
        ShowLoading::Hide();
        return SetState(State::ShowOderDialog);
    case State::ShowOderDialog:
        return AskToConfirm();
    case State::GetAvailableCoupons:
        return ReadCoupons();
    case State::ShowCouponListDialog:
        return OfferCoupons();
    case State::ShowConfirmDialog:
        return SetState(State::UserValidateBeforePurchase);
    case State::UserValidateBeforePurchase:
        return SetState(State::Purchasing);
    case State::Purchasing:
        return Pay();
    case State::UserValidateAfterPurchase:
        return SetState(State::Complete);
    case State::Complete:
        return AnnounceCompletion();
    case State::CheckError:
        ShowLoading::Hide();
        return SetState(_isRetry ? State::ShowRetryDialog : State::ShowErrorDialog);
    case State::ShowErrorDialog:
        return ExplainError();
    case State::ShowRetryDialog:
        return OfferRetry();
    case State::Cancel:
        return CancelState();
    case State::Finish:
        return Finish();
    case State::None:
    case State::ShowShortageDialog:
        return;
    }
}

template <class Answer>
PurchaseProcess::Outcomes<Answer> PurchaseProcess::OutcomesOf(Errors errors, Host::Action<const Answer&> onAnswer) {
    const auto fail = [this, errors](std::int64_t status, const std::string& body) {
        const bool isMaintenance = DozurOvozaIapUtil::IsMaintenance(status);
        ErrorTransition(GetErrorObject(isMaintenance ? Code::Maintenance : errors.Failure, body));
    };
    const auto offerRetry = [this, errors] { ErrorTransition(GetErrorObject(errors.NetworkError), errors.RetryState); };
    return {std::move(onAnswer), fail, offerRetry};
}

template <class Answer>
void PurchaseProcess::Ask(const Api::TesseraApi<Answer>& request, Errors errors,
                          std::type_identity_t<Host::Action<const Answer&>> onAnswer) {
    Send(request, OutcomesOf(errors, std::move(onAnswer)));
}

void PurchaseProcess::CheckReadiness() {
    if (!DozurOvozaIapUtil::IsSdkReady()) {
        FinishWith(Code::Uninitialized);
        return;
    }
    ShowLoading::Show();
    _state = State::GetPurchasedReceiptList;
}

void PurchaseProcess::RefuseIfUnconsumed() {
    if (const auto* item = StoreLogicUtil::ConsumablesInventory().FindItem(_product); item && item->ReceiptModel) {
        ErrorTransition(GetErrorObject(Code::CheckOrderPurchased));
    } else {
        _state = State::CreateOder;
    }
}

void PurchaseProcess::PlaceOrder() {
    if (_product.StoreSpecificId.empty()) {
        FinishWith(Code::ProductNotFound);
        return;
    }
    if (!_isCheckPointCharge) {
        CouponListSingleton::Instance().ClearSelection();
    }
    Ask(V1::Order::CreateOrder(_locale, _product.StoreSpecificId, _quantity, _developerPayload),
        {Code::CreateOrderFailure, Code::CreateOrderError, State::CreateOder},
        [this](const OrderModel& order) { TakeOrder(order); });
}

void PurchaseProcess::TakeOrder(const OrderModel& order) {
    // The coupons' amounts were worked out for the earlier price. They go, and the choice among them too.
    if (_order && _order->PriceAmountMicros != order.PriceAmountMicros) {
        CouponListSingleton::Instance().Object().Destroy();
    }
    _order = order;
    _state = State::GetBalance;
}

void PurchaseProcess::ReadBalance() {
    Ask(V1::User::GetPointBalance(), {Code::GetBalanceFailure, Code::GetBalanceError, State::GetBalance},
        [this](const auto& balance) {
            _pointBalance = balance;
            _grantUserRankPointModel.reset();
            _state = IsAvailablePurchase() ? State::CheckGrantUserRankPoints : State::CheckPointBalance;
        });
}

/// The purchase goes on without them if the service does not say.
void PurchaseProcess::ReadRankPoints() {
    const auto goOn = [this](const auto&...) { _state = State::CheckPointBalance; };
    const auto keep = [this, goOn](const auto& answer) {
        _grantUserRankPointModel = answer;
        goOn();
    };
    Send(V1::Orders::RankPointConfirm(CheckProductPoint()), {keep, goOn, goOn});
}

void PurchaseProcess::AskToConfirm() {
    const auto& coupons = CouponListSingleton::Instance();
    const bool isAffordable = IsAvailablePurchase();
    Present<ShowOrderDialog>(ShowOrderDialogModel{
        .ProductTitle = _order.value().Title,
        .ProductPoint = GetProductPoint(),
        .AvailablePoint = GetAvailablePoint(),
        .DeveloperPayload = _developerPayload,
        .IsAvailablePurchase = isAffordable,
        .ProductIcon = GetProductIcon(),
        .OnClickPositiveButton = Closing<ShowOrderDialog>([this, isAffordable] { AcceptOrder(isAffordable); }),
        .OnClickNegativeButton = Closing<ShowOrderDialog>([this] { AbandonOrder(); }),
        .OnClickCupoonChangeButton = Closing<ShowOrderDialog>([this] { _state = State::GetAvailableCoupons; }),
        .CouponCounts = _order.value().CouponCounts,
        .CouponId = coupons.GetSelectCouponId(),
        .IsSelectCoupon = coupons.GetIsSelectCoupon(),
        .GrantUserRankPointModel = _grantUserRankPointModel,
    });
}

void PurchaseProcess::AcceptOrder(bool isAffordable) {
    if (isAffordable) {
        _isCheckPointCharge = false;
        _state = State::ShowConfirmDialog;
    } else if (_isUpdatePoint) {
        _isUpdatePoint = false;
        _state = State::InitSdk;
    } else {
        _isUpdatePoint = _isCheckPointCharge = true;
        BeginConsumablesPointChargeFlow();
    }
}

void PurchaseProcess::AbandonOrder() {
    ShowLoading::Show();
    CancelOrder([this] {
        ShowLoading::Hide();
        _state = State::Cancel;
    });
}

void PurchaseProcess::CancelOrder(const Host::Action<>& action) {
    SendAndGoOn(V1::Order::CancelOrder(_order ? _order->OrderId : std::nullopt), [action] { Host::CallIfSet(action); });
}

void PurchaseProcess::ReadCoupons() {
    ShowLoading::Show();
    Ask(V1::Coupon::GetAvailableCoupons(_order.value().OrderId),
        {Code::GetAvailableCouponsFailure, Code::GetAvailableCouponsError, State::GetAvailableCoupons},
        [this](const auto& coupons) {
            ShowLoading::Hide();
            _availableCoupon = coupons;
            _state = State::ShowCouponListDialog;
        });
}

void PurchaseProcess::OfferCoupons() {
    const auto backToOrder = Closing<ShowCouponListDialog>([this] { _state = State::GetBalance; });
    Present<ShowCouponListDialog>(ShowCouponListDialogModel{.AvailableCoupons = _availableCoupon,
                                                            .OnClickPositiveButton = backToOrder,
                                                            .OnClickNegativeButton = backToOrder,
                                                            .LogoImage = LogoManager::Get()});
}

void PurchaseProcess::BeginConsumablesPointChargeFlow() {
    ShowChargeContinueDialog::Hide();
    OpenPointCharge(Util::MarloTokenPayloadName::ReceiptConsumablesPointCharge,
                    Later([this] { ShowConsumablesChargeContinueAfterPointCharge(); }),
                    Later([this] { OnConsumablesPointChargeOpenFailed(); }));
}

/// Continuing places a new order. The earlier one is left to lapse.
void PurchaseProcess::ShowConsumablesChargeContinueAfterPointCharge() {
    ShowLoading::Hide();
    _state = State::None;
    const auto startOver = Closing<ShowChargeContinueDialog>([this] {
        _isUpdatePoint = false;
        _state = State::InitSdk;
    });
    Present<ShowChargeContinueDialog>(_order ? _order->Title : std::nullopt, GetProductIcon(), _developerPayload,
                                      startOver, Closing<ShowChargeContinueDialog>([this] { AbandonOrder(); }));
}

void PurchaseProcess::OnConsumablesPointChargeOpenFailed() {
    ShowLoading::Hide();
    ShowChargeContinueDialog::Hide();
    _state = State::None;
    Present<ShowRetryDialog>(Closing<ShowRetryDialog>([this] { BeginConsumablesPointChargeFlow(); }),
                             Closing<ShowRetryDialog>([this] { _state = State::Cancel; }));
}

void PurchaseProcess::Pay() {
    ShowLoading::Show();
    const auto take = [this](const Receipt& receipt) {
        ShowLoading::Hide();
        _receipt = receipt;
        _state = State::UserValidateAfterPurchase;
    };
    const auto outcomes =
        OutcomesOf<Receipt>({Code::PurchasingFailure, Code::PurchasingError, State::Purchasing}, take);
    // Only the coupon that went into the amount shown may go into the amount charged.
    const auto coupon = AppliedCoupon();
    // An answer that is no receipt that could be granted may hide one that could, as a lost answer may.
    const auto takeIfUsable = [this, take, offerRetry = outcomes.NetworkError](const Receipt& receipt) {
        if (StoreLogicUtil::IsGrantable(receipt)) {
            take(receipt);
        } else {
            ConfirmPaymentThen(take, offerRetry);
        }
    };
    Send(V1::Receipt::CreateReceipt(_order.value().OrderId, coupon ? coupon->CouponId : "", ""),
         {takeIfUsable,
          [this, take, fail = outcomes.Failure](std::int64_t status, const std::string& body) {
              ConfirmPaymentThen(take, [fail, status, body] { fail(status, body); });
          },
          [this, take, offerRetry = outcomes.NetworkError] { ConfirmPaymentThen(take, offerRetry); }});
}

void PurchaseProcess::ConfirmPaymentThen(const Host::Action<const Receipt&>& onPaid, const Host::Action<>& onUnpaid) {
    // Only a list says that the order was not paid: an answer without one raises, and so does one receipt that cannot
    // be read, since it may be this order's.
    const auto find = [orderId = _order.value().OrderId](const V1::Receipt::Model::ReceiptList& list) {
        if (!list.InappPurchaseDataList || !list.InappDataSignatureList) {
            throw Host::Json::ReadError("The answer lists no receipts.");
        }
        std::optional<Receipt> paid;
        auto receipts = list.ConvertToReceiptModelArray().value();
        for (auto& receipt : receipts) {
            if (orderId && receipt.ReceiptInfo.value().OrderId == orderId) {
                paid = std::move(receipt);
            }
        }
        return paid;
    };
    const auto known = [this, orderId = _order.value().OrderId] {
        const auto* receipt = StoreLogicUtil::ConsumablesInventory().ReceiptOfOrder(_product, orderId);
        return receipt ? std::optional(*receipt) : std::nullopt;
    };
    ConfirmPayment([] { return V1::Receipt::GetReceiptList(); }, find,
                   {onPaid, onUnpaid, [this] { _state = State::Finish; }, known});
}

void PurchaseProcess::AnnounceCompletion() {
    ShowCompleteDialog::Begin(Closing<ShowCompleteDialog>([this] { _state = State::Finish; }));
    RequireShown<ShowCompleteDialog>();
}

void PurchaseProcess::ExplainError() {
    auto& error = _error.value();
    const auto body = StoreLogicUtil::GetErrorModel(error.Message());
    const auto finish = [this] { _state = State::Finish; };
    if (error.Code() == Code::Maintenance) {
        Present<ShowMaintenanceDialog>(Closing<ShowMaintenanceDialog>(finish),
                                       [link = MaintenanceLink(body)] { Util::OpenNativeBrowser::OpenURL(link); });
        return;
    }
    const auto cause = CauseOf(error, body);
    error.SetCode(cause.Code);
    Present<ShowTypicalErrorDialog>(Host::Format("{0}(コード：{1})", cause.Message, cause.Code), false,
                                    std::to_string(cause.Code), Closing<ShowTypicalErrorDialog>(finish));
}

void PurchaseProcess::OfferRetry() {
    const auto retry = Closing<ShowRetryDialog>([this] {
        ShowLoading::Show();
        _error.reset();
        _state = _retryState;
    });
    Present<ShowRetryDialog>(retry, Closing<ShowRetryDialog>([this] { _state = State::Finish; }));
}

void PurchaseProcess::ErrorTransition(ErrorObject error, PurchaseState retryState) {
    _error = std::move(error);
    _isRetry = retryState != State::None;
    _retryState = retryState;
    _state = State::CheckError;
}

void PurchaseProcess::CancelState() {
    FinishWith(Code::UserCancel);
}

void PurchaseProcess::FinishWith(std::int32_t code) {
    ErrorTransition(GetErrorObject(code));
    _state = State::Finish;
}

CouponListSingleton::Entry PurchaseProcess::AppliedCoupon() const {
    return _order.value().CouponCounts > 0 ? CouponListSingleton::Instance().Selection() : nullptr;
}

std::int64_t PurchaseProcess::CheckProductPoint() const {
    const auto coupon = AppliedCoupon();
    return coupon ? coupon->BillingAmount : GetProductPoint();
}

std::int64_t PurchaseProcess::GetProductPoint() const {
    return Engine::Purchasing::WholeUnits(_order ? _order->PriceAmountMicros
                                                 : std::numeric_limits<std::int64_t>::max());
}

Host::Ui::TexturePtr PurchaseProcess::GetProductIcon() const {
    return DozurOvozaIapUtil::ProductIcons(_product.Id);
}

} // namespace Korin::Games::Sdk::Tessera::Ui
