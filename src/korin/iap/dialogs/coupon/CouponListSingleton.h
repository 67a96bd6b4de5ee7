#pragma once

#include <host/core/Dictionary.h>
#include <host/ui/Sprite.h>
#include <korin/api/v1/Coupon.h>
#include <korin/iap/dialogs/toolkit/SingletonComponent.h>

#include <memory>

namespace Korin::Games::Sdk::Tessera::Ui {

using Api::Version1::Coupon::Model::CouponModel;
using CouponNotices = Api::WireList<Api::Version1::Coupon::Model::CouponNotice>;

/// The coupons that the service has offered during one purchase, and the player's choice among them.
class CouponListSingleton final : public SingletonComponent<CouponListSingleton> {
public:
    static constexpr std::int32_t NoIndex = -1;

    struct CouponListData {
        /// Whether the order may use it. Without a discount there is no amount to show, so it may not.
        bool IsUsable() const { return CouponModel.IsAvailable && CouponModel.Discount; }

        void SetBannerCache(Host::Ui::Sprite banner) { BannerCache = std::move(banner); }
        void SetCouponValue(std::int32_t billingAmount, std::int32_t couponDiscountAmount);
        void SetDropDownSortValue(std::int32_t index) { Index = index; }
        void SetIsSelectCoupon(bool isSelectCoupon) { IsSelectCoupon = isSelectCoupon; }

        std::string CouponId;
        Host::Text CouponName;
        /// The price to pay with this coupon, and the discount. Both are 0 until it is chosen.
        std::int32_t BillingAmount = 0;
        std::int32_t CouponDiscountAmount = 0;
        std::int32_t OrderPrice = 0;
        /// Its place in the list as it is sorted now.
        std::int32_t Index = 0;
        /// The keys to sort by. Despite its name, the first is the discount, not the price after it.
        std::int32_t DiscountedAmount = 0;
        std::int64_t AcquiredAtValue = 0;
        std::int64_t UseEndAtValue = 0;
        Host::Ui::Sprite BannerCache{};
        bool IsSelectCoupon = false;
        Ui::CouponModel CouponModel;
    };
    using Entry = std::shared_ptr<CouponListData>;

    /// Adds each coupon, or replaces the entry of its id where it stands. One without an id is skipped.
    void CreateCouponListData(const Api::WireList<CouponModel>& coupons);
    void SetCouponListData(const Api::WireList<CouponModel>& coupons) { CreateCouponListData(coupons); }

    /// By id, in the order in which they first came.
    const Host::Dictionary<Entry>& GetCouponList() const { return _couponList; }
    /// These two give null when there is no such entry.
    Entry FindCouponListData(const std::string& couponId) const;
    Entry FindCouponListData(std::int64_t index) const;
    /// The place of the entry that is marked as selected, or `NoIndex`.
    std::int32_t GetSelectCouponIndex() const;

    // These three do nothing for an unknown id.
    void SetBannerCache(const std::string& couponId, Host::Ui::Sprite sprite) const;
    void SetCouponValue(const std::string& couponId, std::int32_t billingAmount,
                        std::int32_t couponDiscountAmount) const;
    void UpdateDropDownSortValue(const std::string& couponId, std::int32_t index, bool isSelectCoupon) const;

    const std::string& GetSelectCouponId() const { return _couponId; }
    void SetSelectCouponId(std::string couponId) { _couponId = std::move(couponId); }
    bool GetIsSelectCoupon() const { return _isSelectCoupon; }
    void SetIsSelectCoupon(bool isSelectCoupon) { _isSelectCoupon = isSelectCoupon; }
    std::int32_t GetSelectToggleIndex() const { return _toggleSelectIndex; }
    void SetSelectToggleIndex(std::int32_t index) { _toggleSelectIndex = index; }

    /// The chosen coupon, or null.
    Entry Selection() const { return _isSelectCoupon ? FindCouponListData(_couponId) : nullptr; }
    /// Chooses the entry and takes its amounts from the service's discount. Null or an unusable one clears the choice.
    void Select(const Entry& entry);
    void ClearSelection();

private:
    std::string _couponId;
    bool _isSelectCoupon = false;
    std::int32_t _toggleSelectIndex = NoIndex;
    Host::Dictionary<Entry> _couponList;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
