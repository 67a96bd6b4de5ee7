#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/MainThread.h>
#include <host/purchasing/StoreSession.h>

namespace Host::Purchasing {
namespace {

constexpr const char* NotConnected = "The store is not connected.";

std::string NeverFetched(const std::string& productId) {
    return Format("The product {0} was never fetched.", productId);
}

} // namespace

StoreSession::StoreSession(std::shared_ptr<IStoreWrapper> wrapper, StoreEvents& events)
    : _wrapper(std::move(wrapper)), _store(_wrapper->instance()), _events(events) {
    InstallCallbacks();
}

void StoreSession::InstallCallbacks() {
    _store._callbacks = {
        .Connected = Guard([this] { AnswerConnect(std::nullopt); }),
        .ConnectionFailed = Guard([this](const ConnectionFailure& failure) { AnswerConnect(failure); }),
        .ProductsFetched = Guard([this](const std::vector<ProductDescription>& list) { AnswerProducts(list); }),
        .ProductsFetchFailed =
            Guard([this](const ProductsFetchFailure& failure) { _events.ProductsFetchFailed.Raise(failure); }),
        .PurchasesFetched =
            Guard([this](const Orders& orders) { AnswerPurchasesFetch(_events.PurchasesFetched, orders); }),
        .PurchasesFetchFailed = Guard([this](const PurchasesFetchFailure& failure) {
            AnswerPurchasesFetch(_events.PurchasesFetchFailed, failure);
        }),
        .PurchaseSucceeded =
            Guard([this](const PendingOrder& order) { AnswerPurchase(_events.PurchasePending, order); }),
        .PurchaseFailed = Guard([this](const FailedOrder& order) { AnswerPurchase(_events.PurchaseFailed, order); }),
        .OrderConfirmed = Guard([this](const Text&) { AnswerConfirm(std::nullopt); }),
        .OrderConfirmFailed = Guard([this](const FailedOrder& order) { AnswerConfirm(order); }),
        .EntitlementChecked = Guard([this](const Entitlement& answer) { _events.EntitlementChecked.Raise(answer); }),
        .EntitlementRevoked = Guard([this](const std::string& storeSpecificId) {
            if (const auto product = _store._products.FindByStoreSpecificId(storeSpecificId)) {
                _events.EntitlementRevoked.Raise(product->Definition);
            }
        }),
    };
}

/// The framework's own refusals go through here, so that a listener which simply tries again cannot hang the frame.
void StoreSession::NextFrame(Action<> action) {
    MainThread::Current().Post(Guard(std::move(action)));
}

/// Makes a request of the store. An exception from it becomes the request's failure.
void StoreSession::Ask(const Action<>& request, const Action<const std::string&>& fail) {
    try {
        request();
    } catch (...) {
        LogEscapedError("StoreSession.Ask");
        NextFrame([fail, message = MessageOf(std::current_exception())] { fail(message); });
    }
}

Task<bool> StoreSession::Connect() {
    auto task = _connects.emplace_back().GetTask();
    Ask([this] { _store.Connect(); },
        [this](const std::string& message) { AnswerConnect(ConnectionFailure{message}); });
    return task;
}

void StoreSession::AnswerConnect(const std::optional<ConnectionFailure>& failure) {
    if (_connects.empty()) {
        return;
    }
    const auto completion = std::move(_connects.front());
    _connects.pop_front();
    if (failure) {
        _events.ConnectionFailed.Raise(*failure);
    } else {
        _events.Connected.Raise();
    }
    completion.SetResult(!failure);
}

void StoreSession::FetchProducts(const std::vector<ProductDefinition>& products) {
    if (!IsConnected()) {
        NextFrame([this] {
            _events.ProductsFetchFailed.Raise({ProductsFetchFailureReason::StoreNotConnected, NotConnected, true});
        });
        return;
    }
    std::vector<ProductDefinition> accepted;
    accepted.reserve(products.size());
    for (const auto& product : products) {
        if (_store._products.Define(product)) {
            accepted.push_back(product);
        } else {
            Log::Error(Format("StoreSession.FetchProducts | {0} contradicts an earlier definition", product.Id));
        }
    }
    Ask([&] { _store.FetchProducts(accepted); },
        [this](const std::string& message) { _events.ProductsFetchFailed.Raise({.Message = message}); });
}

void StoreSession::AnswerProducts(const std::vector<ProductDescription>& descriptions) {
    std::vector<ProductPtr> products;
    products.reserve(descriptions.size());
    for (const auto& description : descriptions) {
        if (auto product = _store._products.Describe(description)) {
            products.push_back(std::move(product));
        }
    }
    _events.ProductsFetched.Raise(products);
}

ProductPtr StoreSession::GetProductById(const std::string& productId) const {
    const auto product = _store._products.FindById(productId);
    return product && product->IsAvailable ? product : nullptr;
}

void StoreSession::FetchPurchases() {
    if (!IsConnected()) {
        NextFrame([this] {
            _events.PurchasesFetchFailed.Raise({PurchasesFetchFailureReason::StoreNotConnected, NotConnected});
        });
        return;
    }
    ++_openPurchasesFetches;
    Ask([this] { _store.FetchPurchases(); },
        [this](const std::string& message) {
            AnswerPurchasesFetch(_events.PurchasesFetchFailed, {.Message = message});
        });
}

/// A store may also fetch purchases for its own ends. The game hears only as many answers as it asked for.
template <class Answer>
void StoreSession::AnswerPurchasesFetch(const Event<const Answer&>& event, const Answer& answer) {
    if (_openPurchasesFetches > 0) {
        --_openPurchasesFetches;
        event.Raise(answer);
    }
}

Cart StoreSession::CartOf(const std::string& productId) const {
    const auto product = _store._products.FindById(productId);
    return product ? Cart::Of(product) : Cart::OfUnlisted({productId, ProductType::Consumable});
}

void StoreSession::Purchase(const std::string& productId) {
    const auto cart = CartOf(productId);
    const auto fail = [this, cart](PurchaseFailureReason reason, const std::string& message) {
        AnswerPurchase(_events.PurchaseFailed, {cart, reason, message});
    };
    if (_purchaseListenerDepth > 0) {
        NextFrame([this, productId] { Purchase(productId); });
    } else if (!IsConnected()) {
        NextFrame([fail] { fail(PurchaseFailureReason::StoreNotConnected, NotConnected); });
    } else if (!_store._products.FindById(productId)) {
        NextFrame([fail, productId] { fail(PurchaseFailureReason::ProductUnavailable, NeverFetched(productId)); });
    } else {
        Ask([&] { _store.Purchase(cart); },
            [fail](const std::string& message) { fail(PurchaseFailureReason::Unknown, message); });
    }
}

template <class Answer>
void StoreSession::AnswerPurchase(const Event<const Answer&>& event, const Answer& answer) {
    ++_purchaseListenerDepth;
    event.Raise(answer);
    --_purchaseListenerDepth;
}

void StoreSession::ConfirmPurchase(const PendingOrder& order) {
    if (!order.Cart.First()) {
        throw ArgumentError("An order without a product cannot be confirmed.");
    }
    _confirms.push_back(order);
    if (_confirms.size() == 1) {
        ConfirmOldest();
    }
}

void StoreSession::ConfirmOldest() {
    const auto order = _confirms.front();
    const auto fail = [this, cart = order.Cart](PurchaseFailureReason reason, const std::string& message) {
        AnswerConfirm(FailedOrder{cart, reason, message});
    };
    _isConfirmWithStore = true;
    if (IsConnected()) {
        Ask([&] { _store.FinishTransaction(order); },
            [fail](const std::string& message) { fail(PurchaseFailureReason::Unknown, message); });
    } else {
        NextFrame([fail] { fail(PurchaseFailureReason::StoreNotConnected, NotConnected); });
    }
}

void StoreSession::AnswerConfirm(const std::optional<FailedOrder>& failure) {
    if (!std::exchange(_isConfirmWithStore, false)) {
        return;
    }
    // The order stays in the queue while the listeners run, so that what they confirm waits for the next frame.
    const auto& order = _confirms.front();
    if (failure) {
        _events.ConfirmFailed.Raise(order, *failure);
    } else {
        _events.PurchaseConfirmed.Raise(ConfirmedOrder{order});
    }
    _confirms.pop_front();
    if (!_confirms.empty()) {
        NextFrame([this] { ConfirmOldest(); });
    }
}

void StoreSession::CheckEntitlement(const std::string& productId) {
    const auto product = CartOf(productId).Definition();
    const auto fail = [this, product](const std::string& message) {
        _events.EntitlementChecked.Raise({product, EntitlementStatus::Unknown, message});
    };
    if (!IsConnected()) {
        NextFrame([fail] { fail(NotConnected); });
    } else if (!_store._products.FindById(productId)) {
        NextFrame([fail, productId] { fail(NeverFetched(productId)); });
    } else {
        Ask([&] { _store.CheckEntitlement(product); }, fail);
    }
}

} // namespace Host::Purchasing
