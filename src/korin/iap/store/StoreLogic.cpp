/*
 * Opens the SDK session, fetches products and receipts, and finishes transactions against the
 * service. Each operation hands a request to a `StoreStep` with three continuations: one to go on,
 * one to try again with a new count, and one to fail. Longer operations are chains in which the
 * answer to one request starts the next. They meet in the two inventories of `StoreLogicUtil`: a
 * product fetch generates the entries, a receipt fetch updates their receipts, and finishing looks
 * up the item there. A consumable whose item is not in the inventory yet therefore cannot be
 * finished.
 */
#include <host/core/Log.h>
#include <korin/api/usage_log/UsageLogSender.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/iap/dialogs/toolkit/LogoManager.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>
#include <korin/iap/state/StoreLogicUtil.h>
#include <korin/iap/store/StoreLogic.h>

#include <algorithm>
#include <iterator>

namespace Korin::Games::Sdk::Engine::Purchasing {
namespace {

namespace UsageLog = Sdk::Receipt::StoreWeb::Api::UsageLog;
namespace V1 = Tessera::Api::Version1;
namespace V2 = Tessera::Api::Version2;

using Host::Purchasing::ProductDefinition;
using Host::Purchasing::ProductType;
using Kind = DozurOvozaIapStoreErrorKind;
using Reason = InternalInitializationFailureReason;
using Refusal = StoreStep::Refusal;
using UsageLog::EventKind;

// The refusal form of each step has to fit the API version of the request it sends: `Version2`
// forms go with `V2` calls and `Version1` forms with `V1` calls. This step is the one that is sent
// without `Announce`.
constexpr StoreStep Initialize{Kind::Init, EventKind::INITIALIZE_SDK, Refusal::Version2Unreported, Reason::AppNotKnown};
constexpr StoreStep ItemBatch{Kind::GetDetailItems, EventKind::QUERY_NON_SUBSCRIPTION_SKU_DETAILS,
                              Refusal::Version1WithRawBody, Reason::NoProductsAvailable};
constexpr StoreStep SubscriptionBatch{Kind::GetDetailSubscriptionItems, EventKind::QUERY_SUBSCRIPTION_SKU_DETAILS,
                                      Refusal::Version2, Reason::NoProductsAvailable};
constexpr StoreStep ItemReceipts{Kind::GetPurchasedItems, EventKind::QUERY_NON_SUBSCRIPTION_PURCHASE, Refusal::Version1,
                                 Reason::PurchasingUnavailable};
constexpr StoreStep SubscriptionReceipts{Kind::GetPurchasedSubscriptionItems, EventKind::QUERY_SUBSCRIPTION_PURCHASE,
                                         Refusal::Version2, Reason::NoProductsAvailable};
// Sets no initialization reason, because the failure handler of `FinishTransaction` passes on only
// the message. `AlreadyDoneCode` names the answer that counts as success: the receipt is no longer
// there.
constexpr StoreStep Finish{.Kind = Kind::DeletePurchasedItem,
                           .Event = EventKind::FINISH_TRANSACTION,
                           .Refusals = Refusal::Version1,
                           .TellsException = false,
                           .AlreadyDoneCode = DozurOvozaIapStoreErrorCode::PurchaseNotExist};

// Holds a copy of the callback, so `Send` gets a function that can be called even if none was set,
// and that does not depend on the logic object staying alive.
Host::Action<const StoreStep::Failure&> IfSet(const Host::Action<const StoreStep::Failure&>& callback) {
    return [callback](const StoreStep::Failure& failure) { Host::CallIfSet(callback, failure); };
}

/// The digits behind "app_id=" in the game's legal page, or else the id that the service states.
std::string ResolveApplicationIdString(const V2::Model::InitializeSdkResponseModel& response) {
    constexpr std::string_view key = "app_id=";
    // An absent address becomes an empty text, in which the search finds nothing, so the stated id
    // is used.
    const auto url = Host::OrEmpty(response.AppLegalCommerceUrl);
    for (auto at = url.find(key); at != std::string::npos; at = url.find(key, at + 1)) {
        const auto start = at + key.size();
        // If the digits run to the end of the text, the search gives `npos`, and the huge count
        // makes `substr` take the rest. An empty run moves on to the next key: "app_id=&app_id=42"
        // gives "42".
        if (auto digits = url.substr(start, url.find_first_not_of("0123456789", start) - start); !digits.empty()) {
            return digits;
        }
    }
    return std::to_string(response.ApplicationId);
}

void OpenSession(const V2::Model::InitializeSdkResponseModel& response) {
    DozurOvozaSdkUtil::SetAdult(response.IsAdult);
    Tessera::Ui::LogoManager::Init(response.IsAdult); // Only now is the audience known.
    DozurOvozaIapUtil::SetInitializeSdkResponseModel(response);
    DozurOvozaIapUtil::SetSdkReady(true);
    // Has to come before `UpdateAppId` below, which reads the id back through `AppId()`.
    DozurOvozaIapUtil::SetAppId(ResolveApplicationIdString(response));
    StoreLogicUtil::ConsumablesInventory().ForgetConsumed();

    UsageLog::UsageLogSender::Instance().UpdateAppId(DozurOvozaIapUtil::AppId());
}

/// The subscriptions among the products, or the others, in the framework's order.
std::vector<ProductDefinition> Keep(const std::vector<ProductDefinition>& products, bool subscriptions) {
    std::vector<ProductDefinition> kept;
    std::ranges::copy_if(products, std::back_inserter(kept), [subscriptions](const ProductDefinition& product) {
        return (product.Type == ProductType::Subscription) == subscriptions;
    });
    return kept;
}

// The offset must not exceed the size, or the unsigned subtraction would wrap. At the size itself
// the batch is empty, which the callers take as the end. If the limit were 100, 230 products would
// give batches of 100, 100 and 30 at offsets 0, 100 and 200, then an empty one at 230.
std::span<const ProductDefinition> BatchAt(std::span<const ProductDefinition> products, std::size_t offset) {
    return products.subspan(
        offset, std::min<std::size_t>(products.size() - offset, DozurOvozaIapUtil::MAX_PRODUCTS_PER_REQUEST));
}

ProductsFetchedSuccessInfo DescribeInventories(bool withSubscriptions) {
    auto products = StoreLogicUtil::ConsumablesInventory().ConvertToProductDescriptionList();
    if (withSubscriptions) {
        auto subscriptions = StoreLogicUtil::SubscriptionInventory().ConvertToProductDescriptionList();
        std::ranges::move(subscriptions, std::back_inserter(products));
    }
    return {std::move(products)};
}

} // namespace

void StoreInitializeLogic::InitializeSdk(std::int32_t count) const {
    // A retry comes back through this test too, so if another attempt has opened the session
    // meanwhile, it succeeds without a further request.
    if (DozurOvozaIapUtil::IsSdkReady()) {
        Host::Log::Warning("StoreInitializeLogic.InitializeSdk:branch | already sdk ready — log in again with a "
                           "different account requires app restart");
        Host::CallIfSet(_onInitializeSuccessCallback);
        return;
    }
    // Uses the audience as known before the request; `OpenSession` repeats this with the service's
    // answer.
    Tessera::Ui::LogoManager::Init(DozurOvozaSdkUtil::IsAdult());
    UsageLog::UsageLogSender::Instance().Initialize(UsageLog::DozurOvozaLogUserId::GetUserIdForLog(),
                                                    DozurOvozaSdkUtil::Version(), DozurOvozaSdkUtil::IsSandbox(),
                                                    DozurOvozaIapUtil::EngineIapVersion());
    const auto succeed = [*this](const auto& response) {
        // Comes first so that the sender has the app id before the success event goes out, and the
        // callback finds the SDK marked ready.
        OpenSession(response.value());
        SendInitializeLog();
        Host::CallIfSet(_onInitializeSuccessCallback);
    };
    const auto retry = [*this](std::int32_t next) { InitializeSdk(next); };
    const auto fail = [*this](const StoreStep::Failure& failure) {
        OnInitializeFailed(failure.Reason, failure.Message);
    };
    Initialize.Send(V2::InitializeSdk(), count, {succeed, retry, fail});
}

void StoreInitializeLogic::SendInitializeLog() {
    UsageLog::UsageLogSender::Instance().SendEvent(EventKind::INITIALIZE_SDK, UsageLog::EventName::SUCCESS);
}

void StoreInitializeLogic::OnInitializeFailed(InternalInitializationFailureReason reason,
                                              const Host::Text& message) const {
    Host::CallIfSet(_onInitializeFailedCallback, ConnectingFailureInfo{reason, message});
}

// The requested products, split once and shared by the whole chain of requests. The batches are
// spans into these vectors, so they must not change while a fetch is under way.
struct StoreProductsFetchLogic::Wanted {
    std::vector<ProductDefinition> Items;
    std::vector<ProductDefinition> Subscriptions;
};

// With no products at all, both queries find an empty batch, and success is reported before this
// returns, without a request.
void StoreProductsFetchLogic::ProductsFetch(const std::vector<ProductDefinition>& products) const {
    QueryNonSubscriptionSkuDetails(
        std::make_shared<Wanted>(Wanted{GetNonSubscriptionProducts(products), GetSubscriptionProducts(products)}), 0,
        0);
}

std::vector<ProductDefinition>
StoreProductsFetchLogic::GetNonSubscriptionProducts(const std::vector<ProductDefinition>& products) {
    return Keep(products, false);
}

std::vector<ProductDefinition>
StoreProductsFetchLogic::GetSubscriptionProducts(const std::vector<ProductDefinition>& products) {
    return Keep(products, true);
}

void StoreProductsFetchLogic::QueryNonSubscriptionSkuDetails(const WantedPtr& wanted, std::size_t offset,
                                                             std::int32_t count) const {
    const auto batch = BatchAt(wanted->Items, offset);
    // The items are done, or there were none, so the subscriptions begin at their own offset 0.
    if (batch.empty()) {
        QuerySubscriptionSkuDetails(wanted, 0, 0);
        return;
    }
    std::vector<std::string> ids;
    std::ranges::transform(batch, std::back_inserter(ids), &ProductDefinition::StoreSpecificId);

    // Captures `wanted` along with `batch`, because the span owns nothing and the caller's list
    // may be gone when the answer comes.
    const auto goOn = [*this, wanted, offset, batch](const StockKeepingUnitListModel& skus) {
        StoreLogicUtil::ConsumablesInventory().GenerateInventory(batch, skus);
        // Moves on by the size of the batch actually sent, and starts the count again at 0, so
        // retries of one batch are not charged to the next.
        QueryNonSubscriptionSkuDetails(wanted, offset + batch.size(), 0);
    };
    // Keeps the offset, so only the failed batch is asked for again.
    const auto retry = [*this, wanted, offset](std::int32_t next) {
        QueryNonSubscriptionSkuDetails(wanted, offset, next);
    };
    ItemBatch.Announce();
    ItemBatch.Send(V1::Product::GetProduct(ServiceLocale, std::move(ids)), count,
                   {goOn, retry, IfSet(_onProductFetchedFailedCallback)});
}

void StoreProductsFetchLogic::QuerySubscriptionSkuDetails(const WantedPtr& wanted, std::size_t offset,
                                                          std::int32_t count) const {
    const auto batch = BatchAt(wanted->Subscriptions, offset);
    // This is the end of the whole fetch, and the only place where it reports success.
    if (batch.empty()) {
        Host::CallIfSet(_productsFetchedSuccessCallback, DescribeInventories(!wanted->Subscriptions.empty()));
        return;
    }
    std::vector<V2::Product::Model::ProductQuery> queries;
    for (const auto& product : batch) {
        queries.push_back({product.StoreSpecificId, "subs"});
    }

    const auto goOn = [*this, wanted, offset, batch](const auto& response) {
        // Stored before the next batch is requested, so these entries remain if a later batch
        // fails.
        StoreLogicUtil::SubscriptionInventory().GenerateInventory(batch, response.value().Body);
        QuerySubscriptionSkuDetails(wanted, offset + batch.size(), 0);
    };
    const auto retry = [*this, wanted, offset](std::int32_t next) {
        QuerySubscriptionSkuDetails(wanted, offset, next);
    };
    SubscriptionBatch.Announce();
    SubscriptionBatch.Send(V2::Product::SearchProduct(ServiceLocale, std::move(queries)), count,
                           {goOn, retry, IfSet(_onProductFetchedFailedCallback)});
}

void StorePurchaseFetchLogic::QueryNonSubscriptionPurchase(std::int32_t count) const {
    // `AskList()` is taken before the request goes out, so `UpdateReceipts` can set the answer
    // against the inventory as it stood when asked. A retry takes a new list.
    const auto goOn = [*this, asked = StoreLogicUtil::ConsumablesInventory().AskList()](
                          const V1::Receipt::Model::ReceiptList& receipts) {
        StoreLogicUtil::ConsumablesInventory().UpdateReceipts(receipts, asked);
        // Success is not reported yet: a failure of the subscription query still fails the whole
        // fetch, though the item receipts are already updated.
        QuerySubscriptionPurchase(0);
    };
    const auto retry = [*this](std::int32_t next) { QueryNonSubscriptionPurchase(next); };
    ItemReceipts.Announce();
    ItemReceipts.Send(V1::Receipt::GetReceiptList(), count, {goOn, retry, IfSet(_onPurchaseFetchFailureCallback)});
}

void StorePurchaseFetchLogic::QuerySubscriptionPurchase(std::int32_t count) const {
    // Without known subscriptions there is nothing to attach receipts to, so the request is spared
    // and the consumables inventory alone is reported. That inventory is generated by product
    // fetches, so those should come first.
    if (StoreLogicUtil::SubscriptionInventory().Count() == 0) {
        Host::CallIfSet(_purchaseFetchSuccessCallback, DescribeInventories(false));
        return;
    }
    const auto succeed = [*this](const auto& response) {
        StoreLogicUtil::SubscriptionInventory().UpdateReceipts(response.value().Body);
        Host::CallIfSet(_purchaseFetchSuccessCallback, DescribeInventories(true));
    };
    const auto retry = [*this](std::int32_t next) { QuerySubscriptionPurchase(next); };
    SubscriptionReceipts.Announce();
    SubscriptionReceipts.Send(V2::Receipt::GetReceipt(ServiceLocale), count,
                              {succeed, retry, IfSet(_onPurchaseFetchFailureCallback)});
}

// A retry runs all of this again, including the test for a finished transaction. If another call
// has finished it meanwhile, the retry succeeds without asking the service.
void StoreFinishTransactionLogic::FinishTransaction(const ProductDefinition& product, const Host::Text& transactionId,
                                                    std::int32_t count) const {
    Finish.Announce();
    // A pending order may be delivered, and so finished, more than once: by the purchase and by each replay.
    if (product.Type != ProductType::Consumable || StoreLogicUtil::ConsumablesInventory().WasConsumed(transactionId)) {
        Host::CallIfSet(_onSuccessCallback, transactionId);
        return;
    }
    // Keeps its own copy of the product, as the caller's reference may not last until the answer.
    // The framework's reason is `Unknown` whatever went wrong.
    const auto fail = [*this, product](const StoreStep::Failure& failure) {
        Host::CallIfSet(_onFailureCallback, product, Host::Purchasing::PurchaseFailureReason::Unknown, failure.Message);
    };
    const auto* item = StoreLogicUtil::ConsumablesInventory().FindItem(product);
    // Stops before any request if the inventory has no such item or the item does not accept this
    // transaction id, so a receipt that does not match is not deleted.
    if (!item || !item->ValidateTransactionId(transactionId)) {
        Finish.RecordError(DozurOvozaIapStoreErrorCode::TransactionIdMismatch, "");
        fail({.Message = ""});
        return;
    }
    // The item may hold a newer receipt by the time the service answers.
    const auto succeed = [*this, product, transactionId, consumed = *item->ReceiptModel,
                          session = StoreLogicUtil::ConsumablesInventory().Session()](const PurchaseReceiptModel&) {
        // Marks the receipt copied when the request was made, under the session of that time, and
        // not whatever the item holds now. It precedes the callback, so a repeated finish made
        // from there already finds the transaction consumed.
        StoreLogicUtil::ConsumablesInventory().MarkConsumed(product, consumed, session);
        Host::CallIfSet(_onSuccessCallback, transactionId);
    };
    const auto retry = [*this, product, transactionId](std::int32_t next) {
        FinishTransaction(product, transactionId, next);
    };
    Finish.Send(V1::Receipt::DeleteReceipt(transactionId), count, {succeed, retry, fail});
}

} // namespace Korin::Games::Sdk::Engine::Purchasing
