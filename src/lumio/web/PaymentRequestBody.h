#pragma once

#include <lumio/analytics/AnalyticsRecords.h>
#include <lumio/payment/PaymentRecords.h>

namespace Lumio::Sdk::Engine::Payment {

/// A purchase as a browser build hands it to the page's script.
struct PaymentRequestBody {
    PaymentRequestBody(const PaymentData& paymentData, std::optional<DataAnalyst::DataAnalystConfig> analystConfig,
                       Host::Text merchant, Host::Text service, Host::Text utmSource, Host::Text utmMedium,
                       Host::Text gameUrl, bool hidesLogo, Host::Text version)
        : orderId(paymentData.orderId),
          callbackUrl(paymentData.callbackUrl),
          message(paymentData.message),
          currency(paymentData.currency),
          merchantId(std::move(merchant)),
          serviceId(std::move(service)),
          utm_source(std::move(utmSource)),
          utm_medium(std::move(utmMedium)),
          applicationUrl(std::move(gameUrl)),
          hideLogo(hidesLogo ? "true" : "false"),
          sdkVersion(std::move(version)),
          item(paymentData.item),
          dataAnalystConfig(std::move(analystConfig)) {}

    Host::Text orderId;
    Host::Text callbackUrl;
    Host::Text message;
    Host::Text currency;
    Host::Text merchantId;
    Host::Text serviceId;
    Host::Text utm_source;
    Host::Text utm_medium;
    Host::Text applicationUrl;
    Host::Text hideLogo;
    Host::Text sdkVersion;
    std::optional<PaymentItem> item;
    std::optional<DataAnalyst::DataAnalystConfig> dataAnalystConfig;

    static constexpr auto Contract() {
        using Host::Json::Member;
        using Body = PaymentRequestBody;
        return std::tuple{Member{"orderId", &Body::orderId},
                          Member{"callbackUrl", &Body::callbackUrl},
                          Member{"message", &Body::message},
                          Member{"currency", &Body::currency},
                          Member{"merchantId", &Body::merchantId},
                          Member{"serviceId", &Body::serviceId},
                          Member{"utm_source", &Body::utm_source},
                          Member{"utm_medium", &Body::utm_medium},
                          Member{"applicationUrl", &Body::applicationUrl},
                          Member{"hideLogo", &Body::hideLogo},
                          Member{"sdkVersion", &Body::sdkVersion},
                          Member{"item", &Body::item},
                          Member{"dataAnalystConfig", &Body::dataAnalystConfig}};
    }
};

} // namespace Lumio::Sdk::Engine::Payment
