#include <host/core/Format.h>
#include <host/core/Log.h>
#include <host/core/Uri.h>
#include <lumio/payment/PaymentClient.h>

#include <cmath>
#include <utility>

namespace Lumio::Sdk::Engine {
namespace {

/// A failed answer carries no payment, so the order that asked for it is what names it.
std::string DroppedAnswer(const Host::Text& orderId, const std::string& paymentId) {
    const auto answer =
        paymentId.empty() ? std::string("the failed answer") : Host::Format("payment \"{0}\"", paymentId);
    return Host::Format("PaymentClient.Purchase:dropped | {0} of order \"{1}\" has no waiting purchase", answer,
                        orderId.value_or(""));
}

/// Why the item's amount cannot be paid, if it cannot. The native SDK and its page would show any number.
std::exception_ptr RefusedAmount(const std::optional<Payment::PaymentItem>& item) {
    const auto refuse = [](const std::string& reason) { return std::make_exception_ptr(Host::ArgumentError(reason)); };
    if (!item) {
        return nullptr; // The native bridge names what is missing.
    }
    if (!std::isfinite(item->unitPrice) || item->unitPrice < 0) {
        return refuse(Host::Format("The unit price must be a finite number of 0 or more, not {0}.", item->unitPrice));
    }
    if (item->quantity < 1) {
        return refuse(Host::Format("The quantity must be 1 or more, not {0}.", item->quantity));
    }
    if (!std::isfinite(item->unitPrice * item->quantity)) {
        return refuse(
            Host::Format("The total of {0} times {1} is not a finite number.", item->unitPrice, item->quantity));
    }
    return nullptr;
}

/// The payment page is opened by the system, which also runs scripts, other apps and local files.
bool IsHttps(const std::string& url) {
    const auto uri = Host::Uri::Parse(url);
    return uri && uri->Scheme == "https" && !uri->HostName.empty();
}

} // namespace

PaymentClient::PaymentClient(std::shared_ptr<Bridge> bridge, AuthClient& authClient, ResumeQueue& resumeQueue,
                             MainThreadDispatcher& mainThreadDispatcher)
    : m_bridge(std::move(bridge)),
      m_authClient(authClient),
      m_resumeQueue(resumeQueue),
      m_mainThreadDispatcher(mainThreadDispatcher) {}

void PaymentClient::Purchase(const Payment::PaymentData& data,
                             Host::Action<const Payment::PurchaseResult&> paymentResultCallback) {
    if (m_isPurchaseInProgress) {
        const Host::InvalidOperationError busy("Previous purchase is still processing");
        Host::CallOnce(paymentResultCallback, Payment::PurchaseResult(data, std::make_exception_ptr(busy)));
        return;
    }
    m_isPurchaseInProgress = true;
    m_paymentData = data;
    m_paymentResultCallback = std::move(paymentResultCallback);
    if (const auto refusal = RefusedAmount(data.item)) {
        // Answered in a later frame like any other failure, so that a game that tries again from its callback does
        // not call itself without end.
        m_mainThreadDispatcher->Add(Guard([this, refusal] { Fail(refusal); }));
        return;
    }
    m_isAwaitingPayment = true;

    const auto answer = Guard([this, finishedBefore = m_finishedPurchases, orderId = data.orderId](
                                  const std::string& paymentId, std::int64_t orderTime, const std::string& url) {
        // The native SDK may answer a request twice, or after the purchase that made it has ended. Only the first
        // answer to the current purchase counts: any other would show a page, or report a payment, that is not its.
        if (m_finishedPurchases != finishedBefore || !std::exchange(m_isAwaitingPayment, false)) {
            Host::Log::Warning(DroppedAnswer(orderId, paymentId));
            return;
        }
        OnCreated({m_paymentData.value(), paymentId, orderTime, url});
    });
    m_payTimeOut = Host::Delay(
        PayTimeOut, Guard([this] {
            m_isAwaitingPayment = false;
            Fail(NewError(Host::Format("The platform did not answer the request for the payment in {0} seconds.",
                                       PayTimeOut.count())));
        }));
    m_bridge->Pay(data, m_authClient->Info().Token, m_mainThreadDispatcher->Deferred(answer));
}

void PaymentClient::OnCreated(Payment::PurchaseResult result) {
    m_payTimeOut.Cancel();
    if (result.Exception) {
        m_result = std::move(result);
        Finish();
    } else if (!IsHttps(result.Info.value().TransactionUrl.value())) {
        Fail(std::make_exception_ptr(
            Host::ArgumentError("The payment page is not at an https address, so it was not opened.")));
    } else {
        m_result = std::move(result);
        OpenPage(m_result->Info.value());
    }
}

void PaymentClient::OpenPage(const Payment::PaymentInfo& payment) {
    const auto finishOnReturn = Guard([this, finishedBefore = m_finishedPurchases] {
        if (m_finishedPurchases == finishedBefore) {
            Finish();
        }
    });
    // A page that raises may be up all the same, so its purchase, too, waits for the return.
    m_bridge->OpenPaymentURL(payment.TransactionUrl.value(), payment.PaymentId.value(),
                             [queue = m_resumeQueue, finishOnReturn] { queue->Add(finishOnReturn); });
}

void PaymentClient::Fail(std::exception_ptr error) {
    m_result.emplace(m_paymentData.value(), std::move(error));
    Finish();
}

void PaymentClient::Finish() {
    ++m_finishedPurchases;
    try {
        Host::CallOnce(m_paymentResultCallback, m_result.value());
    } catch (...) {
        m_isPurchaseInProgress = false;
        throw;
    }
    m_isPurchaseInProgress = false;
}

} // namespace Lumio::Sdk::Engine
