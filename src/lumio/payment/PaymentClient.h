#pragma once

#include <host/core/Delay.h>
#include <lumio/auth/AuthClient.h>

namespace Lumio::Sdk::Engine {

/// Sells items through the platform's payment page, one at a time. Main thread only.
class PaymentClient : public Host::Tracked {
public:
    /// How long the platform has to create a payment, on the engine's clock. That is one request of the native SDK to
    /// the platform, and this library allows its own requests there 30 s: twice that lets a slow request use all of
    /// its time and still count, and keeps a player whose answer was lost waiting no more than a minute. A payment
    /// that is created later never has its page opened, so nothing is paid on it.
    static constexpr Host::Seconds PayTimeOut{60};

    PaymentClient(std::shared_ptr<Bridge> bridge, AuthClient& authClient, ResumeQueue& resumeQueue,
                  MainThreadDispatcher& mainThreadDispatcher);

    /// Creates the payment and opens its page. The callback runs once, on the main thread, in a later frame: when the
    /// game comes back from the page, or as soon as a step fails. Until it has returned, another purchase is refused,
    /// and that one's callback runs inside the call. An amount that is no amount fails before the platform hears of
    /// it, and only an https page is opened.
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
    /// Fails the current purchase if its payment is not created in time.
    Host::Delay m_payTimeOut;
};

} // namespace Lumio::Sdk::Engine
