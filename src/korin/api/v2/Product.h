#pragma once

#include <korin/api/TesseraApi.h>
#include <korin/api/v2/BaseResultModel.h>

namespace Korin::Games::Sdk::Tessera::Api::Version2::Product {
namespace Model {

/// One phase of an offer, such as its free first month.
struct PricingPhases {
    enum class Recurrence : std::int32_t { UNDEFINED, INFINITE_RECURRING, FINITE_RECURRING, NON_RECURRING };

    bool IsFirstTimeOffer() const { return RecurrenceMode == Recurrence::FINITE_RECURRING && BillingCycleCount == 1; }

    std::int32_t BillingCycleCount = 0;
    /// An ISO 8601 duration.
    Host::Text BillingPeriod{};
    Host::Text FormattedPrice;
    std::int64_t PriceAmountMicros = 0;
    Host::Text PriceCurrencyCode;
    Recurrence RecurrenceMode = Recurrence::UNDEFINED;

    static constexpr auto Contract() {
        return std::tuple{Member{"billingCycleCount", &PricingPhases::BillingCycleCount},
                          Member{"billingPeriod", &PricingPhases::BillingPeriod},
                          Member{"formattedPrice", &PricingPhases::FormattedPrice},
                          Member{"priceAmountMicros", &PricingPhases::PriceAmountMicros},
                          Member{"priceCurrencyCode", &PricingPhases::PriceCurrencyCode},
                          Member{"recurrenceMode", &PricingPhases::RecurrenceMode}};
    }
};

struct SubscriptionsOffer {
    static constexpr std::string_view OFFER_TAG_FREE_TRIAL = "freeTrial";
    static constexpr std::string_view OFFER_TAG_SINGLE_PAYMENT = "singlePayment";

    bool IsFirstTimeOfferExists() const;
    bool IsFreeTrialOfferExists() const;
    /// The first first-time phase, provided that the offer is tagged as having one.
    std::optional<Model::PricingPhases> FirstTimeOfferPricingPhase() const;
    /// The first phase that is no first-time phase: the regular price.
    std::optional<Model::PricingPhases> GeneralPricingPhases() const;

    Host::Text BasePlanId{};
    Host::Text OfferId{};
    WireList<std::string> OfferTags;
    /// Names this offer in an order.
    Host::Text OfferToken{};
    WireList<Model::PricingPhases> PricingPhases;

    static constexpr auto Contract() {
        return std::tuple{
            Member{"basePlanId", &SubscriptionsOffer::BasePlanId}, Member{"offerId", &SubscriptionsOffer::OfferId},
            Member{"offerTags", &SubscriptionsOffer::OfferTags}, Member{"offerToken", &SubscriptionsOffer::OfferToken},
            Member{"pricingPhases", &SubscriptionsOffer::PricingPhases}};
    }
};

struct OneTimePurchaseOffer {
    Host::Text FormattedPrice;
    std::int64_t PriceAmountMicros = 0;
    Host::Text PriceCurrencyCode;

    static constexpr auto Contract() {
        return std::tuple{Member{"formattedPrice", &OneTimePurchaseOffer::FormattedPrice},
                          Member{"priceAmountMicros", &OneTimePurchaseOffer::PriceAmountMicros},
                          Member{"priceCurrencyCode", &OneTimePurchaseOffer::PriceCurrencyCode}};
    }
};

struct DozurOvozaProduct {
    /// The offer to sell. Of those with a list of phases, it is the last first-time offer, or else the first.
    std::optional<SubscriptionsOffer> PrimarySubscriptionOffer() const;

    Host::Text Name{};
    Host::Text ProductId;
    Host::Text ProductType{};
    Host::Text Title{};
    Host::Text Description{};
    std::optional<Model::OneTimePurchaseOffer> OneTimePurchaseOffer{};
    WireList<SubscriptionsOffer> SubscriptionsOffers{};

    static constexpr auto Contract() {
        return std::tuple{Member{"name", &DozurOvozaProduct::Name},
                          Member{"productId", &DozurOvozaProduct::ProductId},
                          Member{"productType", &DozurOvozaProduct::ProductType},
                          Member{"title", &DozurOvozaProduct::Title},
                          Member{"description", &DozurOvozaProduct::Description},
                          Member{"oneTimePurchaseOffer", &DozurOvozaProduct::OneTimePurchaseOffer},
                          Member{"subscriptionsOffers", &DozurOvozaProduct::SubscriptionsOffers}};
    }
};

struct ProductList {
    std::optional<DozurOvozaProduct> FindProduct(const Host::Text& productId) const;

    WireList<DozurOvozaProduct> Products;

    static constexpr auto Contract() { return std::tuple{Member{"products", &ProductList::Products}}; }
};

struct ProductQuery {
    Host::Text ProductId;
    Host::Text ProductType;

    static constexpr auto Contract() {
        return std::tuple{Member{"productId", &ProductQuery::ProductId},
                          Member{"productType", &ProductQuery::ProductType}};
    }
};

struct SearchProductRequestModel {
    std::vector<ProductQuery> Products;
    Host::Text Locale;

    static constexpr auto Contract() {
        return std::tuple{Member{"products", &SearchProductRequestModel::Products},
                          Member{"locale", &SearchProductRequestModel::Locale}};
    }
};

using SearchProductResponseModel = ResultModel<ProductList>;

} // namespace Model

class SearchProduct final : public TesseraApi<std::optional<Model::SearchProductResponseModel>> {
public:
    SearchProduct(Host::Text locale, std::vector<Model::ProductQuery> products);

    const Model::SearchProductRequestModel RequestModel;

private:
    Host::Text GetRequestBody() const override;
};

} // namespace Korin::Games::Sdk::Tessera::Api::Version2::Product
