#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Sandbox {

/// Prices and balances are in points, and a point is one yen.
using Points = std::int64_t;

/// Something that is bought once.
struct Item {
    std::string Id;
    std::string Title;
    Points Price = 0;
    std::string Description{};
};

/// The price of one stretch of a subscription.
struct Phase {
    Points Price = 0;
    /// An ISO 8601 duration of one unit: "P7D", "P2W", "P1M", "P1Y".
    std::string Period = "P1M";
};

/// Something that is subscribed to.
struct Plan {
    std::string Id;
    std::string Title;
    Phase Regular;
    /// A free trial when its price is 0, a first-time price otherwise.
    std::optional<Phase> First;
    std::string Description;
};

struct CouponLabel {
    std::string Text;
    /// Six hexadecimal digits.
    std::string Color = "DE4A4A";
};

/// Takes a fixed `Amount` or a `Rate` in percent off any item. A limit of 0 is no limit.
struct Coupon {
    std::string Id{};
    std::string Title{};
    Points Amount = 0;
    int Rate = 0;
    Points MaxDiscount = 0;
    Points MinPayment = 0;
    int UseLimit = 0;
    int UseLimitPerUser = 0;
    bool IsAvailable = true;
    /// The dates are only passed on. It is `IsAvailable` that makes a coupon expire.
    std::string AcquiredAt = "2024/01/01 10:00";
    std::string UseEndAt = "2035/12/31 23:59";
    std::vector<CouponLabel> Labels{};
    std::string Explanation{};
    std::string UseCondition{};
    /// The bytes of its picture, served as they are: a PNG image for the demo's coupons. Without any, the banner's URL
    /// answers 404.
    std::string Banner{};
};

/// What is on offer. A price may change at any time: an order keeps the price at which it was placed.
struct Catalogue {
    std::vector<Item> Items;
    std::vector<Plan> Plans;
    std::vector<Coupon> Coupons;
    std::vector<std::string> CouponNotices;

    /// These raise when there is no such id.
    Item& ItemById(std::string_view id);
    Plan& PlanById(std::string_view id);
    Coupon& CouponById(std::string_view id);
};

/// The shop that the tests and the example share.
///
///     items    gems_100 (120), gems_550 (600), starter_pack (980), gems_12000 (10,000)
///     plans    pass_trial (7 days free, then 480), pass_intro (100, then 980), pass_plain (300), all monthly
///     coupons  welcome (100 off, once), rate_20 (20% off, at most 500), big_300 (300 off from 900),
///              small_30 (30 off), expired (never usable)
Catalogue DemoCatalogue();

/// The entry of `entries` that has this `Id`, or null.
template <class Entries>
auto FindById(Entries& entries, std::string_view id) -> decltype(entries.data()) {
    for (auto& entry : entries) {
        if (entry.Id == id) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace Sandbox
