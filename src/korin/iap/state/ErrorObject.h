#pragma once

#include <host/purchasing/Order.h>
#include <korin/iap/state/DozurOvozaIapStoreError.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace Korin::Games::Sdk::Tessera::Ui {

/// Why a purchase flow ended without a receipt.
class ErrorObject {
public:
    /// The code's default message, which is meant for the game's log and never shown. Absent for a code without one.
    static Host::Text Details(std::int32_t code);

    /// The record of a failed purchase of `product`. Without a message, it takes the code's default one.
    static ErrorObject Of(const Host::Purchasing::ProductDefinition& product, std::int32_t code,
                          const Host::Text& message = std::nullopt);

    Host::Purchasing::PurchaseFailureReason Reason() const { return _reason; }
    const std::optional<Host::Purchasing::ProductDefinition>& Product() const { return _productDefinition; }
    const Host::Text& Kind() const { return _kind; }
    std::int32_t Code() const { return _code; }
    const Host::Text& SubscriptionCode() const { return _subscriptionCode; }
    const Host::Text& Message() const { return _message; }

    /// Sets the reason that goes with the code.
    void SetReason(std::int32_t code);
    void SetProductDefinition(Host::Purchasing::ProductDefinition product) { _productDefinition = std::move(product); }
    void SetKind(Host::Text kind) { _kind = std::move(kind); }
    /// Leaves the reason as it is.
    void SetCode(std::int32_t code) { _code = code; }
    void SetSubscriptionCode(Host::Text code) { _subscriptionCode = std::move(code); }
    void SetMessage(Host::Text message) { _message = std::move(message); }

private:
    Host::Purchasing::PurchaseFailureReason _reason{};
    std::optional<Host::Purchasing::ProductDefinition> _productDefinition;
    Host::Text _kind;
    std::int32_t _code = 0;
    Host::Text _subscriptionCode;
    Host::Text _message;
};

} // namespace Korin::Games::Sdk::Tessera::Ui
