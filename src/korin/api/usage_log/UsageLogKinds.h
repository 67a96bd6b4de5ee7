#pragma once

#include <string>

namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog {

/// The operation that an event is about.
enum class EventKind {
    PURCHASE,
    INITIALIZE_SDK,
    FINISH_TRANSACTION,
    QUERY_NON_SUBSCRIPTION_PURCHASE,
    QUERY_NON_SUBSCRIPTION_SKU_DETAILS,
    QUERY_SUBSCRIPTION_PURCHASE,
    QUERY_SUBSCRIPTION_SKU_DETAILS,
    CANCEL_ORDER,
    CHECK_CREDIT_AVAILABILITY,
    CLIENT_ACCESS,
    CREATE_ORDER,
    CREATE_RECEIPT,
    DELETE_ORDER,
    DELETE_RECEIPT,
    GET_AVAILABLE_COUPONS,
    GET_POINT_BALANCE,
    GET_PRODUCT,
    GET_RECEIPT,
    GET_RECEIPT_LIST,
    GET_USER_INFO,
    RANK_POINT_CONFIRM,
    SEARCH_PRODUCT,
    MENU,
    MARLO_TOKEN,
    UNKNOWN,
};

/// What happened to it.
enum class EventName { EXECUTE, SUCCESS, SUBSCRIPTION_CONTRACT_PAGE, LAUREL_RANK_PAGE, MARLO_SUBSCRIPTION };

/// The operation that an error is about.
enum class ErrorKind {
    PURCHASE_ERROR,
    FINISH_TRANSACTION_ERROR,
    QUERY_NON_SUBSCRIPTION_PURCHASE_ERROR,
    CANCEL_ORDER_API_ERROR,
    CHECK_CREDIT_AVAILABILITY_API_ERROR,
    CLIENT_ACCESS_API_ERROR,
    CREATE_ORDER_API_ERROR,
    CREATE_RECEIPT_API_ERROR,
    DELETE_ORDER_API_ERROR,
    DELETE_RECEIPT_API_ERROR,
    GET_AVAILABLE_COUPONS_API_ERROR,
    GET_POINT_BALANCE_API_ERROR,
    GET_PRODUCT_API_ERROR,
    GET_RECEIPT_API_ERROR,
    GET_RECEIPT_LIST_API_ERROR,
    GET_USER_INFO_API_ERROR,
    INITIALIZE_SDK_API_ERROR,
    RANK_POINT_CONFIRM_API_ERROR,
    SEARCH_PRODUCT_API_ERROR,
    UNKNOWN_ERROR,
};

std::string NameOf(EventKind kind);
std::string NameOf(ErrorKind kind);

struct EventNameExtensions {
    /// The text that is sent, which is not always the value's name.
    static std::string GetString(EventName eventName);
};

} // namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog
