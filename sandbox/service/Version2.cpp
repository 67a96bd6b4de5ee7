// Start-up, and subscriptions: their catalogue, orders and receipts.

#include "sandbox/service/Endpoint.h"

#include <host/core/Format.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>

namespace Sandbox {
namespace {

Json Enveloped(Json body) {
    return {{"status", 200}, {"message", "OK"}, {"body", std::move(body)}};
}

std::int64_t SecondsIn(const std::string& period) {
    const int unitDays = period.ends_with('Y') ? 365 : period.ends_with('M') ? 30 : period.ends_with('W') ? 7 : 1;
    return period.empty() ? 0 : std::atoll(&period[1]) * unitDays * 24 * 60 * 60;
}

std::string OfferTokenOf(const Plan& plan) {
    return "offer-of-" + plan.Id;
}

Json Describe(const Phase& phase, bool isFirst) {
    return WithPrice(
        {{"billingCycleCount", isFirst ? 1 : 0}, {"billingPeriod", phase.Period}, {"recurrenceMode", isFirst ? 2 : 1}},
        "formattedPrice", phase.Price);
}

Json Describe(const Plan& plan) {
    Json offer{{"basePlanId", plan.Id},
               {"offerId", plan.First ? "first-time" : "regular"},
               {"offerToken", OfferTokenOf(plan)},
               {"offerTags", Json::array()}};
    if (plan.First) {
        offer["offerTags"].push_back(plan.First->Price == 0 ? "freeTrial" : "singlePayment");
        offer["pricingPhases"].push_back(Describe(*plan.First, true));
    }
    offer["pricingPhases"].push_back(Describe(plan.Regular, false));
    return {{"productId", plan.Id},
            {"productType", "subs"},
            {"name", plan.Title},
            {"title", plan.Title},
            {"description", plan.Description},
            {"oneTimePurchaseOffer", nullptr},
            {"subscriptionsOffers", Json::array({std::move(offer)})}};
}

Json Describe(PaymentService& service, const Subscription& subscription) {
    const auto& order = FindOrder(service, subscription.OrderId, true);
    Json receipt{{"purchaseTime", subscription.PurchaseTime},
                 {"purchaseState", 1},
                 {"developerPayload", ToJson(order.DeveloperPayload)},
                 {"orderId", order.Id},
                 {"purchaseToken", subscription.Id},
                 {"products", Json::array({{{"productId", subscription.ProductId}}})},
                 {"quantity", order.Quantity},
                 {"isAcknowledged", true},
                 {"isAutoRenewing", subscription.IsAutoRenewing},
                 {"nextBillingTime", order.NextBillingTime},
                 {"withoutFirstPayment", order.Price == 0}};
    const auto original = receipt.dump();
    receipt["originalJson"] = original;
    receipt["signature"] = Sign(service, original);
    return receipt;
}

/// Ordering and paying have their own codes for a subscription that runs, and for one that is running out.
void RefuseIfSubscribed(const PaymentService& service, const std::string& planId, const char* runningCode,
                        const char* endingCode) {
    const auto held = std::ranges::find(service.Subscriptions, planId, &Subscription::ProductId);
    if (held != service.Subscriptions.end()) {
        throw Refusal{422, held->IsAutoRenewing ? runningCode : endingCode, "既に購入済みです。"};
    }
}

Json Initialize(const Call& call) {
    const auto& player = call.Service.Player;
    return {{"applicationId", PaymentService::ApplicationId},
            {"gamesId", player.GamesId},
            {"gamesIdSignature", Sign(call.Service, std::to_string(player.GamesId))},
            {"viewerId", player.ViewerId},
            {"viewerIdSignature", Sign(call.Service, std::to_string(player.ViewerId))},
            {"pointChargeUrl", PointChargeUrl()},
            {"creditChangeUrl", CardRegistrationUrl()},
            {"isAdult", player.IsAdult},
            {"appLegalCommerceUrl", PageUrl(Host::Format("/legal?app_id={0}", PaymentService::ApplicationId))}};
}

Json SearchProducts(const Call& call) {
    auto products = Json::array();
    for (const auto& query : Batch(call, "products")) {
        const auto* plan = FindById(call.Service.Catalogue.Plans, query.at("productId").get<std::string>());
        if (query.at("productType") == "subs" && plan) {
            products.push_back(Describe(*plan));
        }
    }
    return Enveloped({{"products", std::move(products)}});
}

PayMethod ReadPayMethod(const Json& payType) {
    if (payType != "credit" && payType != "korinpoint") {
        RefuseAsMalformed("The payType is unknown.");
    }
    return payType == "credit" ? PayMethod::ByCard : PayMethod::ByPoints;
}

Json CreateOrder(const Call& call) {
    auto& service = call.Service;
    if (call.Body.at("products").size() != 1) {
        RefuseAsMalformed("An order is for one product.");
    }
    auto line = call.Body.at("products").at(0);
    const auto* plan = FindById(service.Catalogue.Plans, line.at("product").at("productId").get<std::string>());
    if (!plan || line.at("offerToken") != OfferTokenOf(*plan)) {
        throw Refusal{404, "500435", "商品が見つかりません。"};
    }
    RefuseIfSubscribed(service, plan->Id, "E-042-422-004", "E-042-422-005");

    const auto phase = plan->First.value_or(plan->Regular);
    Order order{.IsSubscription = true, .ProductId = plan->Id, .Title = plan->Title, .Price = phase.Price};
    order.Method = ReadPayMethod(line.at("payType"));
    order.DeveloperPayload = TextOrNull(line.at("developerPayload"));
    order.Locale = line.at("locale");
    order.NextBillingTime = UnixSeconds(service) + SecondsIn(phase.Period);

    line["product"] = Describe(*plan);
    line["nextBillingTime"] = order.NextBillingTime;
    return Enveloped({{"orderId", Place(service, std::move(order)).Id}, {"products", Json::array({std::move(line)})}});
}

Json DeleteOrder(const Call& call) {
    Cancel(FindOrder(call.Service, call.Id, true));
    return {{"status", 200}, {"message", "OK"}};
}

Json HasCard(const Call& call) {
    return Enveloped({{"hasCredit", call.Service.Player.HasCard}});
}

Json CreateReceipt(const Call& call) {
    auto& service = call.Service;
    if (!call.Body.at("locale").is_string()) {
        RefuseAsMalformed("The locale is no text.");
    }
    auto& order = FindOrder(service, call.Body.at("orderId").get<std::string>(), true);
    if (const auto issued = std::ranges::find(service.Subscriptions, order.Id, &Subscription::OrderId);
        issued != service.Subscriptions.end()) {
        return Enveloped(Describe(service, *issued));
    }
    RefuseIfSubscribed(service, order.ProductId, "E-041-422-013", "E-041-422-014");
    const auto token = Pay(service, order, order.Price);
    service.Subscriptions.push_back({token, order.Id, order.ProductId, UnixSeconds(service)});
    return Enveloped(Describe(service, service.Subscriptions.back()));
}

Json ListReceipts(const Call& call) {
    QueryValue(call, "locale");
    auto receipts = Json::array();
    for (const auto& subscription : call.Service.Subscriptions) {
        receipts.push_back(Describe(call.Service, subscription));
    }
    return Enveloped({{"receipts", std::move(receipts)}});
}

constexpr std::array Endpoints{
    Endpoint{"GET", "/v2/sdk/initialize", Initialize},
    Endpoint{"POST", "/v2/products/search", SearchProducts},
    Endpoint{"POST", "/v2/orders", CreateOrder},
    Endpoint{"DELETE", "/v2/orders/*", DeleteOrder},
    Endpoint{"GET", "/v2/credits/has", HasCard},
    Endpoint{"POST", "/v2/receipts", CreateReceipt},
    Endpoint{"GET", "/v2/receipts/subscriptions", ListReceipts},
};

} // namespace

std::span<const Endpoint> Version2Endpoints() {
    return Endpoints;
}

} // namespace Sandbox
