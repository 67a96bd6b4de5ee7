#pragma once

#include <korin/api/TesseraApi.h>

namespace Korin::Games::Sdk::Engine::Purchasing {

enum class InternalInitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };

/// One of the store's requests to the payment service: how it is announced, retried, and reported when it fails.
struct StoreStep {
    /// How the service's refusal is read and recorded.
    enum class Refusal { Version1, Version1WithRawBody, Version2, Version2Unreported };

    struct Failure {
        InternalInitializationFailureReason Reason{};
        Host::Text Message;
    };

    /// What follows one attempt. Exactly one of them runs, in a later frame.
    template <class T>
    struct Next {
        Host::Action<const T&> OnSuccess;
        /// Gets the count of the attempt to make.
        Host::Action<std::int32_t> Retry;
        Host::Action<const Failure&> OnFailure;
    };

    /// Tells the usage log that the step begins.
    void Announce() const;

    /// Makes attempt number `count`, from 0. A failure is also recorded as the store's last error.
    template <class T>
    void Send(const Tessera::Api::TesseraApi<T>& request, std::int32_t count,
              std::type_identity_t<Next<T>> next) const {
        request.Request([onSuccess = next.OnSuccess](const auto&, auto, const auto&, T result) { onSuccess(result); },
                        [*this, next](const auto&, auto status, const auto&, const auto& body) {
                            if (IsAlreadyDone(status, body)) {
                                next.OnSuccess(T{});
                            } else {
                                next.OnFailure(RecordRefusal(status, body));
                            }
                        },
                        [*this, next](const std::any& tag, Net::NetworkErrorKind kind, const auto& exception) {
                            OnNetworkError(std::any_cast<std::int32_t>(tag), kind, exception, next.Retry,
                                           next.OnFailure);
                        },
                        count);
    }

    /// Records an error of this step that no request caused.
    void RecordError(std::int32_t code, const std::string& message, const std::exception_ptr& exception = {}) const;

    bool IsAlreadyDone(std::int64_t status, const std::string& body) const;
    Failure RecordRefusal(std::int64_t status, const std::string& body) const;
    void OnNetworkError(std::int32_t count, Net::NetworkErrorKind kind, const std::exception_ptr& exception,
                        const Host::Action<std::int32_t>& retry, const Host::Action<const Failure&>& onFailure) const;

    const char* Kind = nullptr;
    Tessera::Api::EventKind Event{};
    Refusal Refusals{};
    InternalInitializationFailureReason NetworkReason{};
    /// Whether a network failure's message is the exception's, where there is one, rather than the kind's name.
    bool TellsException = true;
    /// The version 1 code with which the service refuses to do the same thing twice, as after a lost answer. Such a
    /// refusal is a success, with an empty result.
    std::optional<std::int32_t> AlreadyDoneCode = std::nullopt;
};

} // namespace Korin::Games::Sdk::Engine::Purchasing
