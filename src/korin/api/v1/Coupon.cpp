#include <korin/api/v1/Coupon.h>

namespace Korin::Games::Sdk::Tessera::Api::Version1::Coupon {

GetAvailableCoupons::GetAvailableCoupons(Host::Text orderId)
    : TesseraApi(
          {Method::POST, "/v1/orders", EventKind::GET_AVAILABLE_COUPONS, ErrorKind::GET_AVAILABLE_COUPONS_API_ERROR}),
      OrderId(std::move(orderId)) {}

} // namespace Korin::Games::Sdk::Tessera::Api::Version1::Coupon
