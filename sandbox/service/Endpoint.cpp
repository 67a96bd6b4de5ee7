#include "sandbox/service/Endpoint.h"

#include <host/core/Crypto.h>
#include <host/core/Format.h>
#include <host/core/Uri.h>

#include <nlohmann/json.hpp>

namespace Sandbox {
namespace {

/// An error may quote a request, which need not be UTF-8.
std::string DumpLeniently(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace

std::string V1ErrorBody(int status, std::string_view code, std::string_view message) {
    const Json detail{
        {"domain", "global"}, {"reason", "refused"}, {"message", message}, {"gwCode", code}, {"gwMessage", message}};
    return DumpLeniently({{"error", {{"code", status}, {"message", message}, {"errors", Json::array({detail})}}}});
}

std::string V2ErrorBody(int status, std::string_view code, std::string_view message) {
    const Json error{{"errorCode", code}, {"message", message}, {"validationError", Json::array()}};
    return DumpLeniently({{"status", status}, {"message", message}, {"error", error}});
}

void RefuseAsMalformed(std::string message) {
    throw Refusal{400, "400000", std::move(message)};
}

std::string QueryValue(const Call& call, std::string_view key) {
    for (const auto pair : Host::Split(call.Query, '&')) {
        if (pair.starts_with(key) && pair.substr(key.size()).starts_with('=')) {
            return Host::PercentDecode(Host::ReplaceAll(pair.substr(key.size() + 1), "+", " "));
        }
    }
    RefuseAsMalformed(Host::Format("The query lacks {0}.", key));
}

const Json& Batch(const Call& call, const char* key) {
    const auto& batch = call.Body.at(key);
    if (!call.Body.at("locale").is_string() || !batch.is_array() || batch.size() > 100) {
        RefuseAsMalformed("A query needs a locale and a list of at most 100 products.");
    }
    return batch;
}

Host::Text TextOrNull(const Json& value) {
    return value.is_null() ? Host::Text() : value.get<std::string>();
}

Json ToJson(const Host::Text& text) {
    return text ? Json(*text) : Json();
}

Json WithPrice(Json record, const char* textKey, Points price) {
    record[textKey] = Host::GroupThousands(price) + "pt";
    record["priceAmountMicros"] = price * 1'000'000;
    record["priceCurrencyCode"] = "JPY";
    return record;
}

std::string Sign(const PaymentService& service, std::string_view text) {
    return Host::HmacSha256Hex(service.Credentials.SigningKey, text);
}

std::int64_t UnixSeconds(const PaymentService& service) {
    return std::chrono::floor<std::chrono::seconds>(service.Now()).time_since_epoch().count();
}

Order& Place(PaymentService& service, Order order) {
    order.Id = Host::Format("order-{0}", service.Orders.size() + 1);
    return service.Orders.emplace_back(std::move(order));
}

Order& FindOrder(PaymentService& service, std::string_view id, bool isSubscription) {
    auto* order = FindById(service.Orders, id);
    if (!order || order->IsSubscription != isSubscription) {
        throw Refusal{404, "500440", "注文が見つかりません。"};
    }
    return *order;
}

void Cancel(Order& order) {
    if (order.State == OrderState::Paid) {
        throw Refusal{409, "500442", "支払い済みの注文は取り消せません。"};
    }
    order.State = OrderState::Cancelled;
}

std::string Pay(PaymentService& service, Order& order, Points amount, std::string couponId) {
    if (order.State != OrderState::Open) {
        throw Refusal{409, "500443", "この注文は取り消されています。"};
    }
    if (order.Method == PayMethod::ByPoints) {
        if (service.Player.Balance < amount) {
            throw Refusal{422, order.IsSubscription ? "E-041-422-011" : "500444", "ポイントが不足しています。"};
        }
        service.Player.Balance -= amount;
    } else if (!service.Player.HasCard) {
        throw Refusal{422, "E-041-422-010", "クレジットカードをご利用いただけません。"};
    }
    order.State = OrderState::Paid;
    auto token = "purchase-of-" + order.Id;
    service.Ledger.push_back({order.ProductId, order.Id, token, std::move(couponId), amount, order.Method});
    return token;
}

} // namespace Sandbox
