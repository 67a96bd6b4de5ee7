/*
 * Fills the order dialog from one ShowOrderDialogModel. Init writes the prices and wires the
 * buttons, lets IsAvailablePurchase choose between buying and charging points, and shows the
 * coupon part last. Whether a coupon is in use passes through the static State, which Init must
 * write before SetCouponInfo reads it. The coupon itself is looked up in CouponListSingleton by
 * its id, so it has to be in that list for a discount to show.
 */
#include <host/core/Format.h>
#include <host/core/Static.h>
#include <korin/iap/dialogs/coupon/CouponListSingleton.h>
#include <korin/iap/dialogs/purchase/ShowOrderDialog.h>

namespace Korin::Games::Sdk::Tessera::Ui {
namespace {

std::string InPoints(std::int64_t amount) {
    return Host::GroupThousands(amount) + " pt";
}

} // namespace

/// What the last order dialog knew of the coupon, kept after it has gone.
struct ShowOrderDialog::State {
    bool _isUseCoupon = false;
    bool _isSelectCoupon = false;
};

void ShowOrderDialog::BindFields(Host::Ui::Fields& fields) {
    fields.Required("_cancelButton", _cancelButton);
    fields.Required("_positiveButton", _positiveButton);
    fields.Required("_positiveButtonText", _positiveButtonText);
    _productLine.Bind(fields);
    fields.Required("_productPoint", _productPoint);
    fields.Required("_availablePoint", _availablePoint);
    fields.Required("_pointShortage", _pointShortage);
    fields.Required("_periodTimeDescription", _periodTimeDescription);
    _termsLinks.Bind(fields);

    fields.Required("_userRankInfo", _userRankInfo);
    fields.Required("_userRankMainText", _userRankMainText);
    fields.Required("_userRankPointText", _userRankPointText);
    fields.Required("_userRankNotes", _userRankNotes);

    fields.Required("_totalInfo", _totalInfo);
    fields.Required("_couponTotalInfo", _couponTotalInfo);
    // Three labels, since SetCouponInfo writes to 0, 1 and 2.
    fields.Required("_couponTotalText", _couponTotalText, 3);
    fields.Required("_couponInfoSpace", _couponInfoSpace);
    fields.Required("_couponInfo", _couponInfo);
    fields.Required("_couponSelectChangeButton", _couponSelectChangeButton);
    fields.Required("_couponUseCountText", _couponUseCountText);
    fields.Required("_couponUseInfo", _couponUseInfo);
    fields.Required("_couponChangeButton", _couponChangeButton);
    fields.Required("_couponNameText", _couponNameText);
    fields.Required("_couponBadge", _couponBadge);
}

void ShowOrderDialog::Init(const ShowOrderDialogModel& model) {
    _productLine.Show(model.ProductTitle, model.ProductIcon);
    _productPoint->SetText(InPoints(model.ProductPoint));
    _availablePoint->SetText(InPoints(model.AvailablePoint) + "利用可能");

    SetAction(*_cancelButton, model.OnClickNegativeButton);
    SetAction(*_positiveButton, model.OnClickPositiveButton);
    SetAction(*_couponSelectChangeButton, model.OnClickCupoonChangeButton);
    SetAction(*_couponChangeButton, model.OnClickCupoonChangeButton);
    SetDeveloperPayloadAction(model.DeveloperPayload);

    // Only the caption changes here: the caller must pass an OnClickPositiveButton that fits
    // IsAvailablePurchase.
    SetPositiveButtonText(model.IsAvailablePurchase ? "購入の確定" : "ポイントチャージ");
    _pointShortage->SetActive(!model.IsAvailablePurchase);
    SetUserRank(model);

    auto& state = Host::Static<State>();
    state._isSelectCoupon = model.IsSelectCoupon;
    // A choice without coupons to use counts as none: IsSelectCoupon true with CouponCounts 0
    // gives false.
    state._isUseCoupon = model.IsSelectCoupon && model.CouponCounts > 0;
    SetCouponInfo(model);
}

// One reading of the payload feeds both the period and the links, so the two agree.
void ShowOrderDialog::SetDeveloperPayloadAction(const Host::Text& developerPayload) {
    _developerPayload = ReadDeveloperPayload(developerPayload);
    const auto terms = TermsOf(_developerPayload);
    ShowPeriod(*_periodTimeDescription, terms);
    _termsLinks.Show(terms);
}

void ShowOrderDialog::SetUserRank(const ShowOrderDialogModel& model) {
    _userRankInfo->SetActive(model.IsAvailablePurchase);
    _userRankNotes->SetActive(model.IsAvailablePurchase);
    // The whole answer or just its rank part may be absent. Both end in the failure text, with the
    // points emptied so that no earlier text stays.
    if (const auto& answer = model.GrantUserRankPointModel; answer && answer->LaurelRank) {
        _userRankMainText->SetText(Host::Format("LAURELランク特典・<b>{0}</b>", answer->LaurelRank->CurrentRankName));
        _userRankPointText->SetText(Host::Format("+<b>{0}</b> LRポイント", answer->LaurelRank->GrantPoint));
    } else {
        _userRankMainText->SetText("LAURELランクの取得に失敗しました。");
        _userRankPointText->SetText("");
    }
}

void ShowOrderDialog::SetCouponInfo(const ShowOrderDialogModel& model) {
    const bool isUseCoupon = Host::Static<State>()._isUseCoupon;
    // Also null when the id isn't in the list; the order is then shown at its full price, as if
    // without a coupon.
    const auto coupon = isUseCoupon ? CouponListSingleton::Instance().FindCouponListData(model.CouponId) : nullptr;
    const bool isApplied = coupon != nullptr;

    SetTotalInfoActive(!isApplied);
    SetCouponTotalInfoActive(isApplied);
    SetCouponInfoActive(!isApplied && model.CouponCounts > 0);
    SetCouponUseInfoActive(isApplied);
    // The space follows the count alone, because one of the two coupon views is on whenever there
    // are coupons.
    SetCouponInfoSpace(model.CouponCounts > 0);

    if (isApplied) {
        // For a price of 800 and a discount of 200 the first two read 800 pt and -200 pt. The
        // third is the entry's own BillingAmount: nothing is subtracted here, so the entry's
        // amounts must belong to this product.
        _couponTotalText[0]->SetText(InPoints(model.ProductPoint));
        _couponTotalText[1]->SetText("-" + InPoints(coupon->CouponDiscountAmount));
        _couponTotalText[2]->SetText(InPoints(coupon->BillingAmount));
        SetCouponName(coupon->CouponName);
    } else {
        _couponUseCountText->SetText(Host::Format("利用可能なクーポン{0}件", model.CouponCounts));
        // Off when a coupon was asked for but not found.
        _couponBadge->SetActive(!isUseCoupon);
    }
}

} // namespace Korin::Games::Sdk::Tessera::Ui
