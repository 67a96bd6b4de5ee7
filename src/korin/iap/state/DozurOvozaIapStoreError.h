/*
 * Defines the numbers and strings that purchase failures are reported with, and the record that
 * carries one failure to the game. The codes, kinds and subscription reasons are bare constants,
 * and nothing here checks a value against them. A record is filled by one of three constructors
 * and has no setters; the constructor used decides which optional parts can be present. The game
 * reads it through the abstract interface, where several getters return references into the record
 * and so must not outlive it.
 */
#pragma once

#include <host/core/Text.h>

#include <cstdint>
#include <exception>
#include <string>
#include <utility>

namespace Korin::Games::Sdk::Engine::Purchasing {

// The codes are plain integers and not an enum, so a number from the service without a constant
// here still fits the same field and needs no cast.
struct DozurOvozaIapStoreErrorCode {
    /// The service's error carries no number.
    static constexpr std::int32_t GwCodeError = -1;
    /// The service's answer is not one of its error bodies.
    static constexpr std::int32_t ApiFailed = 100;
    static constexpr std::int32_t ConnectionError = 200;
    static constexpr std::int32_t ConnectionMaxRetry = 300;
    static constexpr std::int32_t TransactionIdMismatch = 400;
    static constexpr std::int32_t DeleteReceiptNotAllowedInSubscriptionItem = 401;
    // The same number that `DozurOvozaIapUtil::IsMaintenance` compares a status with. Changing
    // only one of them would make the two disagree.
    static constexpr std::int32_t Maintenance = 503;

    // From a purchase. "Failure" is the service's refusal, and "Error" means that no answer came.
    static constexpr std::int32_t GetPurchasedReceiptListFailure = 800;
    static constexpr std::int32_t GetPurchasedReceiptListError = 801;
    // `ErrorObject::SetReason` gives this code, `UserCancel` and `ProductNotFound` a failure
    // reason of their own. The other codes come out as `Unknown`.
    static constexpr std::int32_t CheckOrderPurchased = 802;
    static constexpr std::int32_t CreateOrderFailure = 803;
    static constexpr std::int32_t CreateOrderError = 804;
    static constexpr std::int32_t GetBalanceFailure = 805;
    static constexpr std::int32_t GetBalanceError = 806;
    static constexpr std::int32_t PurchasingFailure = 807;
    static constexpr std::int32_t PurchasingError = 808;
    static constexpr std::int32_t UserCancel = 809;
    static constexpr std::int32_t Uninitialized = 810;
    static constexpr std::int32_t ProductNotFound = 811;
    // Has no default text in `ErrorObject::Details`, so a failure with this code has a message
    // only if the caller supplies one. The same goes for `ValidPaymentNothing`.
    static constexpr std::int32_t SubscriptionProductOfferNotAvailable = 812;
    static constexpr std::int32_t MarloTokenNotObtained = 813;
    static constexpr std::int32_t ValidPaymentNothing = 814;
    static constexpr std::int32_t GetAvailableCouponsFailure = 900;
    static constexpr std::int32_t GetAvailableCouponsError = 901;

    // The service's own codes, which are passed on as they come.
    static constexpr std::int32_t UnableToGetUserId = 300001;
    static constexpr std::int32_t AccessTokenUnspecified = 300002;
    static constexpr std::int32_t InvalidApiAccessKeyFile = 300003;
    static constexpr std::int32_t FailedToRetrieveInformation = 500115;
    static constexpr std::int32_t FailedToRetrieveUserInformation = 500301;
    static constexpr std::int32_t AccessTokenInvalid = 500303;
    static constexpr std::int32_t AccessTokenExpired = 500304;
    static constexpr std::int32_t AccessTokenNotSet = 500309;
    static constexpr std::int32_t CombinationError = 500310;
    static constexpr std::int32_t UnableToGetSKU = 500435;
    static constexpr std::int32_t PurchaseNotExist = 500441;
    static constexpr std::int32_t UnknownError = 999999;
    // Leading zeros count in these strings. Read as a number, "000001" becomes 1, and
    // `std::to_string` turns that into "1", which no longer matches.
    static constexpr const char* ExpireLoginErrorNo1 = "000001";
    static constexpr const char* ExpireLoginErrorNo2 = "300002";
    static constexpr const char* ExpireLoginErrorNo5 = "300005";
};

/// The step that failed.
struct DozurOvozaIapStoreErrorKind {
    // Compare a kind through a `std::string`, such as the one `GetErrorKind` gives. Between two
    // `const char*` values, `==` compares addresses and not text.
    static constexpr const char* Init = "Init";
    static constexpr const char* GetPurchasedItems = "GetPurchasedItems";
    static constexpr const char* GetDetailItems = "GetDetailItems";
    static constexpr const char* GetPurchasedSubscriptionItems = "GetPurchasedSubscriptionItems";
    static constexpr const char* GetDetailSubscriptionItems = "GetDetailSubscriptionItems";
    static constexpr const char* DeletePurchasedItem = "DeletePurchasedItem";
    // The kind that `ErrorObject::Of` puts on each failure it builds.
    static constexpr const char* PurchasedProcess = "PurchasedProcess";
    static constexpr const char* PurchaseItemNotFound = "PurchaseItemNotFound";
};

/// The service's reasons for refusing a subscription.
struct DozurOvozaIapStoreSubscriptionExtendErrorCode {
    // Each reason has two codes, so a test for one reason has to accept both. The prefix does not
    // tell reasons apart, as "E-041-422" occurs with all three; compare the whole string.
    static constexpr const char* PurchaseCreditError = "E-041-422-010";
    static constexpr const char* PurchaseCreditAltError = "E-041-422-011";
    static constexpr const char* AlreadyPurchasedError = "E-042-422-004";
    static constexpr const char* AlreadyPurchasedAltError = "E-041-422-013";
    static constexpr const char* AlreadyCanceledError = "E-042-422-005";
    static constexpr const char* AlreadyCanceledAltError = "E-041-422-014";
};

namespace Error {

/// The game's view of the store's last error.
class IDozurOvozaIapStoreError {
public:
    virtual ~IDozurOvozaIapStoreError() = default;

    /// A `DozurOvozaIapStoreErrorKind`.
    virtual const std::string& GetErrorKind() const = 0;
    /// A `DozurOvozaIapStoreErrorCode`, or any other number that the service sent.
    virtual std::int32_t GetErrorCode() const = 0;
    virtual const Host::Text& GetErrorMessage() const = 0;
    // Null when the failure was recorded without an exception, so test it before
    // `std::rethrow_exception`, which must not be given null.
    virtual std::exception_ptr GetException() const = 0;
    /// The string code if there is one, or else the number as text.
    virtual std::string GetStringErrorCode() const = 0;
    virtual const Host::Text& GetSubscriptionExtendErrorCode() const = 0;
};

class DozurOvozaIapStoreError final : public IDozurOvozaIapStoreError {
public:
    // The same value as `DozurOvozaIapStoreErrorCode::GwCodeError`, so the number alone does not
    // tell the two apart.
    static constexpr std::int32_t UNDEFINED_ERROR_CODE = -1;

    // Passes on no string code, so `GetStringErrorCode` falls back to the number: 805 reads as
    // "805".
    DozurOvozaIapStoreError(std::string kind, std::int32_t errorCode, Host::Text errorMessage,
                            std::exception_ptr exception = nullptr)
        : DozurOvozaIapStoreError(std::move(kind), errorCode, std::nullopt, std::move(errorMessage),
                                  std::move(exception)) {}

    // The exception has no default here, so a string code can only be given in the full
    // five-argument form.
    DozurOvozaIapStoreError(std::string kind, std::int32_t errorCode, Host::Text errorCodeString,
                            Host::Text errorMessage, std::exception_ptr exception)
        : _kind(std::move(kind)),
          _errorCode(errorCode),
          _errorCodeString(std::move(errorCodeString)),
          _errorMessage(std::move(errorMessage)) {
        _exception = std::move(exception);
    }

    // The bool is never read: true and false build the same record. It only gives this overload a
    // parameter list of its own. The exception stays null and the string code absent.
    DozurOvozaIapStoreError(std::string kind, bool /*isSubscription*/, std::int32_t errorCode,
                            Host::Text subscriptionErrorCode, Host::Text errorMessage)
        : _kind(std::move(kind)),
          _errorCode(errorCode),
          _errorMessage(std::move(errorMessage)),
          _subscriptionExtendErrorCode(std::move(subscriptionErrorCode)) {}

    const std::string& GetErrorKind() const override { return _kind; }
    std::int32_t GetErrorCode() const override { return _errorCode; }
    const Host::Text& GetErrorMessage() const override { return _errorMessage; }
    std::exception_ptr GetException() const override { return _exception; }
    // A string code that is present but empty still wins, and gives "" instead of the number.
    // Without one, 500303 gives "500303".
    std::string GetStringErrorCode() const override { return _errorCodeString.value_or(std::to_string(_errorCode)); }
    const Host::Text& GetSubscriptionExtendErrorCode() const override { return _subscriptionExtendErrorCode; }

private:
    std::string _kind;
    std::int32_t _errorCode;
    Host::Text _errorCodeString;
    Host::Text _errorMessage;
    std::exception_ptr _exception;
    // Filled only by the constructor that takes the bool, and absent after the other two.
    Host::Text _subscriptionExtendErrorCode;
};

} // namespace Error
} // namespace Korin::Games::Sdk::Engine::Purchasing
