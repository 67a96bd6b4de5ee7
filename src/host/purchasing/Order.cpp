#include <host/core/Errors.h>
#include <host/purchasing/Order.h>

namespace Host::Purchasing {

Cart Cart::Of(ProductPtr product) {
    return {{std::move(product)}};
}

Cart Cart::OfUnlisted(const ProductDefinition& definition) {
    return Of(std::make_shared<const Product>(Product{.Definition = definition}));
}

const ProductDefinition& Cart::Definition() const {
    if (!First()) {
        throw ArgumentError("The cart holds no product.");
    }
    return Products.front()->Definition;
}

std::string Order::TransactionId() const {
    return Info ? OrEmpty(Info->TransactionID()) : std::string();
}

std::string Order::Receipt() const {
    return Info ? OrEmpty(Info->Receipt()) : std::string();
}

std::string_view NameOf(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::StoreNotConnected:
        return "StoreNotConnected";
    case PurchaseFailureReason::ExistingPurchasePending:
        return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable:
        return "ProductUnavailable";
    case PurchaseFailureReason::UserCancelled:
        return "UserCancelled";
    case PurchaseFailureReason::Unknown:
        break;
    }
    return "Unknown";
}

} // namespace Host::Purchasing
