/*
 * Fills the two inventories, consumables and subscriptions, from the service's catalogue, and
 * attaches the player's receipts to their items. `GenerateInventory` has to run first, because a
 * receipt whose product has no item is dropped. The consumables also remember which receipts were
 * deleted, so that an answer already on its way cannot bring a finished purchase back.
 * Subscriptions keep no such memory, but have a second index by the engine's product id.
 */
#include <korin/iap/state/DozurOvozaIapUtil.h>
#include <korin/iap/state/Inventories.h>

#include <algorithm>

namespace Korin::Games::Sdk::Engine::Purchasing {

namespace Api = Tessera::Api;
using Host::OrEmpty;
using Host::Purchasing::ProductDefinition;
using Host::Purchasing::ProductDescription;
using Host::Purchasing::ProductMetadata;

// False without a catalogue entry, which makes `FindItem` give null for such an item.
bool DozurOvozaIapStoreInventoryItem::ValidateProductId(const std::string& storeSpecificId) const {
    return Sku && Sku->StoreSpecificId == storeSpecificId;
}

std::optional<ProductDescription> DozurOvozaIapStoreInventoryItem::ConvertProductDescription() const {
    if (!Sku) {
        return std::nullopt;
    }
    return ProductDescription{
        .StoreSpecificId = OrEmpty(Sku->StoreSpecificId),
        .Metadata = ConvertToMetadata(*Sku),
        .Receipt = ReceiptModel ? Host::Text(Util::JsonUtility::Serialize(*ReceiptModel)) : std::nullopt,
        .TransactionId = TransactionId(),
    };
}

// An absent id never matches. Without the first test it would equal the absent id of an item that
// has no receipt.
bool DozurOvozaIapStoreInventoryItem::ValidateTransactionId(const Host::Text& transactionId) const {
    return transactionId && transactionId == TransactionId();
}

ProductMetadata DozurOvozaIapStoreInventoryItem::ConvertToMetadata(const StockKeepingUnit& sku) {
    return {.PriceText = OrEmpty(sku.Price),
            .Title = OrEmpty(sku.Title),
            .Description = OrEmpty(sku.Description),
            .CurrencyCode = OrEmpty(sku.PriceCurrencyCode),
            .Price = WholeUnits(sku.PriceAmountMicros)};
}

Host::Text DozurOvozaIapStoreInventoryItem::TransactionId() const {
    return ReceiptModel && ReceiptModel->ReceiptInfo ? ReceiptModel->ReceiptInfo->PurchaseToken : std::nullopt;
}

// Can be called again with more products: `Add` leaves an existing item as it is, receipt
// included. Products that the catalogue lacks get no item.
void DozurOvozaIapStoreConsumablesInventory::GenerateInventory(std::span<const ProductDefinition> products,
                                                               const std::optional<StockKeepingUnitListModel>& skus) {
    if (!skus) {
        return;
    }
    for (const auto& product : products) {
        if (auto sku = skus->FindSku(product.StoreSpecificId)) {
            Add(product.StoreSpecificId, std::move(sku));
        }
    }
}

// Only adds or replaces receipts. An item that the list does not mention keeps the receipt it has.
void DozurOvozaIapStoreConsumablesInventory::UpdateReceipts(
    const std::optional<Api::Version1::Receipt::Model::ReceiptList>& receiptList, ListAsked asked) {
    if (const auto receipts = receiptList ? receiptList->ConvertToReceiptModelArray() : std::nullopt) {
        for (const auto& receipt : *receipts) {
            // `TakeReceipt` calls `value()` on this, so a receipt without it must be skipped here.
            if (receipt.ReceiptInfo) {
                TakeReceipt(receipt, asked);
            }
        }
    }
}

// Says nothing about when the receipt was asked for, so one that is remembered as consumed is
// refused.
bool DozurOvozaIapStoreConsumablesInventory::UpdateReceipt(const std::optional<PurchaseReceiptModel>& receiptModel) {
    return receiptModel && receiptModel->ReceiptInfo && TakeReceipt(*receiptModel, std::nullopt);
}

bool DozurOvozaIapStoreConsumablesInventory::TakeReceipt(const PurchaseReceiptModel& receipt,
                                                         std::optional<ListAsked> asked) {
    const auto& info = receipt.ReceiptInfo.value();
    auto* item = FindItem(info.ProductId);
    if (!item) {
        return false;
    }
    if (const auto consumed = FindConsumed(info.PurchaseToken); consumed != _consumed.end()) {
        // The list must have been asked in a later session and at a later moment than the delete.
        // With a delete at session 2, moment 5, a list from session 3, moment 6 is believed;
        // session 3, moment 5 and session 2, moment 9 are not.
        if (!asked || asked->Session <= consumed->Session || asked->Moment <= consumed->Moment) {
            return false;
        }
        // The service still lists the purchase after the delete, so it counts as open again and
        // `WasConsumed` turns false for it.
        _consumed.erase(consumed);
    }
    // Frees the item's earlier receipt, so a pointer from `ReceiptOfOrder` must not be kept across
    // an update.
    item->ReceiptModel = std::make_unique<const PurchaseReceiptModel>(receipt);
    return true;
}

std::deque<DozurOvozaIapStoreConsumablesInventory::Consumed>::const_iterator
DozurOvozaIapStoreConsumablesInventory::FindConsumed(const Host::Text& transactionId) const {
    // Without this, an absent id would match a remembered receipt that has no token itself.
    if (!transactionId) {
        return _consumed.end();
    }
    return std::ranges::find(_consumed, transactionId, &Consumed::TransactionId);
}

// Reaches back only as far as the `ConsumedToRemember` latest records.
bool DozurOvozaIapStoreConsumablesInventory::WasConsumed(const Host::Text& transactionId) const {
    return FindConsumed(transactionId) != _consumed.end();
}

// Looks at the item's current receipt first and then at the consumed ones, so an order can still
// be found after its receipt was deleted. The second search goes by order id alone and ignores the
// product.
const PurchaseReceiptModel* DozurOvozaIapStoreConsumablesInventory::ReceiptOfOrder(const ProductDefinition& product,
                                                                                   const Host::Text& orderId) {
    const auto* item = FindItem(product);
    const auto* stored = item ? item->ReceiptModel.get() : nullptr;
    if (!orderId) {
        return nullptr;
    }
    if (stored && stored->ReceiptInfo && stored->ReceiptInfo->OrderId == orderId) {
        return stored;
    }
    const auto consumed = std::ranges::find(
        _consumed, orderId, [](const Consumed& kept) { return kept.Receipt.ReceiptInfo.value().OrderId; });
    return consumed != _consumed.end() ? &consumed->Receipt : nullptr;
}

// The receipt must have its `ReceiptInfo`, or `value()` throws before anything is changed.
void DozurOvozaIapStoreConsumablesInventory::MarkConsumed(const ProductDefinition& product,
                                                          const PurchaseReceiptModel& receipt, std::uint64_t session) {
    const auto& transactionId = receipt.ReceiptInfo.value().PurchaseToken;
    // A pending order may be finished twice at once: by its purchase and by a replay, or under two players, where the
    // first answer may be another player's "not found". The later delete counts, since a list asked between the two
    // answers may have reached the service before it.
    const auto moment = ++_moment;
    if (auto kept = std::ranges::find(_consumed, transactionId, &Consumed::TransactionId); kept != _consumed.end()) {
        // Never goes back: if session 4 is kept and a delete from session 3 finishes late, it
        // stays 4.
        kept->Session = std::max(kept->Session, session);
        kept->Moment = moment;
    } else {
        _consumed.push_back({receipt, session, moment});
        // One record is added at a time, so dropping one is enough. An updated record keeps its
        // place in the queue, so the one dropped is the first added, not the least recently
        // touched.
        if (_consumed.size() > ConsumedToRemember) {
            _consumed.pop_front();
        }
    }
    // Comes last because `receipt` may be the item's own, which ends here along with the id that
    // refers into it. The id is compared first, since the item may by now hold the receipt of a
    // newer purchase.
    if (auto* item = FindItem(product); item && item->ValidateTransactionId(transactionId)) {
        item->EraseReceipt();
    }
}

bool DozurOvozaIapStoreInventorySubscriptionItem::ValidateProductId(const std::string& storeSpecificId) const {
    return Sku && Sku->ProductId == storeSpecificId;
}

// An item whose offer has no price is still described, only without metadata.
std::optional<ProductDescription> DozurOvozaIapStoreInventorySubscriptionItem::ConvertProductDescription() const {
    if (!Sku) {
        return std::nullopt;
    }
    ProductDescription description{.StoreSpecificId = OrEmpty(Sku->ProductId), .Metadata = ConvertToMetadata(*Sku)};
    if (SubscriptionReceipt) {
        description.Receipt = Util::JsonUtility::Serialize(*SubscriptionReceipt);
        description.TransactionId = SubscriptionReceipt->PurchaseToken;
    }
    return description;
}

std::optional<ProductMetadata>
DozurOvozaIapStoreInventorySubscriptionItem::ConvertToMetadata(const DozurOvozaProduct& sku) {
    const auto offer = sku.PrimarySubscriptionOffer();
    if (!offer) {
        return std::nullopt;
    }
    const auto firstTime = offer->FirstTimeOfferPricingPhase();
    // The first-time price wins over the general one: with phases of 100'000'000 and 980'000'000,
    // the price is 100.
    const auto phase = firstTime ? firstTime : offer->GeneralPricingPhases();
    if (!phase) {
        return std::nullopt;
    }
    return ProductMetadata{.PriceText = OrEmpty(phase->FormattedPrice),
                           .Title = OrEmpty(sku.Title),
                           .Description = OrEmpty(sku.Description),
                           .CurrencyCode = OrEmpty(phase->PriceCurrencyCode),
                           .Price = WholeUnits(phase->PriceAmountMicros)};
}

void DozurOvozaIapStoreSubscriptionInventory::GenerateInventory(
    std::span<const ProductDefinition> products,
    const std::optional<Api::Version2::Product::Model::ProductList>& productList) {
    if (!productList) {
        return;
    }
    for (const auto& product : products) {
        auto sku = productList->FindProduct(product.StoreSpecificId);
        // `Add` gives null for a product that already has an item, so the index gets new items
        // only. The stored pointers stay valid as the map grows, because `std::unordered_map` does
        // not move its elements.
        if (auto* item = sku ? Add(product.StoreSpecificId, std::move(sku), product.Id) : nullptr) {
            _byEngineProductId.emplace(item->EngineProductId, item);
        }
    }
}

// The store's id comes first, so a text that is one item's store id and another's engine id finds
// the former.
DozurOvozaIapStoreInventorySubscriptionItem*
DozurOvozaIapStoreSubscriptionInventory::FindItemByProductIdOrStoreSpecificId(const Host::Text& id) {
    if (Host::IsAbsentOrEmpty(id)) {
        return nullptr;
    }
    if (auto* item = FindItem(id)) {
        return item;
    }
    const auto entry = _byEngineProductId.find(*id);
    return entry != _byEngineProductId.end() ? entry->second : nullptr;
}

void DozurOvozaIapStoreSubscriptionInventory::UpdateReceipts(
    const std::optional<Api::Version2::Receipt::Model::ReceiptList>& receiptList) {
    if (receiptList && receiptList->Receipts) {
        for (const auto& receipt : *receiptList->Receipts) {
            TryBindReceipt(receipt);
        }
    }
}

// The latest receipt replaces the one before. False means that there was no receipt, or no item
// for its product.
bool DozurOvozaIapStoreSubscriptionInventory::TryBindReceipt(const std::optional<SubscriptionReceiptModel>& receipt) {
    auto* item = receipt ? FindItem(receipt->ProductId()) : nullptr;
    if (item) {
        item->SubscriptionReceipt = std::make_unique<const SubscriptionReceiptModel>(*receipt);
    }
    return item != nullptr;
}

} // namespace Korin::Games::Sdk::Engine::Purchasing
