#pragma once

#include <korin/api/TesseraApi.h>
#include <korin/api/WireList.h>

namespace Korin::Games::Sdk::Tessera::Api::Version1::Coupon {
namespace Model {

/// What a coupon does to one order, in points.
struct DiscountProduct {
    std::int32_t DiscountAmount = 0;
    /// The price after the discount.
    std::int32_t DiscountedAmount = 0;
    bool IsDiscountable = false;

    static constexpr auto Contract() {
        return std::tuple{Member{"discountAmount", &DiscountProduct::DiscountAmount},
                          Member{"discountedAmount", &DiscountProduct::DiscountedAmount},
                          Member{"isDiscountable", &DiscountProduct::IsDiscountable}};
    }
};

/// The colours are HTML colour codes without the "#".
struct CouponTagLabel {
    Host::Text LabelId{};
    Host::Text Description;
    Host::Text FontColor{};
    Host::Text BorderColor{};

    static constexpr auto Contract() {
        return std::tuple{
            Member{"labelId", &CouponTagLabel::LabelId}, Member{"description", &CouponTagLabel::Description},
            Member{"fontColor", &CouponTagLabel::FontColor}, Member{"borderColor", &CouponTagLabel::BorderColor}};
    }
};

struct CouponNotice {
    Host::Text Message;

    static constexpr auto Contract() { return std::tuple{Member{"message", &CouponNotice::Message}}; }
};

struct CouponModel {
    Host::Text AcquiredAt{};
    Host::Text BannerUrl{};
    std::optional<DiscountProduct> Discount;
    /// In points, and 0 for a rate coupon.
    std::int32_t DiscountAmount = 0;
    /// In percent, and 0 for a fixed coupon.
    std::int32_t DiscountRate = 0;
    Host::Text DisplayType{};
    Host::Text Explanation{};
    Host::Text GuidanceUrl{};
    Host::Text Id;
    /// Whether this order may use it.
    bool IsAvailable = false;
    bool IsForSegmentDistribution = false;
    bool IsPremium = false;
    bool IsPublished = false;
    /// 0 or less means no limit.
    std::int32_t MaxDiscountAmount = 0;
    std::int32_t MinPayment = 0;
    Host::Text PublicEndAt{};
    Host::Text PublicStartAt{};
    std::int32_t RemainedCount = 0;
    std::int32_t RemainedCountPerUser = 0;
    Host::Text Title;
    WireList<CouponTagLabel> Labels{};
    Host::Text UseCondition{};
    Host::Text UseEndAt{};
    std::int32_t UseLimit = 0;
    std::int32_t UseLimitPerUser = 0;
    Host::Text UseStartAt{};

    static constexpr auto Contract() {
        return std::tuple{Member{"acquiredAt", &CouponModel::AcquiredAt},
                          Member{"bannerUrl", &CouponModel::BannerUrl},
                          Member{"discount", &CouponModel::Discount},
                          Member{"discountAmount", &CouponModel::DiscountAmount},
                          Member{"discountRate", &CouponModel::DiscountRate},
                          Member{"displayType", &CouponModel::DisplayType},
                          Member{"explanation", &CouponModel::Explanation},
                          Member{"guidanceUrl", &CouponModel::GuidanceUrl},
                          Member{"id", &CouponModel::Id},
                          Member{"isAvailable", &CouponModel::IsAvailable},
                          Member{"isForSegmentDistribution", &CouponModel::IsForSegmentDistribution},
                          Member{"isPremium", &CouponModel::IsPremium},
                          Member{"isPublished", &CouponModel::IsPublished},
                          Member{"maxDiscountAmount", &CouponModel::MaxDiscountAmount},
                          Member{"minPayment", &CouponModel::MinPayment},
                          Member{"publicEndAt", &CouponModel::PublicEndAt},
                          Member{"publicStartAt", &CouponModel::PublicStartAt},
                          Member{"remainedCount", &CouponModel::RemainedCount},
                          Member{"remainedCountPerUser", &CouponModel::RemainedCountPerUser},
                          Member{"title", &CouponModel::Title},
                          Member{"labels", &CouponModel::Labels},
                          Member{"useCondition", &CouponModel::UseCondition},
                          Member{"useEndAt", &CouponModel::UseEndAt},
                          Member{"useLimit", &CouponModel::UseLimit},
                          Member{"useLimitPerUser", &CouponModel::UseLimitPerUser},
                          Member{"useStartAt", &CouponModel::UseStartAt}};
    }
};

struct GetAvailableCouponsModel {
    WireList<CouponModel> Coupons{};
    std::int32_t Total = 0;
    WireList<CouponNotice> Notice{};

    static constexpr auto Contract() {
        return std::tuple{Member{"coupons", &GetAvailableCouponsModel::Coupons},
                          Member{"total", &GetAvailableCouponsModel::Total},
                          Member{"notice", &GetAvailableCouponsModel::Notice}};
    }
};

} // namespace Model

class GetAvailableCoupons final : public TesseraApi<std::optional<Model::GetAvailableCouponsModel>> {
public:
    explicit GetAvailableCoupons(Host::Text orderId);

    const Host::Text OrderId;

private:
    Host::Text GetAdditionalQuery() const override { return "/" + PathSegment(OrderId) + "/available-coupons"; }
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version1::Coupon
