/*
 * Builds the detail text of a coupon and wires the button that leads back to the summary.
 * UpdateData remembers the cell and goes on to SetData, which sets the button and joins discount,
 * explanation, conditions and notice into one string. The helpers return ready markup, so the
 * order and the blank lines between sections are decided in SetDetailDescription alone.
 */
#include <host/core/Format.h>
#include <host/ui/Fields.h>
#include <korin/iap/dialogs/common/DialogParts.h>
#include <korin/iap/dialogs/coupon/ShowCouponData.h>
#include <korin/iap/dialogs/coupon/ShowCouponDetailData.h>

namespace Korin::Games::Sdk::Tessera::Ui {
namespace {

using Host::Format;

/// Shown when the service sends no notice of its own.
constexpr const char* StandingNotice = "購入手続き完了後の商品内容変更、クーポンの再発行はお受け致しかねます。\n"
                                       "予告なく配布終了する場合があります。";

// Uses the first present notice and ignores the rest. The standing text steps in only when there
// is none.
Host::Text NoticeOf(const CouponNotices& notices) {
    if (const auto present = Api::PresentIn(notices); !present.empty()) {
        return present.front().Message;
    }
    return StandingNotice;
}

} // namespace

void ShowCouponDetailData::Bind(Host::Ui::Fields& fields) {
    fields.Required("_detailDescription", _detailDescription);
    fields.Required("_unAvailablePanel", _unAvailablePanel);
    fields.Required("_openFrameButton", _openFrameButton);
}

void ShowCouponDetailData::UpdateData(ShowCouponData& cell, const Coupon& coupon, const CouponNotices& notices) {
    // Kept before the button is wired, because its handler goes through this cell without a null
    // test.
    _couponData = cell;
    SetData(coupon, notices);
}

void ShowCouponDetailData::SetData(const Coupon& coupon, const CouponNotices& notices) {
    SetAction(*_openFrameButton, Guard([this] { OnOpenFrameButton(); }));
    SetDetailDescription(coupon, notices);
}

void ShowCouponDetailData::OnOpenFrameButton() {
    // Despite the name, this collapses the cell: the summary comes back and this view is hidden.
    _couponData->UpdateCloseFrame(true);
}

void ShowCouponDetailData::SetDetailDescription(const Coupon& coupon, const CouponNotices& notices) {
    const auto heading = [](const char* text) { return Format(TEXT_PATTERN, FONT_SIZE_2, COLOR_PATTERN_1, text); };
    const auto body = [](const char* color, const Host::Text& text) {
        return Format(TEXT_PATTERN, FONT_SIZE_1, color, text);
    };
    const auto& model = coupon.CouponModel;

    // These come from the coupon's own fields and not from its Discount, so the line is also there
    // for a coupon that has no Discount and cannot be used. The line breaks are added even when
    // the discount text is empty.
    auto text = SetDiscountText(model.DiscountAmount, model.DiscountRate, model.MaxDiscountAmount) + "\n\n";
    text += body(COLOR_PATTERN_2, model.Explanation) + "\n\n\n";
    text += heading("利用条件") + "\n\n";
    text += body(COLOR_PATTERN_1, model.UseCondition);
    // Follows the condition text with no break of its own, which is why each piece that the helper
    // adds starts with one.
    text += SetUseConditionDetail(model.MinPayment, model.UseLimit, model.UseLimitPerUser) + "\n\n\n";
    text += heading("注意事項") + "\n\n";
    text += body(COLOR_PATTERN_1, NoticeOf(notices));

    _unAvailablePanel->SetActive(!coupon.IsUsable());
    _detailDescription->SetText(text);
}

std::string ShowCouponDetailData::SetDiscountText(std::int32_t amount, std::int32_t rate, std::int32_t max) {
    // An amount and a rate together give no text at all, and no upper limit either.
    if (amount != 0 && rate != 0) {
        return "";
    }
    // An amount of 500 gives "500pt". A rate of 10 with a maximum of 800 gives
    // "10%OFF(上限金額800pt)". A maximum of 0 or less adds nothing.
    auto text = amount != 0 ? Format("{0}pt", amount) : Format("{0}%OFF", rate);
    if (max > 0) {
        text += Format("(上限金額{0}pt)", Host::GroupThousands(max));
    }
    return Format(TEXT_PATTERN, FONT_SIZE_2, COLOR_PATTERN_1, text);
}

std::string ShowCouponDetailData::SetUseConditionDetail(std::int32_t minPayment, std::int32_t useLimit,
                                                        std::int32_t useLimitPerUser) {
    std::string text;
    // Limits of 0 or less are left out. With 1000, 0 and 1 the text has the minimum of 1000pt with
    // its note, no line for the total uses, and then the limit of one use per person.
    if (minPayment > 0) {
        text += Format("\n<color={0}>・{1}pt以上ご購入の場合</color>\n", COLOR_PATTERN_1, minPayment);
        text += Format("<color={0}>{1}</color>", COLOR_PATTERN_3,
                       "※クーポン対象商品の合計金額が、記載された金額を満たした場合にのみ利用が可能です。");
    }
    if (useLimit > 0) {
        text += Format("\n<color={0}>・先着ご利用可能回数：{1} 回</color>\n", COLOR_PATTERN_1, useLimit);
    }
    if (useLimitPerUser > 0) {
        // The per-person line is the last one in either case, so the result is never empty.
        return text + Format("\n<color={0}>・お一人様{1}回限り</color>", COLOR_PATTERN_1, useLimitPerUser);
    }
    return text + Format("\n<color={0}>{1}</color>", COLOR_PATTERN_1, "・何回でも使用可能");
}

} // namespace Korin::Games::Sdk::Tessera::Ui
