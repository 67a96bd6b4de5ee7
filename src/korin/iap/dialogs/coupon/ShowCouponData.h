/*
 * Declares a cell that shows one coupon either as a summary with a toggle or as a detail view.
 * Bind has to come first, as the other methods use the bound controls unchecked; Show then gives
 * the cell its coupon, its notices and its toggle group. The cell shares the entry with the coupon
 * list and passes the notices on to the detail view.
 */
#pragma once

#include <host/core/Task.h>
#include <host/ui/Controls.h>
#include <host/ui/Template.h>
#include <korin/iap/dialogs/coupon/CouponListSingleton.h>
#include <korin/iap/dialogs/toolkit/TextWidgets.h>

namespace Korin::Games::Sdk::Tessera::Ui {

// The two classes point at each other, so each header only declares the other and the source files
// include both.
class ShowCouponDetailData;

/// One cell of the coupon list. It is filled anew, and collapsed, whenever the page or the order changes.
class ShowCouponData final : public Host::Component {
public:
    // `coupon` must not be null, or this throws ArgumentError. It also collapses the cell.
    void Show(CouponListSingleton::Entry coupon, CouponNotices notices, Host::Ui::ToggleGroup& group);

    // Reads the toggle itself; the coupon list's record of the choice is neither read nor written
    // here.
    bool Selected() const { return _couponToggle->IsOn(); }
    void SetSelected(bool selected) { _couponToggle->SetOn(selected); }
    Host::Ui::Toggle& CouponToggle() const { return *_couponToggle; }

    /// Shows the summary, or else the detail.
    void UpdateCloseFrame(bool collapsed);

    void Bind(Host::Ui::Fields& fields);

private:
    static constexpr int FONT_SIZE_1 = 44;
    static constexpr int FONT_SIZE_2 = 48;
    static constexpr const char* COLOR_PATTERN_1 = "#DE4A4A";
    static constexpr const char* COLOR_PATTERN_2 = "#999999";
    static constexpr const char* COLOR_PATTERN_3 = "#1E1E1E";
    // Takes size, colour and text, in that order.
    static constexpr const char* TEXT_PATTERN_1 = "<size={0}><color={1}>{2}</color></size>";
    static constexpr const char* TEXT_PATTERN_2 = "<color={0}>{1}</color>";

    void SetData(const CouponListSingleton::CouponListData& coupon);
    void OnCloseFrameButton() { UpdateCloseFrame(false); }
    void SetToggleSprite(bool isAvailable);
    void SetDiscountAmount(bool isAvailable, std::int32_t amount);
    void SetNumberOfTimesOfUse(std::int32_t count);
    void SetExpiryDate(const Host::Text& useEndAt);
    void UpdateTag(const Api::WireList<Api::Version1::Coupon::Model::CouponTagLabel>& labels);

    void LoadBannerImageAsync(const Host::Text& url);
    // Static, with its arguments by value, so the running task never relies on `this` or on the
    // caller's strings.
    static Host::Task<> LoadImage(Host::Ref<ShowCouponData> cell, std::string couponId, std::string url);
    void SetBannerImage(const Host::Ui::Sprite& sprite);

    Host::Ref<Host::Ui::RawImage> _bannerImage;
    Host::Ref<Host::Ui::RawImage> _loadingBanner;
    // Shown when the download ends and the coupon still has no banner.
    Host::Ui::Sprite _bannerErrorImage;
    Host::Ref<Host::Ui::Toggle> _couponToggle;
    Host::Ref<Host::Ui::Image> _couponToggleBackImage;
    Host::Ref<Host::Ui::Image> _couponToggleCheckmarkImage;
    /// The background, the check mark, and the mark of an unusable coupon.
    std::vector<Host::Ui::Sprite> _couponToggleSprite;
    Host::Ui::Template _tagElementPrefab;
    // Holds nothing but tags: UpdateTag destroys all its children.
    Host::Ref<Host::SceneObject> _tagElementContainer;
    Host::Ref<Host::SceneObject> _unAvailablePanel;
    Host::Ref<Host::Ui::Label> _discountAmount;
    Host::Ref<TextTruncater> _couponName;
    Host::Ref<Host::Ui::Label> _numberOfTimesOfUse;
    Host::Ref<Host::Ui::Label> _expiryDate;
    Host::Ref<Host::SceneObject> _closeFrame;
    Host::Ref<Host::Ui::Button> _closeFrameButton;
    Host::Ref<ShowCouponDetailData> _couponDetailData;

    // Null until the first Show, and never null after it.
    CouponListSingleton::Entry _coupon;
    CouponNotices _notices;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
