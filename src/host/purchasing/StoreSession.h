#pragma once

#include <host/core/Ref.h>
#include <host/purchasing/StoreController.h>

#include <deque>

namespace Host::Purchasing {

/// The framework's own three services for one store: it hands requests to the store, and turns the store's callbacks
/// into events. Games use it through `StoreController`.
class StoreSession final : public Tracked, public IStoreService, public IProductService, public IPurchaseService {
public:
    StoreSession(std::shared_ptr<IStoreWrapper> wrapper, StoreEvents& events);

    ConnectionState State() const { return _wrapper->GetStoreConnectionState(); }

    const PlatformExtension* Apple() const override { return nullptr; }
    const PlatformExtension* Google() const override { return nullptr; }
    Task<bool> Connect() override;

    void FetchProducts(const std::vector<ProductDefinition>& products) override;
    ProductPtr GetProductById(const std::string& productId) const override;

    void FetchPurchases() override;
    void Purchase(const std::string& productId) override;
    void ConfirmPurchase(const PendingOrder& order) override;
    void CheckEntitlement(const std::string& productId) override;

private:
    bool IsConnected() const { return State() == ConnectionState::Connected; }
    void InstallCallbacks();
    void NextFrame(Action<> action);
    void Ask(const Action<>& request, const Action<const std::string&>& fail);
    Cart CartOf(const std::string& productId) const;

    void AnswerConnect(const std::optional<ConnectionFailure>& failure);
    void AnswerProducts(const std::vector<ProductDescription>& descriptions);
    template <class Answer>
    void AnswerPurchasesFetch(const Event<const Answer&>& event, const Answer& answer);
    template <class Answer>
    void AnswerPurchase(const Event<const Answer&>& event, const Answer& answer);
    void ConfirmOldest();
    void AnswerConfirm(const std::optional<FailedOrder>& failure);

    std::shared_ptr<IStoreWrapper> _wrapper;
    CustomStore& _store;
    StoreEvents& _events;

    std::deque<TaskCompletion<bool>> _connects;
    int _openPurchasesFetches = 0;
    int _purchaseListenerDepth = 0;
    // A store's refusal does not name the order, so only the oldest is with the store at any time.
    std::deque<PendingOrder> _confirms;
    bool _isConfirmWithStore = false;
};

} // namespace Host::Purchasing
