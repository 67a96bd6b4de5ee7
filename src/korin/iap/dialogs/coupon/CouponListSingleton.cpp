/*
 * Keeps coupons by id, each with the values by which screens sort and show it, and records the
 * choice. CreateCouponListData turns the service's models into shared entries; the later setters
 * find an entry by id and change it through its pointer, so they can be const and every holder of
 * that entry sees the change. The choice has two records: the id and flag that Select and
 * ClearSelection write, and the mark on an entry that GetSelectCouponIndex looks for.
 */
#include <host/core/Errors.h>
#include <korin/common/DateUtility.h>
#include <korin/iap/dialogs/coupon/CouponListSingleton.h>

#include <algorithm>

namespace Korin::Games::Sdk::Tessera::Ui {
namespace {

using Entry = CouponListSingleton::Entry;

// A date that cannot be read gives 0, so one bad date does not stop the whole list from being
// built. It then sorts as the start of 1970.
std::int64_t SortKeyOf(const Host::Text& date) {
    try {
        return Util::DateUtility::GetStringToUnixTimestamp(date);
    } catch (const Host::ArgumentError&) {
        return 0;
    }
}

// Goes through the entries in dictionary order and stops at the first match. Each pointer is
// dereferenced unchecked, so the dictionary must never hold a null entry.
template <class Test>
Entry FirstOf(const Host::Dictionary<Entry>& entries, Test test) {
    const auto found = std::ranges::find_if(entries, [&](const auto& pair) { return test(*pair.second); });
    return found != entries.end() ? found->second : nullptr;
}

} // namespace

void CouponListSingleton::CouponListData::SetCouponValue(std::int32_t billingAmount,
                                                         std::int32_t couponDiscountAmount) {
    BillingAmount = billingAmount;
    CouponDiscountAmount = couponDiscountAmount;
}

void CouponListSingleton::CreateCouponListData(const Api::WireList<CouponModel>& coupons) {
    if (!coupons) {
        return;
    }
    std::int32_t index = 0;
    for (const auto& present : *coupons) {
        if (!present || Host::IsAbsentOrEmpty(present->Id)) {
            continue;
        }
        const CouponModel& coupon = *present;
        // A known id gets a new object: its banner, amounts and mark start from their defaults,
        // and whoever holds the old pointer keeps the old object. The index counts only the
        // coupons kept in this call: of A, one without an id, and C, A gets 0 and C gets 1.
        _couponList.Set(*coupon.Id, std::make_shared<CouponListData>(CouponListData{
                                        .CouponId = *coupon.Id,
                                        .CouponName = coupon.Title,
                                        .Index = index++,
                                        .DiscountedAmount = coupon.Discount ? coupon.Discount->DiscountAmount : 0,
                                        .AcquiredAtValue = SortKeyOf(coupon.AcquiredAt),
                                        .UseEndAtValue = SortKeyOf(coupon.UseEndAt),
                                        .CouponModel = coupon,
                                    }));
    }
}

Entry CouponListSingleton::FindCouponListData(const std::string& couponId) const {
    const auto* entry = _couponList.Find(couponId);
    return entry ? *entry : nullptr;
}

// Matches the sorted place that UpdateDropDownSortValue last set, not the position in the
// dictionary.
Entry CouponListSingleton::FindCouponListData(std::int64_t index) const {
    return FirstOf(_couponList, [index](const CouponListData& entry) { return entry.Index == index; });
}

std::int32_t CouponListSingleton::GetSelectCouponIndex() const {
    const auto selected = FirstOf(_couponList, [](const CouponListData& entry) { return entry.IsSelectCoupon; });
    return selected ? selected->Index : NoIndex;
}

void CouponListSingleton::SetBannerCache(const std::string& couponId, Host::Ui::Sprite sprite) const {
    if (const auto entry = FindCouponListData(couponId)) {
        entry->SetBannerCache(std::move(sprite));
    }
}

void CouponListSingleton::SetCouponValue(const std::string& couponId, std::int32_t billingAmount,
                                         std::int32_t couponDiscountAmount) const {
    if (const auto entry = FindCouponListData(couponId)) {
        entry->SetCouponValue(billingAmount, couponDiscountAmount);
    }
}

void CouponListSingleton::UpdateDropDownSortValue(const std::string& couponId, std::int32_t index,
                                                  bool isSelectCoupon) const {
    if (const auto entry = FindCouponListData(couponId)) {
        entry->SetDropDownSortValue(index);
        entry->SetIsSelectCoupon(isSelectCoupon);
    }
}

void CouponListSingleton::Select(const Entry& entry) {
    if (!entry || !entry->IsUsable()) {
        ClearSelection();
        return;
    }
    // IsUsable has checked that the discount is there, so value() cannot throw. Here
    // DiscountedAmount is the price left to pay and DiscountAmount what is taken off.
    const auto& discount = entry->CouponModel.Discount.value();
    entry->SetCouponValue(discount.DiscountedAmount, discount.DiscountAmount);
    _couponId = entry->CouponId;
    _isSelectCoupon = true;
}

void CouponListSingleton::ClearSelection() {
    _couponId.clear();
    _isSelectCoupon = false;
    _toggleSelectIndex = NoIndex;
}

} // namespace Korin::Games::Sdk::Tessera::Ui
