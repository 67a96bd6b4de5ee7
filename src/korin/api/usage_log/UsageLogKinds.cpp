#include <korin/api/net/EnumName.h>
#include <korin/api/usage_log/UsageLogKinds.h>

#include <array>

namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog {

std::string NameOf(EventKind kind) {
    static constexpr std::array names{
        "PURCHASE",
        "INITIALIZE_SDK",
        "FINISH_TRANSACTION",
        "QUERY_NON_SUBSCRIPTION_PURCHASE",
        "QUERY_NON_SUBSCRIPTION_SKU_DETAILS",
        "QUERY_SUBSCRIPTION_PURCHASE",
        "QUERY_SUBSCRIPTION_SKU_DETAILS",
        "CANCEL_ORDER",
        "CHECK_CREDIT_AVAILABILITY",
        "CLIENT_ACCESS",
        "CREATE_ORDER",
        "CREATE_RECEIPT",
        "DELETE_ORDER",
        "DELETE_RECEIPT",
        "GET_AVAILABLE_COUPONS",
        "GET_POINT_BALANCE",
        "GET_PRODUCT",
        "GET_RECEIPT",
        "GET_RECEIPT_LIST",
        "GET_USER_INFO",
        "RANK_POINT_CONFIRM",
        "SEARCH_PRODUCT",
        "MENU",
        "MARLO_TOKEN",
        "UNKNOWN",
    };
    static_assert(names.size() == static_cast<std::size_t>(EventKind::UNKNOWN) + 1);
    return Net::EnumName(kind, names);
}

std::string NameOf(ErrorKind kind) {
    static constexpr std::array names{
        "PURCHASE_ERROR",
        "FINISH_TRANSACTION_ERROR",
        "QUERY_NON_SUBSCRIPTION_PURCHASE_ERROR",
        "CANCEL_ORDER_API_ERROR",
        "CHECK_CREDIT_AVAILABILITY_API_ERROR",
        "CLIENT_ACCESS_API_ERROR",
        "CREATE_ORDER_API_ERROR",
        "CREATE_RECEIPT_API_ERROR",
        "DELETE_ORDER_API_ERROR",
        "DELETE_RECEIPT_API_ERROR",
        "GET_AVAILABLE_COUPONS_API_ERROR",
        "GET_POINT_BALANCE_API_ERROR",
        "GET_PRODUCT_API_ERROR",
        "GET_RECEIPT_API_ERROR",
        "GET_RECEIPT_LIST_API_ERROR",
        "GET_USER_INFO_API_ERROR",
        "INITIALIZE_SDK_API_ERROR",
        "RANK_POINT_CONFIRM_API_ERROR",
        "SEARCH_PRODUCT_API_ERROR",
        "UNKNOWN_ERROR",
    };
    static_assert(names.size() == static_cast<std::size_t>(ErrorKind::UNKNOWN_ERROR) + 1);
    return Net::EnumName(kind, names);
}

std::string EventNameExtensions::GetString(EventName eventName) {
    static constexpr std::array texts{"EXECUTE", "SUCCESS", "SUBSCRIPTION_CONTRACT_PAGE", "LAUREL_RANK_PAGE",
                                      "receipt_subscription"};
    return Net::EnumName(eventName, texts);
}

} // namespace Korin::Games::Sdk::Receipt::StoreWeb::Api::UsageLog
