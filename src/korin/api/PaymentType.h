#pragma once

#include <string_view>

namespace Korin::Games::Sdk::Engine::Purchasing {

enum class PaymentType { KorinPoint = 0, CreditCard = 1 };

/// The payment methods as the service spells them.
struct DozurOvozaIapConstants {
    static constexpr std::string_view PaymentTypeCredit = "credit";
    static constexpr std::string_view PaymentTypeRecheckCredit = "recheck_credit";
    static constexpr std::string_view PaymentTypePoint = "korinpoint";
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
