#include <korin/api/v2/Product.h>

namespace Korin::Games::Sdk::Tessera::Api::Version2::Product {
namespace Model {
namespace {

bool HasTag(const SubscriptionsOffer& offer, std::string_view wanted) {
    return FindFirst(offer.OfferTags, [&](const std::string& tag) { return tag == wanted; }).has_value();
}

} // namespace

bool SubscriptionsOffer::IsFirstTimeOfferExists() const {
    return IsFreeTrialOfferExists() || HasTag(*this, OFFER_TAG_SINGLE_PAYMENT);
}

bool SubscriptionsOffer::IsFreeTrialOfferExists() const {
    return HasTag(*this, OFFER_TAG_FREE_TRIAL);
}

std::optional<PricingPhases> SubscriptionsOffer::FirstTimeOfferPricingPhase() const {
    if (!IsFirstTimeOfferExists()) {
        return std::nullopt;
    }
    return FindFirst(PricingPhases, [](const auto& phase) { return phase.IsFirstTimeOffer(); });
}

std::optional<PricingPhases> SubscriptionsOffer::GeneralPricingPhases() const {
    return FindFirst(PricingPhases, [](const auto& phase) { return !phase.IsFirstTimeOffer(); });
}

std::optional<SubscriptionsOffer> DozurOvozaProduct::PrimarySubscriptionOffer() const {
    std::optional<SubscriptionsOffer> primary;
    if (SubscriptionsOffers) {
        for (const auto& offer : *SubscriptionsOffers) {
            if (offer && offer->PricingPhases && (!primary || offer->IsFirstTimeOfferExists())) {
                primary = offer;
            }
        }
    }
    return primary;
}

std::optional<DozurOvozaProduct> ProductList::FindProduct(const Host::Text& productId) const {
    return FindFirst(Products, [&](const auto& product) { return productId && product.ProductId == productId; });
}

} // namespace Model

SearchProduct::SearchProduct(Host::Text locale, std::vector<Model::ProductQuery> products)
    : TesseraApi({Method::POST, "/v2/products/search", EventKind::SEARCH_PRODUCT, ErrorKind::SEARCH_PRODUCT_API_ERROR}),
      RequestModel{std::move(products), std::move(locale)} {}

Host::Text SearchProduct::GetRequestBody() const {
    return JsonUtility::Serialize(RequestModel);
}

} // namespace Korin::Games::Sdk::Tessera::Api::Version2::Product
