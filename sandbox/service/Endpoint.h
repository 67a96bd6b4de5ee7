#pragma once

#include "sandbox/service/PaymentService.h"

#include <nlohmann/json_fwd.hpp>

#include <span>

// What the service's endpoints share. Nothing outside this folder includes it.
namespace Sandbox {

using Json = nlohmann::json;

/// Thrown by an endpoint, and answered with the error body of the request's API version.
struct Refusal {
    int Status = 0;
    std::string Code;
    std::string Message;
};

struct Call {
    PaymentService& Service;
    /// What stood at the `*` of the path, decoded.
    std::string Id;
    std::string_view Query;
    /// Null when the request has no body.
    const Json& Body;
};

enum class Access { Anyone, Game, Player };

struct Endpoint {
    std::string_view Method;
    std::string_view Path;
    /// A JSON error that escapes from it, as from a missing or mistyped key, refuses the request as malformed.
    Json (*Answer)(const Call&);
    Sandbox::Access Access = Access::Player;
    Sandbox::Site Site = Site::Payment;
};

std::span<const Endpoint> Version1Endpoints();
std::span<const Endpoint> Version2Endpoints();

[[noreturn]] void RefuseAsMalformed(std::string message);
/// The decoded value of a query key; refuses the request when the key is missing.
std::string QueryValue(const Call& call, std::string_view key);
/// The list under `key` of a catalogue query; refuses one without a locale, or with more than 100 entries.
const Json& Batch(const Call& call, const char* key);
Host::Text TextOrNull(const Json& value);
Json ToJson(const Host::Text& text);

/// Writes a price under the three keys that both versions use for one; only the key of its text differs.
Json WithPrice(Json record, const char* textKey, Points price);
std::string Sign(const PaymentService& service, std::string_view text);
std::int64_t UnixSeconds(const PaymentService& service);

/// Gives the order its id and files it.
Order& Place(PaymentService& service, Order order);
/// The order of that id and kind; refuses the request when there is none.
Order& FindOrder(PaymentService& service, std::string_view id, bool isSubscription);
void Cancel(Order& order);
/// Takes the payment for an open order, and gives the purchase token. The only place where money moves.
std::string Pay(PaymentService& service, Order& order, Points amount, std::string couponId = {});

} // namespace Sandbox
