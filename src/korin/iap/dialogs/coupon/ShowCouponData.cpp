/*
 * Fills one coupon cell from its shared entry, switches it between summary and detail, and loads
 * its banner. Show stores the coupon and the notices and then refills each part, because a cell is
 * reused for other coupons; every step must therefore also undo what the former coupon left. A
 * banner comes from the entry's cache or from a download that runs on after Show has returned. The
 * download writes its result to the coupon list first and touches the cell only if that still
 * shows the same coupon.
 */
#include <host/core/Format.h>
#include <host/ui/Fields.h>
#include <host/ui/TextureDownload.h>
#include <korin/api/net/EngineWebRequestAsyncOperationAwaiter.h>
#include <korin/iap/dialogs/common/DialogParts.h>
#include <korin/iap/dialogs/coupon/ShowCouponData.h>
#include <korin/iap/dialogs/coupon/ShowCouponDetailData.h>

namespace Korin::Games::Sdk::Tessera::Ui {

namespace Kit = Host::Ui;
using Host::Format;
using Host::GroupThousands;

void ShowCouponData::Bind(Kit::Fields& fields) {
    fields.Required("_bannerImage", _bannerImage);
    fields.Required("_loadingBanner", _loadingBanner);
    fields.Required("_bannerErrorImage", _bannerErrorImage);
    fields.Required("_couponToggle", _couponToggle);
    fields.Required("_couponToggleBackImage", _couponToggleBackImage);
    fields.Required("_couponToggleCheckmarkImage", _couponToggleCheckmarkImage);
    // SetToggleSprite reads places 0 to 2 of this list with at(), so it needs three sprites.
    fields.Required("_couponToggleSprite", _couponToggleSprite, 3);
    fields.Required("_tagElementPrefab", _tagElementPrefab);
    fields.Required("_tagElementContainer", _tagElementContainer);
    fields.Required("_unAvailablePanel", _unAvailablePanel);
    fields.Required("_discountAmount", _discountAmount);
    fields.Required("_couponName", _couponName);
    fields.Required("_numberOfTimesOfUse", _numberOfTimesOfUse);
    fields.Required("_expiryDate", _expiryDate);
    fields.Required("_closeFrame", _closeFrame);
    fields.Required("_closeFrameButton", _closeFrameButton);
    fields.Required("_couponDetailData", _couponDetailData);
}

void ShowCouponData::Show(CouponListSingleton::Entry coupon, CouponNotices notices, Kit::ToggleGroup& group) {
    if (!coupon) {
        // Thrown before anything is changed, so the cell goes on showing its former coupon.
        throw Host::ArgumentError("There is no coupon to show.");
    }
    // Must be set before SetData, since the banner loading reads `_coupon` and not the argument.
    _coupon = std::move(coupon);
    _notices = std::move(notices);
    _couponToggle->SetGroup(&group);
    SetData(*_coupon);
}

void ShowCouponData::SetData(const CouponListSingleton::CouponListData& coupon) {
    const auto& model = coupon.CouponModel;
    // Replaces the handler instead of adding one; otherwise each refill would add another call for
    // the same click.
    SetAction(*_closeFrameButton, Guard([this] { OnCloseFrameButton(); }));
    UpdateCloseFrame(true);
    SetToggleSprite(coupon.IsUsable());
    LoadBannerImageAsync(model.BannerUrl);
    SetDiscountAmount(coupon.IsUsable(), model.Discount ? model.Discount->DiscountAmount : 0);
    _couponName->SetText(Host::OrEmpty(model.Title));
    SetNumberOfTimesOfUse(model.RemainedCount);
    SetExpiryDate(model.UseEndAt);
    UpdateTag(model.Labels);
}

void ShowCouponData::UpdateCloseFrame(bool collapsed) {
    _closeFrame->SetActive(collapsed);
    _couponDetailData->Object().SetActive(!collapsed);
    // The detail is filled at each expansion, not in Show, so it is built from the entry as it is
    // at that moment. The test for a coupon covers a call before the first Show.
    if (!collapsed && _coupon) {
        _couponDetailData->UpdateData(*this, *_coupon, _notices);
    }
}

void ShowCouponData::SetToggleSprite(bool isAvailable) {
    _couponToggle->SetEnabled(isAvailable);
    // A usable coupon takes sprite 0 behind and sprite 1 as its check mark. An unusable one takes
    // sprite 2 for both, with the check mark hidden and the panel over it shown. Whether the
    // toggle is on is left as it was.
    _couponToggleBackImage->SetSprite(_couponToggleSprite.at(isAvailable ? 0 : 2));
    _couponToggleCheckmarkImage->SetSprite(_couponToggleSprite.at(isAvailable ? 1 : 2));
    _couponToggleCheckmarkImage->Object().SetActive(isAvailable);
    _unAvailablePanel->SetActive(!isAvailable);
}

void ShowCouponData::SetDiscountAmount(bool isAvailable, std::int32_t amount) {
    // For a usable coupon with a discount of 500 the second part reads "-500pt". An unusable one
    // gets an empty, hidden label.
    const auto line = Format(TEXT_PATTERN_2, COLOR_PATTERN_3, "値引額： ") +
                      Format("<color={0}>-{1}pt</color>", COLOR_PATTERN_1, GroupThousands(amount));
    _discountAmount->Object().SetActive(isAvailable);
    _discountAmount->SetText(isAvailable ? line : "");
}

void ShowCouponData::SetNumberOfTimesOfUse(std::int32_t count) {
    // A count of 0 or less hides the line.
    _numberOfTimesOfUse->Object().SetActive(count > 0);
    _numberOfTimesOfUse->SetText(Format(TEXT_PATTERN_1, FONT_SIZE_1, COLOR_PATTERN_2, "先着ご利用可能回数： ") +
                                 Format(TEXT_PATTERN_1, FONT_SIZE_2, COLOR_PATTERN_1, GroupThousands(count)) +
                                 Format(TEXT_PATTERN_1, FONT_SIZE_1, COLOR_PATTERN_2, " 回"));
}

void ShowCouponData::SetExpiryDate(const Host::Text& useEndAt) {
    _expiryDate->SetText(Format("{0} まで", useEndAt));
}

void ShowCouponData::UpdateTag(const Api::WireList<Api::Version1::Coupon::Model::CouponTagLabel>& labels) {
    // Tags of the former coupon go first, or they would pile up with each refill. This removes
    // every child of the container, whoever put it there.
    for (const auto& tag : _tagElementContainer->Children()) {
        tag->Destroy();
    }
    const auto present = Api::PresentIn(labels);
    _tagElementContainer->SetActive(!present.empty());
    for (const auto& label : present) {
        _tagElementPrefab.Instantiate<TagElement>(_tagElementContainer.Get()).SetTag(label);
    }
}

void ShowCouponData::LoadBannerImageAsync(const Host::Text& url) {
    SetBannerImage(_coupon->BannerCache);
    // The download is started and not awaited. Until it ends the cell shows the loading picture
    // that the empty cache has just brought up.
    if (!_coupon->BannerCache) {
        LoadImage(*this, _coupon->CouponId, Host::OrEmpty(url));
    }
}

/// By the time the download ends, the cell may show another coupon, and the cell or the whole purchase may be gone. The
/// picture is decoded on the way, off the main thread.
Host::Task<> ShowCouponData::LoadImage(Host::Ref<ShowCouponData> cell, std::string couponId, std::string url) {
    // Taken before the wait, so that the test after it tells whether this same list is still
    // alive.
    const Host::Ref coupons = CouponListSingleton::Instance();
    const auto download = Kit::DownloadTexture(Host::Net::WebRequest{.Url = std::move(url)});
    co_await Net::Engine::EngineWebRequestAsyncOperationExtension::GetAwaiter(download);
    if (!coupons) {
        co_return;
    }
    // Only a real picture is cached. A failed download leaves the cache as it was, and the next
    // fill tries again if it is still empty.
    if (const Kit::Sprite banner{download.GetResult().Texture}) {
        coupons->SetBannerCache(couponId, banner);
    }
    // If the cell went from coupon A to B while A was loading, A's banner is cached for later and
    // the cell keeps B's picture. `_coupon` needs no null test, because Show sets it before any
    // download starts.
    if (cell && cell->_coupon->CouponId == couponId) {
        // If this download failed, another of the same banner may have succeeded meanwhile.
        const auto& banner = cell->_coupon->BannerCache;
        cell->SetBannerImage(banner ? banner : cell->_bannerErrorImage);
    }
}

/// With no sprite, the cell shows that it is loading.
void ShowCouponData::SetBannerImage(const Kit::Sprite& sprite) {
    // An empty sprite is set too, so a reused cell drops the former banner while the next one
    // loads.
    _bannerImage->SetSprite(sprite);
    _loadingBanner->Object().SetActive(!sprite);
}

} // namespace Korin::Games::Sdk::Tessera::Ui
