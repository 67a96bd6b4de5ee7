// Items: their catalogue, orders, coupons and receipts; and the calls about the player.

#include "sandbox/service/Endpoint.h"

#include <host/core/Format.h>
#include <host/core/Uri.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>

namespace Sandbox {
namespace {

constexpr std::size_t MaxQuantity = 99;
constexpr Points PointsPerRankPoint = 100;

int TimesUsed(const PaymentService& service, const Coupon& coupon) {
    return static_cast<int>(std::ranges::count(service.Ledger, coupon.Id, &Debit::CouponId));
}

bool IsUsable(const PaymentService& service, const Coupon& coupon, const Order& order) {
    const auto isWithin = [used = TimesUsed(service, coupon)](int limit) { return limit == 0 || used < limit; };
    return coupon.IsAvailable && order.Price >= coupon.MinPayment && isWithin(coupon.UseLimit) &&
           isWithin(coupon.UseLimitPerUser);
}

Points DiscountOn(const Order& order, const Coupon& coupon) {
    const auto discount = std::min(coupon.Amount + order.Price * coupon.Rate / 100, order.Price);
    return coupon.MaxDiscount > 0 ? std::min(discount, coupon.MaxDiscount) : discount;
}

Json Describe(const std::vector<CouponLabel>& labels) {
    auto described = Json::array();
    for (const auto& label : labels) {
        described.push_back({{"labelId", Host::Format("label-{0}", described.size() + 1)},
                             {"description", label.Text},
                             {"fontColor", label.Color},
                             {"borderColor", label.Color}});
    }
    return described;
}

Json Describe(const PaymentService& service, const Coupon& coupon, const Order& order) {
    const bool isUsable = IsUsable(service, coupon, order);
    const auto discount = isUsable ? DiscountOn(order, coupon) : 0;
    const auto left = [used = TimesUsed(service, coupon)](int limit) { return std::max(limit - used, 0); };
    return {
        {"id", coupon.Id},
        {"title", coupon.Title},
        {"explanation", coupon.Explanation},
        {"useCondition", coupon.UseCondition},
        {"labels", Describe(coupon.Labels)},
        {"bannerUrl", PageUrl("/banners/" + Host::PercentEncode(coupon.Id, "/?#"))},
        {"guidanceUrl", PageUrl("/coupons")},
        {"displayType", "normal"},
        {"discount",
         {{"discountAmount", discount}, {"discountedAmount", order.Price - discount}, {"isDiscountable", isUsable}}},
        {"discountAmount", coupon.Amount},
        {"discountRate", coupon.Rate},
        {"maxDiscountAmount", coupon.MaxDiscount},
        {"minPayment", coupon.MinPayment},
        {"isAvailable", isUsable},
        {"isForSegmentDistribution", false},
        {"isPremium", false},
        {"isPublished", true},
        {"useLimit", coupon.UseLimit},
        {"useLimitPerUser", coupon.UseLimitPerUser},
        {"remainedCount", left(coupon.UseLimit)},
        {"remainedCountPerUser", left(coupon.UseLimitPerUser)},
        {"acquiredAt", coupon.AcquiredAt},
        {"publicStartAt", coupon.AcquiredAt},
        {"useStartAt", coupon.AcquiredAt},
        {"publicEndAt", coupon.UseEndAt},
        {"useEndAt", coupon.UseEndAt}};
}

Json Describe(const PaymentService& service, const Order& order) {
    const auto isUsable = [&](const Coupon& coupon) { return IsUsable(service, coupon, order); };
    const auto now = std::to_string(UnixSeconds(service));
    return WithPrice({{"orderId", order.Id},
                      {"purchaseId", order.Id},
                      {"sku", order.ProductId},
                      {"locale", order.Locale},
                      {"type", "inapp"},
                      {"title", order.Title},
                      {"quantity", order.Quantity},
                      {"createAt", now},
                      {"updateAt", now},
                      {"developerPayload", ToJson(order.DeveloperPayload)},
                      {"couponCounts", std::ranges::count_if(service.Catalogue.Coupons, isUsable)}},
                     "price", order.Price);
}

Json Describe(const PaymentService& service, const Receipt& receipt) {
    return {{"inappPurchaseData", receipt.PurchaseData}, {"inappDataSignature", Sign(service, receipt.PurchaseData)}};
}

Json ListSkus(const Call& call) {
    auto skus = Json::array();
    for (const auto& id : Batch(call, "productId")) {
        if (const auto* item = FindById(call.Service.Catalogue.Items, id.get<std::string>())) {
            skus.push_back(WithPrice({{"productId", item->Id},
                                      {"type", "inapp"},
                                      {"title", item->Title},
                                      {"description", item->Description}},
                                     "price", item->Price));
        }
    }
    return {{"skus", std::move(skus)}};
}

Json CreateOrder(const Call& call) {
    const auto& quantity = call.Body.at("quantity");
    if (!quantity.is_number_unsigned() || quantity < 1 || quantity > MaxQuantity) {
        RefuseAsMalformed("The quantity is out of range.");
    }
    const auto* item = FindById(call.Service.Catalogue.Items, call.Body.at("productId").get<std::string>());
    if (!item) {
        throw Refusal{404, "500435", "商品が見つかりません。"};
    }
    Order order{.ProductId = item->Id, .Title = item->Title, .Price = item->Price * quantity.get<int>()};
    order.Quantity = quantity;
    order.DeveloperPayload = TextOrNull(call.Body.at("developerPayload"));
    order.Locale = call.Body.at("locale");
    return Describe(call.Service, Place(call.Service, std::move(order)));
}

Json CancelOrder(const Call& call) {
    auto& order = FindOrder(call.Service, call.Id, false);
    Cancel(order);
    return Describe(call.Service, order);
}

Json ListCoupons(const Call& call) {
    const auto& order = FindOrder(call.Service, call.Id, false);
    const auto& catalogue = call.Service.Catalogue;
    Json list{{"coupons", Json::array()}, {"total", catalogue.Coupons.size()}, {"notice", Json::array()}};
    for (const auto& coupon : catalogue.Coupons) {
        list["coupons"].push_back(Describe(call.Service, coupon, order));
    }
    for (const auto& notice : catalogue.CouponNotices) {
        list["notice"].push_back({{"message", notice}});
    }
    return list;
}

Points ClaimDiscount(const PaymentService& service, const Order& order, std::string_view couponId) {
    if (couponId.empty()) {
        return 0;
    }
    const auto* coupon = FindById(service.Catalogue.Coupons, couponId);
    if (!coupon || !IsUsable(service, *coupon, order)) {
        throw Refusal{422, "500445", "このクーポンはご利用いただけません。"};
    }
    return DiscountOn(order, *coupon);
}

Json CreateReceipt(const Call& call) {
    auto& service = call.Service;
    const auto couponId = Host::OrEmpty(TextOrNull(call.Body.at("couponId")));
    const auto device = TextOrNull(call.Body.at("userDevice"));
    auto& order = FindOrder(service, call.Body.at("orderId").get<std::string>(), false);
    if (const auto issued = std::ranges::find(service.Receipts, order.Id, &Receipt::OrderId);
        issued != service.Receipts.end()) {
        return Describe(service, *issued);
    }
    const auto discount = ClaimDiscount(service, order, couponId);
    const auto token = Pay(service, order, order.Price - discount, couponId);
    const auto data = WithPrice({{"purchaseToken", token},
                                 {"orderId", order.Id},
                                 {"productId", order.ProductId},
                                 {"quantity", order.Quantity},
                                 {"purchaseTime", service.Now().time_since_epoch().count()},
                                 {"developerPayload", ToJson(order.DeveloperPayload)},
                                 {"couponId", couponId},
                                 {"userDevice", ToJson(device)},
                                 {"orderPrice", order.Price},
                                 {"couponDiscountAmount", discount},
                                 {"billingAmount", order.Price - discount}},
                                "price", order.Price);
    service.Receipts.push_back({token, order.Id, order.ProductId, data.dump()});
    return Describe(service, service.Receipts.back());
}

Json ListReceipts(const Call& call) {
    auto data = Json::array();
    auto signatures = Json::array();
    for (const auto& receipt : call.Service.Receipts) {
        if (!receipt.IsConsumed) {
            data.push_back(receipt.PurchaseData);
            signatures.push_back(Sign(call.Service, receipt.PurchaseData));
        }
    }
    return {{"inappPurchaseDataList", std::move(data)}, {"inappDataSignatureList", std::move(signatures)}};
}

Json DeleteReceipt(const Call& call) {
    auto* receipt = FindById(call.Service.Receipts, call.Id);
    if (!receipt || receipt->IsConsumed) {
        throw Refusal{404, "500441", "購入情報が見つかりません。"};
    }
    receipt->IsConsumed = true;
    return Describe(call.Service, *receipt);
}

Json GetBalance(const Call& call) {
    return {{"pointBalance", call.Service.Player.Balance}};
}

Json ConfirmRankPoints(const Call& call) {
    const auto granted = call.Body.at("amount").get<Points>() / PointsPerRankPoint;
    return {{"laurelRank", {{"currentRankName", call.Service.Player.RankName}, {"grantPoint", granted}}}};
}

Json GetUserInfo(const Call& call) {
    const auto& credentials = call.Service.Credentials;
    if (QueryValue(call, "onetimeToken") != credentials.OnetimeToken) {
        throw Refusal{401, "500301", "ユーザー情報を取得できません。"};
    }
    return {{"access_token", credentials.AccessToken},
            {"open_id", credentials.OpenId},
            {"session_id", "sandbox-session-id"},
            {"secure_id", "sandbox-secure-id"}};
}

Json NoteClientAccess(const Call& call) {
    for (const auto* key : {"user_id", "app_id", "device", "service_type"}) {
        QueryValue(call, key);
    }
    return Json::object();
}

constexpr std::array Endpoints{
    Endpoint{"POST", "/v1/batch/skus", ListSkus, Access::Game},
    Endpoint{"POST", "/v1/orders", CreateOrder},
    Endpoint{"DELETE", "/v1/orders/*", CancelOrder},
    Endpoint{"POST", "/v1/orders/*/available-coupons", ListCoupons},
    Endpoint{"POST", "/v1/orders/confirm", ConfirmRankPoints, Access::Player, Site::Rank},
    Endpoint{"POST", "/v1/receipts", CreateReceipt},
    Endpoint{"GET", "/v1/receipts", ListReceipts},
    Endpoint{"DELETE", "/v1/receipts/*", DeleteReceipt},
    Endpoint{"GET", "/v1/users/point-balance", GetBalance},
    Endpoint{"GET", "/ensure-user/onetime-token/user-info", GetUserInfo, Access::Anyone},
    Endpoint{"GET", "/client_access.php", NoteClientAccess, Access::Anyone, Site::ClientAccess},
};

} // namespace

std::span<const Endpoint> Version1Endpoints() {
    return Endpoints;
}

} // namespace Sandbox
