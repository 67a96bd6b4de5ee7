/*
 * Declares the dialog that confirms an item's order, and the model that fills it. Show hands the
 * model to the base, and Init spreads it over the widgets through the private Set methods. The
 * model carries decisions already made, such as whether the balance suffices, and the dialog shows
 * them without checking them against the amounts. The public setters change single parts, and the
 * filling code calls several of them itself.
 */
#pragma once

#include <korin/api/v1/RankPointConfirm.h>
#include <korin/iap/dialogs/common/DialogParts.h>
#include <korin/iap/dialogs/toolkit/DialogBase.h>
#include <korin/iap/dialogs/toolkit/TextWidgets.h>

namespace Korin::Games::Sdk::Tessera::Ui {

// Read while the dialog is being filled, so a later change to it needs another Show.
struct ShowOrderDialogModel {
    Host::Text ProductTitle{};
    /// The price before any coupon.
    std::int64_t ProductPoint = 0;
    // Only displayed: it isn't compared with ProductPoint, so it has to agree with
    // IsAvailablePurchase.
    std::int64_t AvailablePoint = 0;
    Host::Text DeveloperPayload{};
    /// Whether the balance covers the amount to pay.
    bool IsAvailablePurchase = false;
    Host::Ui::TexturePtr ProductIcon{};
    /// Buys, or leads to the point charge.
    Host::Action<> OnClickPositiveButton{};
    Host::Action<> OnClickNegativeButton{};
    // Given to both _couponSelectChangeButton and _couponChangeButton.
    Host::Action<> OnClickCupoonChangeButton{};
    /// How many coupons the order may use.
    std::int32_t CouponCounts = 0;
    // The key into CouponListSingleton, used only if IsSelectCoupon is true and CouponCounts is
    // above zero.
    std::string CouponId{};
    bool IsSelectCoupon = false;
    /// Absent when the service was not asked, or did not say.
    std::optional<Api::Version1::Orders::Model::OrdersModel> GrantUserRankPointModel{};
};

/// Shows what an item costs, and asks the player to confirm.
class ShowOrderDialog final : public DialogBase<ShowOrderDialog> {
public:
    static std::string Path() { return PathIn(UIConstants::PURCHASE_DIALOG_PREFAB_PATH, "ShowOrderDialog"); }
    static void Show(const ShowOrderDialogModel& model) { Open(model); }

    // This and the setters below write straight to the bound fields, so they need BindFields to
    // have run.
    void SetProductTitle(const Host::Text& title) { _productLine.SetTitle(title); }
    void SetPositiveButtonText(std::string_view text) { _positiveButtonText->SetText(text); }
    void SetCouponName(const Host::Text& name) { _couponNameText->SetText(Host::OrEmpty(name)); }
    // SetCouponInfo keeps this the opposite of SetCouponTotalInfoActive; changing one alone would
    // show two totals or none.
    void SetTotalInfoActive(bool active) { _totalInfo->SetActive(active); }
    void SetCouponTotalInfoActive(bool active) { _couponTotalInfo->SetActive(active); }
    // SetCouponInfo turns this on only when there are coupons to use and none is applied, so never
    // together with _couponUseInfo.
    void SetCouponInfoActive(bool active) { _couponInfo->SetActive(active); }
    void SetCouponUseInfoActive(bool active) { _couponUseInfo->SetActive(active); }
    void SetCouponInfoSpace(bool active) { _couponInfoSpace->SetActive(active); }

private:
    friend DialogBase;
    struct State;

    void BindFields(Host::Ui::Fields& fields) override;
    void Init(const ShowOrderDialogModel& model);
    void SetDeveloperPayloadAction(const Host::Text& developerPayload);
    void SetUserRank(const ShowOrderDialogModel& model);
    void SetCouponInfo(const ShowOrderDialogModel& model);

    Host::Ref<Host::Ui::Button> _cancelButton;
    Host::Ref<Host::Ui::Button> _positiveButton;
    Host::Ref<Host::Ui::Label> _positiveButtonText;
    ProductLine _productLine;
    Host::Ref<Host::Ui::Label> _productPoint;
    Host::Ref<Host::Ui::Label> _availablePoint;
    // Active when IsAvailablePurchase is false.
    Host::Ref<Host::SceneObject> _pointShortage;
    Host::Ref<Host::Ui::Label> _periodTimeDescription;
    TermsLinks _termsLinks;

    Host::Ref<Host::SceneObject> _userRankInfo;
    Host::Ref<Host::Ui::Label> _userRankMainText;
    Host::Ref<Host::Ui::Label> _userRankPointText;
    Host::Ref<Host::SceneObject> _userRankNotes;

    Host::Ref<Host::SceneObject> _totalInfo;
    Host::Ref<Host::SceneObject> _couponTotalInfo;
    /// Subtotal, discount, total.
    std::vector<Host::Ref<Host::Ui::Label>> _couponTotalText;
    Host::Ref<Host::SceneObject> _couponInfoSpace;
    Host::Ref<Host::SceneObject> _couponInfo;
    Host::Ref<Host::Ui::Button> _couponSelectChangeButton;
    Host::Ref<Host::Ui::Label> _couponUseCountText;
    Host::Ref<Host::SceneObject> _couponUseInfo;
    Host::Ref<Host::Ui::Button> _couponChangeButton;
    Host::Ref<TextTruncater> _couponNameText;
    Host::Ref<Host::SceneObject> _couponBadge;

    /// As the last `Init` read it.
    std::optional<Engine::Purchasing::DeveloperPayload> _developerPayload;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
