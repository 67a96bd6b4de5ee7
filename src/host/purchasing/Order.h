#pragma once

#include <host/purchasing/Product.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Host::Purchasing {

/// What one particular platform offers beyond the common interface. A store that is not that platform gives null.
class PlatformExtension;

/// What is being bought.
struct Cart {
    static Cart Of(ProductPtr product);
    /// For an answer about a product that is not in the cache.
    static Cart OfUnlisted(const ProductDefinition& definition);

    /// Null for an empty cart.
    ProductPtr First() const { return Products.empty() ? nullptr : Products.front(); }
    /// The first product's definition. Raises for an empty cart.
    const ProductDefinition& Definition() const;

    std::vector<ProductPtr> Products;
};

struct PurchasedProduct {
    std::string ProductId;
};

/// The store's proof of a purchase.
class IOrderInfo {
public:
    using PurchasedProducts = std::optional<std::vector<PurchasedProduct>>;

    virtual ~IOrderInfo() = default;

    virtual const PlatformExtension* Apple() const = 0;
    virtual const PlatformExtension* Google() const = 0;
    virtual const PlatformExtension* PaymentProviders() const = 0;
    virtual const PurchasedProducts& PurchasedProductInfo() const = 0;
    virtual void SetPurchasedProductInfo(PurchasedProducts products) = 0;
    virtual const Text& Receipt() const = 0;
    virtual const Text& TransactionID() const = 0;
};

/// A purchase that was paid for.
struct Order {
    /// The game's id of what was bought.
    const std::string& ProductId() const { return Cart.Definition().Id; }
    /// Names this one payment, however often its order is delivered. Empty when the store gave none.
    std::string TransactionId() const;
    std::string Receipt() const;

    Purchasing::Cart Cart;
    std::shared_ptr<IOrderInfo> Info{};
};

/// Paid for, and waiting for the game to grant it and call `StoreController::ConfirmPurchase`. Until the game hears
/// `PurchaseConfirmed` it may be delivered again. And a purchase that is under way ends with its own payment even
/// when the game had that payment from `FetchPurchases` meanwhile and confirmed it. So grant once for each transaction
/// id, and keep the ids granted beyond their confirmation.
struct PendingOrder : Order {};

/// Paid for, with nothing left for the game to do.
struct ConfirmedOrder : Order {};

/// What the player owns.
struct Orders {
    std::vector<PendingOrder> Pending;
    std::vector<ConfirmedOrder> Confirmed;
};

enum class PurchaseFailureReason {
    StoreNotConnected,
    ExistingPurchasePending,
    ProductUnavailable,
    UserCancelled,
    Unknown,
};

std::string_view NameOf(PurchaseFailureReason reason);

struct FailedOrder {
    const std::string& ProductId() const { return Cart.Definition().Id; }

    Purchasing::Cart Cart;
    PurchaseFailureReason Reason = PurchaseFailureReason::Unknown;
    /// For a log, not for the player.
    std::string Details{};
};

} // namespace Host::Purchasing
