/*
 * Turns a subscription offer, and its order if there is one, into the amounts, texts and date that
 * the confirmation shows. The offer's pricing phases fill everything first, and then the order may
 * replace the date of the next payment. The conversion of Unix times is shared with the purchase
 * flow, which uses it for the completion text.
 */
#include <host/core/Errors.h>
#include <host/core/Format.h>
#include <korin/common/DateUtility.h>
#include <korin/iap/flows/SubscriptionItemInfo.h>
#include <korin/iap/state/DozurOvozaIapUtil.h>

namespace Korin::Games::Sdk::Tessera::Ui::Subscription {
namespace {

using Api::Version2::Product::Model::PricingPhases;
using Util::DateUtility;

std::string PeriodOf(const PricingPhases& phase) {
    return Host::OrEmpty(DateUtility::ConvertW3CXmlSchemaTimeDurationStringToUserDisplayString(phase.BillingPeriod));
}

std::string PriceOf(const PricingPhases& phase, std::string_view separator) {
    return Host::Format("{0}{1}{2}", phase.FormattedPrice, separator, PeriodOf(phase));
}

} // namespace

SubscriptionItemInfo GetSubscriptionItemInfo(const Api::Version2::Product::Model::SubscriptionsOffer& offer,
                                             const std::optional<Api::Version2::Order::Model::OrderModel>& orderModel) {
    const auto firstTime = offer.FirstTimeOfferPricingPhase();
    const auto general = offer.GeneralPricingPhases();

    SubscriptionItemInfo info{.hasFreeTime = firstTime.has_value()};
    if (firstTime) {
        // Without a regular phase the first one stands in, so that the display price is still
        // filled.
        info.displayPrice = PriceOf(general.value_or(*firstTime), " / ");
        info.freeTime = offer.IsFreeTrialOfferExists() ? "無料トライアル / " + PeriodOf(*firstTime)
                                                       : "初回割引価格 " + PriceOf(*firstTime, " / ");
    } else if (general) {
        info.displayPrice = PriceOf(*general, "/");
    }
    // The phase that is charged first sets both the price and the computed date. With a free month
    // before a regular price of 500, the price is 0 and the date is a month away.
    if (const auto& opening = firstTime ? firstTime : general) {
        info.price = Engine::Purchasing::WholeUnits(opening->PriceAmountMicros);
        info.nextBillingDay =
            Host::OrEmpty(DateUtility::ConvertW3CXmlSchemaTimeDurationStringToDateTimeString(opening->BillingPeriod));
    }
    if (orderModel) {
        if (const auto ordered = Api::PresentIn(orderModel->Products); !ordered.empty()) {
            // If the order's time cannot be converted, the date worked out above stays.
            info.nextBillingDay = BillingDayOf(ordered.front().NextBillingTime).value_or(info.nextBillingDay);
        }
    }
    return info;
}

Host::Text BillingDayOf(std::int64_t unixTime) {
    Host::Text day;
    Host::RunLoggingErrors("SubscriptionProcess.BillingDayOf",
                           [&] { day = DateUtility::ConvertUnixTimeToDateTimeString(unixTime); });
    return day;
}

} // namespace Korin::Games::Sdk::Tessera::Ui::Subscription
