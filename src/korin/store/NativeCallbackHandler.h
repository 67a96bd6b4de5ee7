#pragma once

#include <host/core/Action.h>
#include <host/core/Scene.h>
#include <korin/store/StoreResults.h>

namespace Korin::Games::Sdk::Store {

/// Takes the messages that the native side sends after a command has returned. All instances share one slot for each
/// kind of message, and a message for an empty slot is dropped. Only the payment page's slot is emptied by its answer.
class NativeCallbackHandler : public Host::Component {
public:
    static constexpr const char* ObjectName = "KorinSdkReceiveObject";
    static constexpr const char* InitializeMethodName = "OnInitializeCallback";
    static constexpr const char* PaymentMethodName = "OnPaymentCallback";
    static constexpr const char* MonthlyServiceMethodName = "OnMonthlyServiceCallback";

    using PaymentCallback = Host::Action<const OpenTransactionDialogData&>;

    void SetPaymentCallback(PaymentCallback callback);
    PaymentCallback GetPaymentCallback() const;
    void SetPaymentId(Host::Text paymentId);
    Host::Text GetPaymentId() const;
    void SetMonthlyServiceCallback(Host::Action<const std::string&> callback);

    /// Answers the pending page once, and takes it. A message that names another payment is dropped with a warning, and
    /// one that cannot be read is reported as an error.
    void OnPaymentCallback(const std::string& text);
    void OnMonthlyServiceCallback(const std::string& text);
    virtual void OnInitializeCallback(const std::string& text) = 0;

private:
    struct State;

    bool OnMessage(std::string_view method, const std::string& text) override;
};

} // namespace Korin::Games::Sdk::Store
