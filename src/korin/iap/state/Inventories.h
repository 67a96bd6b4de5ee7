#pragma once

#include <korin/api/v1/Product.h>
#include <korin/api/v1/Receipt.h>
#include <korin/api/v2/Product.h>
#include <korin/api/v2/Receipt.h>
#include <korin/iap/state/DozurOvozaIapInventoryBase.h>

#include <deque>
#include <memory>
#include <span>

namespace Korin::Games::Sdk::Engine::Purchasing {

using Tessera::Api::Version1::Product::Model::StockKeepingUnit;
using Tessera::Api::Version1::Product::Model::StockKeepingUnitListModel;
using Tessera::Api::Version1::Receipt::Model::PurchaseReceiptModel;
using Tessera::Api::Version2::Product::Model::DozurOvozaProduct;
using Tessera::Api::Version2::Receipt::Model::SubscriptionReceiptModel;

/// A consumable or a non-consumable.
class DozurOvozaIapStoreInventoryItem final : public DozurOvozaIapStoreItemBase {
public:
    explicit DozurOvozaIapStoreInventoryItem(std::optional<StockKeepingUnit> sku) : Sku(std::move(sku)) {}

    bool ValidateProductId(const std::string& storeSpecificId) const override;
    std::optional<Host::Purchasing::ProductDescription> ConvertProductDescription() const override;
    bool HasSku() const override { return Sku.has_value(); }
    bool HasReceipt() const override { return ReceiptModel != nullptr; }

    /// Whether that is the transaction of the stored receipt.
    bool ValidateTransactionId(const Host::Text& transactionId) const;
    void EraseReceipt() { ReceiptModel.reset(); }

    const std::optional<StockKeepingUnit> Sku;
    /// The receipt that is not consumed yet, or null. Few items have one, so it is not held in place.
    std::unique_ptr<const PurchaseReceiptModel> ReceiptModel;

private:
    static Host::Purchasing::ProductMetadata ConvertToMetadata(const StockKeepingUnit& sku);
    Host::Text TransactionId() const;
};

class DozurOvozaIapStoreConsumablesInventory final
    : public DozurOvozaIapInventoryBase<DozurOvozaIapStoreInventoryItem> {
public:
    /// Adds those of the products that the list has an entry for.
    void GenerateInventory(std::span<const Host::Purchasing::ProductDefinition> products,
                           const std::optional<StockKeepingUnitListModel>& skus);

    /// When a list of receipts was asked for: the session, and where it stands among the answered deletes.
    struct ListAsked {
        std::uint64_t Session = 0;
        std::uint64_t Moment = 0;
    };

    /// To be taken as the request for a list is sent.
    ListAsked AskList() { return {_session, ++_moment}; }
    /// Leaves alone the receipts of products that the list does not name. A consumed receipt comes back only by a list
    /// asked in a later session than its delete and after that delete was answered: the service has it still, for the
    /// player signed in now. A list asked earlier may name it only because it reached the service before the delete.
    void UpdateReceipts(const std::optional<Tessera::Api::Version1::Receipt::Model::ReceiptList>& receiptList,
                        ListAsked asked);
    /// Tells whether an item took the receipt, which may not be one that was consumed.
    bool UpdateReceipt(const std::optional<PurchaseReceiptModel>& receiptModel);

    /// For a receipt that the service no longer has, as its delete, asked in `session`, is answered now. Erases it,
    /// but not a newer one that has taken its place, and refuses it from then on: a slow list may still name it, and
    /// the game would be told to grant it again.
    void MarkConsumed(const Host::Purchasing::ProductDefinition& product, const PurchaseReceiptModel& receipt,
                      std::uint64_t session);
    /// Whether `MarkConsumed` has had that transaction, and no list has brought it back since.
    bool WasConsumed(const Host::Text& transactionId) const;
    /// The receipt of the order, stored or consumed, or null. The service lists a consumed receipt no more, but its
    /// order was paid for, and the game holds the purchase.
    const PurchaseReceiptModel* ReceiptOfOrder(const Host::Purchasing::ProductDefinition& product,
                                               const Host::Text& orderId);
    /// For a new session, which may be that of the player for whom the service does still have such a receipt.
    void ForgetConsumed() { ++_session; }
    std::uint64_t Session() const { return _session; }

private:
    /// Far more than a player can consume while one list is on its way.
    static constexpr std::size_t ConsumedToRemember = 64;

    struct Consumed {
        /// With its decoded info.
        PurchaseReceiptModel Receipt;
        /// That in which its latest delete was asked for.
        std::uint64_t Session = 0;
        /// When its last delete was answered, on the clock of `ListAsked::Moment`.
        std::uint64_t Moment = 0;

        const Host::Text& TransactionId() const { return Receipt.ReceiptInfo.value().PurchaseToken; }
    };

    /// `asked` is that of the list that brings it, if one does.
    bool TakeReceipt(const PurchaseReceiptModel& receipt, std::optional<ListAsked> asked);
    std::deque<Consumed>::const_iterator FindConsumed(const Host::Text& transactionId) const;

    /// The latest last.
    std::deque<Consumed> _consumed;
    std::uint64_t _session = 0;
    /// Counts the lists asked for and the deletes answered, so that each can be told to come before or after another.
    std::uint64_t _moment = 0;
};

class DozurOvozaIapStoreInventorySubscriptionItem final : public DozurOvozaIapStoreItemBase {
public:
    DozurOvozaIapStoreInventorySubscriptionItem(std::optional<DozurOvozaProduct> sku, std::string engineProductId)
        : Sku(std::move(sku)), EngineProductId(std::move(engineProductId)) {}

    bool ValidateProductId(const std::string& storeSpecificId) const override;
    std::optional<Host::Purchasing::ProductDescription> ConvertProductDescription() const override;
    bool HasSku() const override { return Sku.has_value(); }
    bool HasReceipt() const override { return SubscriptionReceipt != nullptr; }

    const std::optional<DozurOvozaProduct> Sku;
    /// The game's own id of the product.
    const std::string EngineProductId;
    /// The latest receipt, or null.
    std::unique_ptr<const SubscriptionReceiptModel> SubscriptionReceipt;

private:
    /// States the first-time price where there is one. Absent for a product without a price.
    static std::optional<Host::Purchasing::ProductMetadata> ConvertToMetadata(const DozurOvozaProduct& sku);
};

class DozurOvozaIapStoreSubscriptionInventory final
    : public DozurOvozaIapInventoryBase<DozurOvozaIapStoreInventorySubscriptionItem> {
public:
    /// Adds those of the products that the list has an entry for.
    void GenerateInventory(std::span<const Host::Purchasing::ProductDefinition> products,
                           const std::optional<Tessera::Api::Version2::Product::Model::ProductList>& productList);

    /// The store-specific id is tried first.
    DozurOvozaIapStoreInventorySubscriptionItem* FindItemByProductIdOrStoreSpecificId(const Host::Text& id);

    void UpdateReceipts(const std::optional<Tessera::Api::Version2::Receipt::Model::ReceiptList>& receiptList);
    /// Tells whether an item took the receipt.
    bool UpdateReceipt(const std::optional<SubscriptionReceiptModel>& receipt) { return TryBindReceipt(receipt); }

private:
    bool TryBindReceipt(const std::optional<SubscriptionReceiptModel>& receipt);

    std::unordered_map<std::string_view, DozurOvozaIapStoreInventorySubscriptionItem*> _byEngineProductId;
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
