/*
 * Turns a failure code into the record that describes a failed purchase, with a default message
 * and the host's failure reason. `Of` ties the parts together: it takes the text from a fixed
 * table and the reason from a switch. Table and switch are independent, so a new code that needs
 * both a text and a reason must be added in both places.
 */
#include <korin/iap/state/ErrorObject.h>

#include <algorithm>
#include <array>

namespace Korin::Games::Sdk::Tessera::Ui {
namespace {

using ErrorCode = Engine::Purchasing::DozurOvozaIapStoreErrorCode;
using Host::Purchasing::PurchaseFailureReason;

struct Detail {
    std::int32_t Code;
    const char* Message;
};

// Searched from the front, and each code occurs once, so the order of the rows does not matter.
constexpr auto DefaultMessages = std::to_array<Detail>({
    {ErrorCode::GetPurchasedReceiptListFailure,
     "Purchased (unconsumed) item list acquisition API communication (failed)."},
    {ErrorCode::GetPurchasedReceiptListError,
     "Purchased (unconsumed) item list acquisition API communication (network error)."},
    {ErrorCode::CheckOrderPurchased, "Some products have already been purchased."},
    {ErrorCode::CreateOrderFailure, "Order creation API communication (failed)."},
    {ErrorCode::CreateOrderError, "Order creation API communication (network error)."},
    {ErrorCode::GetBalanceFailure, "Point balance acquisition API (failed)."},
    {ErrorCode::GetBalanceError, "Point balance acquisition API (network error)."},
    {ErrorCode::PurchasingFailure, "Purchase API communication (failure)."},
    {ErrorCode::PurchasingError, "Purchase API communication (network error)."},
    {ErrorCode::UserCancel, "User canceled."},
    {ErrorCode::Uninitialized, "SDK uninitialized."},
    {ErrorCode::ProductNotFound, "Product not found."},
    {ErrorCode::MarloTokenNotObtained,
     "Marlo token could not be obtained (e.g. store app not installed or deep link not received)."},
    {ErrorCode::Maintenance, "Maintenance is in progress."},
    {ErrorCode::GetAvailableCouponsFailure, "Available Coupons API communication (failed)."},
    {ErrorCode::GetAvailableCouponsError, "Available Coupons API communication (network error)."},
});

} // namespace

// 809 gives "User canceled.", while 812 has no row and gives an absent text.
Host::Text ErrorObject::Details(std::int32_t code) {
    const auto detail = std::ranges::find(DefaultMessages, code, &Detail::Code);
    return detail != DefaultMessages.end() ? Host::Text(detail->Message) : std::nullopt;
}

ErrorObject ErrorObject::Of(const Host::Purchasing::ProductDefinition& product, std::int32_t code,
                            const Host::Text& message) {
    ErrorObject error;
    error.SetKind(Engine::Purchasing::DozurOvozaIapStoreErrorKind::PurchasedProcess);
    error.SetCode(code);
    // An empty message counts as missing. The result can still be absent, when the code has no
    // default text either.
    error.SetMessage(Host::IsAbsentOrEmpty(message) ? Details(code) : message);
    error.SetProductDefinition(product);
    // Needed because `SetCode` does not touch the reason, which would otherwise keep its initial
    // value.
    error.SetReason(code);
    return error;
}

// Does not store the code. 802 gives `ExistingPurchasePending`, while 805 gives `Unknown`.
void ErrorObject::SetReason(std::int32_t code) {
    switch (code) {
    case ErrorCode::CheckOrderPurchased:
        _reason = PurchaseFailureReason::ExistingPurchasePending;
        break;
    case ErrorCode::UserCancel:
        _reason = PurchaseFailureReason::UserCancelled;
        break;
    case ErrorCode::ProductNotFound:
        _reason = PurchaseFailureReason::ProductUnavailable;
        break;
    // Overwrites any earlier reason, so a reused record does not keep a stale one.
    default:
        _reason = PurchaseFailureReason::Unknown;
    }
}

} // namespace Korin::Games::Sdk::Tessera::Ui
