#pragma once

#include <lumio/auth/AuthClient.h>

namespace Lumio::Sdk::Engine {

/// Sells items through the platform's payment page, one at a time. Main thread only.
class PaymentClient : public Host::Tracked {
public:
    PaymentClient(std::shared_ptr<Bridge> bridge, AuthClient& authClient, ResumeQueue& resumeQueue,
                  MainThreadDispatcher& mainThreadDispatcher);

    /// Creates the payment and opens its page. The callback runs once, on the main thread: when the game comes back
    /// from the page, or as soon as a step fails. Until it has returned, another purchase is refused inside the call.
    /// An amount that is no amount fails before the platform hears of it, and only an https page is opened.
    void Purchase(const Payment::PaymentData& data, Host::Action<const Payment::PurchaseResult&> paymentResultCallback);

private:
    void OnCreated(Payment::PurchaseResult result);
    void OpenPage(const Payment::PaymentInfo& payment);
    void Fail(std::exception_ptr error);
    void Finish();

    std::shared_ptr<Bridge> m_bridge;
    Host::Ref<AuthClient> m_authClient;
    Host::Ref<ResumeQueue> m_resumeQueue;
    Host::Ref<MainThreadDispatcher> m_mainThreadDispatcher;
    std::optional<Payment::PaymentData> m_paymentData;
    std::optional<Payment::PurchaseResult> m_result;
    Host::Action<const Payment::PurchaseResult&> m_paymentResultCallback;
    bool m_isPurchaseInProgress = false;
    /// Tells a queued step whether its purchase is still the current one.
    std::uint64_t m_finishedPurchases = 0;
    /// The current purchase has not yet had the answer that creates its payment.
    bool m_isAwaitingPayment = false;
};

} // namespace Lumio::Sdk::Engine
