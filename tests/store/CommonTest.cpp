/*
 * Pins down the SDK's common helpers: reading dates and durations, cutting and masking log texts,
 * looking up links, opening web pages, and coming back from the store with a token. Most tests run
 * a table of inputs and expected results through one helper. The fixture adds an in-memory game,
 * whose assets, log, opened addresses and clock the tests set or read in place of a real device.
 */
#include "tests/support/MemoryGame.h"

#include <korin/DozurOvozaSdk.h>
#include <korin/common/DateUtility.h>
#include <korin/common/DozurOvozaSdkUtil.h>
#include <korin/common/KorinDeepLog.h>
#include <korin/common/MarloStoreNavigation.h>
#include <korin/common/OpenNativeBrowser.h>
#include <korin/common/WebLinks.h>

#include <gmock/gmock.h>

namespace Korin::Games::Sdk::Util {
namespace {

struct CommonTest : testing::Test, Testing::MemoryGame {};

// The local date is 2024/1/31. A month counts as 30 days and a year as 365, so P1M ends on
// 2024/3/1 in this leap year, and P1Y2M is 425 days and ends on 2025/3/31. The display text names
// the largest unit alone, and a duration of mere hours has none, though it still gives a date.
TEST_F(CommonTest, DurationsBecomePeriodsAndDates) {
    const std::vector<std::tuple<std::string, Host::Text, Host::Text>> cases = {
        {"P1M", "1か月", "2024/3/1"}, {"P1Y2M", "1年", "2025/3/31"}, {"PT12H", {}, "2024/2/1"}, {"abc", {}, {}}};
    for (const auto& [duration, period, date] : cases) {
        EXPECT_EQ(DateUtility::ConvertW3CXmlSchemaTimeDurationStringToUserDisplayString(duration), period);
        EXPECT_EQ(DateUtility::ConvertW3CXmlSchemaTimeDurationStringToDateTimeString(duration), date);
    }
    // Fractions of a second are dropped, not rounded. A text without an offset is read as local
    // time, nine hours ahead, so 09:01 is one minute after the epoch.
    EXPECT_EQ(DateUtility::GetStringToUnixTimestamp("1970-01-01T00:00:01.9Z"), 1);
    EXPECT_EQ(DateUtility::GetStringToUnixTimestamp("1970/01/01 09:01"), 60);
    EXPECT_THROW(DateUtility::ConvertUnixTimeToDateTimeString(INT64_MAX), std::invalid_argument);
}

// Leading zeros, the kind and number of blanks, and even a missing blank after a two-digit day
// make no difference. An offset in the text replaces the local one, so 01:00 with Z is the same
// moment as 10:00 here. Values out of range, a dangling sign and a third digit in the seconds are
// refused, not carried over: 24:00 does not become the next day.
TEST_F(CommonTest, DatesReadAlikeWhateverTheirDigitsAndBlanks) {
    constexpr std::int64_t Hour = 3600;
    constexpr std::int64_t Morning = 1'704'416'400; // 2024/1/5 10:00 here, nine hours ahead.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
        {"2024/01/05 10:00", Morning},           {"2024/1/5 10:00", Morning},
        {"2024/01/05 1:00", Morning - 9 * Hour}, {"2024/01/05  10:00", Morning},
        {"2024/01/05\t10:00", Morning},          {"2024/01/0510:00", Morning},
        {"2024-01-05T10:00:30", Morning + 30},   {"2024-01-05T10:00:30.9+09:00", Morning + 30},
        {"2024-01-05T01:00:00Z", Morning},       {"2024年01月05日 10:00", Morning},
        {"2024/02/30 10:00", std::nullopt},      {"2024/13/05 10:00", std::nullopt},
        {"2024/01/05 24:00", std::nullopt},      {"2024/01/05 10:60", std::nullopt},
        {"2024/01/05 10:00 +", std::nullopt},    {"2024/01/05 10:00:301", std::nullopt},
    };
    for (const auto& [text, seconds] : cases) {
        if (seconds) {
            EXPECT_EQ(DateUtility::GetStringToUnixTimestamp(text), *seconds) << text;
        } else {
            EXPECT_THROW(DateUtility::GetStringToUnixTimestamp(text), Host::ArgumentError) << text;
        }
    }
}

// Blanks, tabs and line ends are trimmed at either end but refused inside, and a no-break space
// does not count as a blank. A fraction needs digits on both sides of its point, and a T needs a
// time after it. A leading minus counts backwards from today.
TEST_F(CommonTest, DurationsFollowTheLexicalRulesOfXmlSchema) {
    // The local date is 2024/1/31.
    const std::vector<std::pair<std::string, Host::Text>> cases = {{" P1D", "2024/2/1"},
                                                                   {"P1D\t\r\n ", "2024/2/1"},
                                                                   {"\nPT30.5S\n", "2024/1/31"},
                                                                   {"PT30.S", {}},
                                                                   {"PT10M30.S", {}},
                                                                   {"PT.5S", {}},
                                                                   {"P1 D", {}},
                                                                   {" ", {}},
                                                                   {"P1DT", {}},
                                                                   {"-P1D", "2024/1/30"},
                                                                   {"P\u00A01D", {}}};
    for (const auto& [duration, date] : cases) {
        EXPECT_EQ(DateUtility::ConvertW3CXmlSchemaTimeDurationStringToDateTimeString(duration), date) << duration;
    }
}

TEST_F(CommonTest, LogTextsAreCutBetweenCharactersAndMasked) {
    // Lengths are in UTF-16 units: one each for the letters and two for the emoji make 4. A cut at
    // 2 would fall inside the emoji, so the text ends before it.
    EXPECT_EQ(KorinDeepLog::TruncateForLog("a😀b", 2), "a...(truncated, total=4)");
    // A flag, a thumb with its skin tone and a family are each one character, however many units they take.
    EXPECT_EQ(KorinDeepLog::TruncateForLog("a🇯🇵b", 3), "a...(truncated, total=6)");
    EXPECT_EQ(KorinDeepLog::TruncateForLog("a👍🏽b", 4), "a...(truncated, total=6)");
    // Each family takes 8 units, three pairs and two joiners. The limit of 12 falls inside the
    // second, so the first alone is kept.
    EXPECT_EQ(KorinDeepLog::TruncateForLog("👨‍👩‍👧👨‍👩‍👧", 12),
              "👨‍👩‍👧...(truncated, total=16)");
    EXPECT_EQ(KorinDeepLog::FormatResponseHeaders({{"X-TOKEN", "t"}, {"Accept", "a"}}), "{X-TOKEN=***, Accept=a}");
    // Several values under a masked name give a single mask, while other values are joined with
    // commas. A header without values is written empty.
    EXPECT_EQ(KorinDeepLog::FormatRequestHeaders({{"Open-Id", {"a", "b"}}, {"Accept", {"x", "y"}}, {"Token", {}}}),
              "{Open-Id=***, Accept=x,y, Token=}");
}

TEST_F(CommonTest, TheLinkTableGivesTheFirstRowOfAKeyAndNamesWhatIsMissing) {
    using KORIN::Games::Tessera::LinkType;
    using KORIN::Games::Tessera::WebLinksCaller;
    const auto twoRows = R"([{"linkType":"ENVIRONMENT_TYPE","value":"Production"},
                              {"linkType":"ENVIRONMENT_TYPE","value":"Staging"}])";
    const std::vector<std::tuple<Host::Text, Host::Text, bool, std::vector<std::string>>> cases = {
        {twoRows, "Production", true, {}},
        {R"([{"linkType":"ENVIRONMENT_TYPE","value":"production"}])", "production", false, {}},
        {"[]", "", false, {"WebLinks.GetUrl | link not found type=ENVIRONMENT_TYPE"}},
        {std::nullopt, std::nullopt, false, {"WebLinksCaller.Load | failed to load links file=ProdLinks"}}};
    for (const auto& [table, value, isProduction, errors] : cases) {
        System->Assets["KORIN/Links/ProdLinks.json"] = table;
        // The restart keeps a round from answering out of the table of the round before, and
        // clearing the log afterwards leaves just the errors of this lookup. An empty table gives
        // an empty value, an absent one gives none, and the comparison with Production heeds case.
        Restart();
        System->ClearLog();
        EXPECT_EQ(WebLinksCaller::GetLinksValue(LinkType::ENVIRONMENT_TYPE), value);
        EXPECT_EQ(Errors(), errors) << table.value_or("no table");
        EXPECT_EQ(WebLinksCaller::IsProduction(), isProduction) << table.value_or("no table");
    }
}

// The scheme must be http or https in whatever case, and a host must follow. The word https
// further along in the address counts for nothing.
TEST_F(CommonTest, OnlyWebPagesAreOpened) {
    DozurOvozaSdk::Initialize(nullptr, nullptr);
    const std::vector<std::pair<Host::Text, bool>> cases = {
        {"https://pay.test/charge?x=https", true}, {"HTTP://pay.test/", true},
        {"javascript:alert('https')", false},      {"intent://x#Intent;S.u=https;end", false},
        {"file:///sdcard/evil.html?https", false}, {"https:///no-host", false},
        {"market://details?id=x", false},          {std::nullopt, false},
    };
    for (const auto& [url, isWebPage] : cases) {
        SCOPED_TRACE(url.value_or("absent"));
        System->OpenedUrls.clear();
        DozurOvozaSdkUtil::SetPointChargeUrl(url);
        std::vector<std::string> heard;
        EXPECT_EQ(OpenNativeBrowser::OpenURL(url), isWebPage);
        DozurOvozaSdkUtil::OpenPointChargeHandler()("payload");
        DozurOvozaSdkUtil::OpenPointChargeWithCallbacks()(
            "payload", [&] { heard.emplace_back("opened"); }, [&] { heard.emplace_back("failed"); });
        // The address goes through three ways of opening it, so a web page is opened three times
        // and anything else not once. The outcome follows the address that was set, not the
        // payload.
        EXPECT_EQ(System->OpenedUrls.size(), isWebPage ? 3U : 0U);
        EXPECT_THAT(heard, testing::ElementsAre(isWebPage ? "opened" : "failed"));
    }
}

// The pause and resume stand for the trip to the store. A link 0.7 seconds after the return is in
// time and its token arrives decoded, b%2Bc as b+c, while at 0.8 seconds the flow has failed
// already and the token is ignored. The extra second at the end of each round would reveal a
// second answer.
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
