#pragma once

/// The root objects of the store's dialogs, as `UiDriver` names them. Each is also the name of the dialog's template in
/// assets/KORIN/UI.
namespace Testing::Dialogs {

// Common/, shown by both flows.
constexpr auto Loading = "ShowLoadingDialog";
constexpr auto Retry = "ShowRetryDialog";
constexpr auto Error = "ShowTypicalErrorDialog";
constexpr auto Maintenance = "ShowMaintenanceDialog";
/// Not a dialog: the block that keeps touches from the game while a purchase runs.
constexpr auto TouchBlock = "KorinTouchBlock";

// Purchase/, an item's purchase.
constexpr auto Order = "ShowOrderDialog";
constexpr auto CouponList = "ShowCouponListDialog";
constexpr auto ChargeContinue = "ShowChargeContinueDialog";
constexpr auto Complete = "ShowCompleteDialog";

// Subscription/, a subscription's purchase.
constexpr auto SelectMethod = "ShowSelectOrderMethodDialog";
constexpr auto OrderConfirm = "ShowOrderConfirmDialog";
constexpr auto Continue = "ShowContinueDialog";
constexpr auto CreditError = "ShowCreditErrorDialog";
constexpr auto OrderComplete = "ShowOrderCompleteDialog";

} // namespace Testing::Dialogs
