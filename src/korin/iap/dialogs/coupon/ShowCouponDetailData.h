/*
 * Declares the view that a coupon cell shows when it is expanded. The cell calls UpdateData at
 * each expansion and passes itself, and the button here calls back into that cell to collapse it.
 * The view keeps neither the coupon nor the notices; they are used only while the text is built.
 */
#pragma once

#include <host/ui/Controls.h>
#include <host/ui/Label.h>
#include <korin/iap/dialogs/coupon/CouponListSingleton.h>

namespace Korin::Games::Sdk::Tessera::Ui {

class ShowCouponData;

/// The expanded view of a coupon cell: the discount, the explanation, the conditions and a notice, as one rich text.
class ShowCouponDetailData final : public Host::Component {
public:
    using Coupon = CouponListSingleton::CouponListData;

    // Has to run before SetData is called on its own, since it alone sets the cell that the button
    // needs.
    void UpdateData(ShowCouponData& cell, const Coupon& coupon, const CouponNotices& notices);
    void Init(ShowCouponData& cell, const Coupon& coupon, const CouponNotices& notices) {
        UpdateData(cell, coupon, notices);
    }
    /// The same for the cell that it has already.
    void SetData(const Coupon& coupon, const CouponNotices& notices);

    void Bind(Host::Ui::Fields& fields);

private:
    static constexpr int FONT_SIZE_1 = 48;
    static constexpr int FONT_SIZE_2 = 60;
    // The numbering differs from that in ShowCouponData: pattern 1 is #1E1E1E here and #DE4A4A
    // there, and pattern 3 the reverse. Markup moved between the two needs its constant changed.
    static constexpr const char* COLOR_PATTERN_1 = "#1E1E1E";
    static constexpr const char* COLOR_PATTERN_2 = "#999999";
    static constexpr const char* COLOR_PATTERN_3 = "#DE4A4A";
    static constexpr const char* TEXT_PATTERN = "<size={0}><color={1}>{2}</color></size>";

    void OnOpenFrameButton();
    void SetDetailDescription(const Coupon& coupon, const CouponNotices& notices);
    static std::string SetDiscountText(std::int32_t amount, std::int32_t rate, std::int32_t max);
    static std::string SetUseConditionDetail(std::int32_t minPayment, std::int32_t useLimit,
                                             std::int32_t useLimitPerUser);

    Host::Ref<Host::Ui::Label> _detailDescription;
    Host::Ref<Host::SceneObject> _unAvailablePanel;
    Host::Ref<Host::Ui::Button> _openFrameButton;

    // Empty until the first UpdateData.
    Host::Ref<ShowCouponData> _couponData;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
