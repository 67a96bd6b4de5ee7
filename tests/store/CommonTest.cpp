#include "tests/support/MemoryGame.h"

#include <korin/common/DateUtility.h>
#include <korin/common/KorinDeepLog.h>
#include <korin/common/MarloStoreNavigation.h>

#include <gmock/gmock.h>

namespace Korin::Games::Sdk::Util {
namespace {

struct CommonTest : testing::Test, Testing::MemoryGame {};

TEST_F(CommonTest, DurationsBecomePeriodsAndDates) {
    const std::vector<std::tuple<std::string, Host::Text, Host::Text>> cases = {
        {"P1M", "1か月", "2024/3/1"}, {"P1Y2M", "1年", "2025/3/31"}, {"PT12H", {}, "2024/2/1"}, {"abc", {}, {}}};
    for (const auto& [duration, period, date] : cases) {
        EXPECT_EQ(DateUtility::ConvertW3CXmlSchemaTimeDurationStringToUserDisplayString(duration), period);
        EXPECT_EQ(DateUtility::ConvertW3CXmlSchemaTimeDurationStringToDateTimeString(duration), date);
    }
    EXPECT_EQ(DateUtility::GetStringToUnixTimestamp("1970-01-01T00:00:01.9Z"), 1);
    EXPECT_EQ(DateUtility::GetStringToUnixTimestamp("1970/01/01 09:01"), 60);
    EXPECT_THROW(DateUtility::ConvertUnixTimeToDateTimeString(INT64_MAX), std::invalid_argument);
}

TEST_F(CommonTest, LogTextsAreCutBetweenCharactersAndMasked) {
    EXPECT_EQ(KorinDeepLog::TruncateForLog("a😀b", 2), "a...(truncated, total=4)");
    EXPECT_EQ(KorinDeepLog::FormatResponseHeaders({{"X-TOKEN", "t"}, {"Accept", "a"}}), "{X-TOKEN=***, Accept=a}");
}

TEST_F(CommonTest, AReturnFromTheStoreSucceedsOnlyWithATimelyToken) {
    std::vector<std::string> heard;
    MarloStoreNavigation::SetHandleOpenUrlAction([](const auto&, const auto&) {});
    for (const double wait : {0.7, 0.8}) {
        MarloStoreNavigation::Begin(MarloFlowCallbacks{[&](const std::string& token) { heard.push_back(token); },
                                                       [&] { heard.emplace_back("failed"); }});
        Engine().SetPaused(true);
        Engine().SetPaused(false);
        RunFor(Host::Seconds(wait));
        Engine().ActivateDeepLink("game://back?a=1&MARLO_TOKEN=b%2Bc");
        RunFor(Host::Seconds(1));
    }
    EXPECT_THAT(heard, testing::ElementsAre("b+c", "failed"));
}

} // namespace
} // namespace Korin::Games::Sdk::Util
