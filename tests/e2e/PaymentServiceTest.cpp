/*
 * Runs the Korin API calls through the real curl backend against a sandbox server over TLS, and
 * compares the answers with the server's own books. `Start` makes a signed-in game with the given
 * connection settings, `Buy` gives a test a purchase to work on, and `Books` shows what the server
 * recorded. The server lives for the whole test, while the game can be replaced in the middle of
 * it.
 */
#include "sandbox/https/ServiceServer.h"
#include "tests/api/ServiceCalls.h"

#include <backends/curl/CurlHttp.h>
#include <korin/api/v1/Order.h>
#include <korin/api/v1/Receipt.h>
#include <korin/api/v1/User.h>

#include <gmock/gmock.h>

#include <chrono>

namespace Korin::Games::Sdk::Tessera::Api::Version1 {
namespace {

using Testing::AnswerTo;
using testing::HasSubstr;
using testing::ThrowsMessage;

class PaymentServiceOverTls : public testing::Test {
public:
    // A second call destroys the game before and signs a new one in to the same server, whose
    // books go on.
    void Start(const Backends::CurlSettings& settings) {
        Game.emplace(Host::Ports{.Http = std::make_shared<Backends::CurlHttp>(settings)});
        Server.With([this](auto& service) { Testing::SignInTo(*Game, service); });
    }

    /// Orders an item and pays for it. Gives the purchase token.
    Host::Text Buy() {
        // The payload's slash, kanji and emoji must come back unchanged in the receipt, having
        // passed through the order.
        const auto order = AnswerTo(*Game, Order::CreateOrder("ja-JP", "gems_100", 1, "宝石/💎"));
        const auto info = AnswerTo(*Game, Receipt::CreateReceipt(order.OrderId, "", "")).ReceiptInfo.value();
        EXPECT_EQ(info.DeveloperPayload, "宝石/💎");
        return info.PurchaseToken;
    }

    // Gives a copy taken inside `With`, so it does not change afterwards. To see later entries,
    // call it again, as the wait for the usage log does.
    Sandbox::Books Books() {
        return Server.With([](const Sandbox::Books& books) { return books; });
    }

    // Declared before `Game`, and so destroyed after it: the game never outlives its server.
    Sandbox::ServiceServer Server;
    std::optional<Testing::MemoryGame> Game;
};

TEST_F(PaymentServiceOverTls, AnOrderEndsAsADeletedReceipt) {
    Start(Server.Https().ClientSettings());
    const auto token = Buy();
    EXPECT_EQ(AnswerTo(*Game, User::GetPointBalance()).PointBalance, 4880);
    EXPECT_EQ(AnswerTo(*Game, Receipt::GetReceiptList()).ReceiptInfoList.value().at(0).PurchaseToken, token);
    AnswerTo(*Game, Receipt::DeleteReceipt(token));

    EXPECT_TRUE(Books().Receipts.at(0).IsConsumed);
    // Five calls were made: order, receipt, balance, list and delete, hence 10 entries. They may
    // arrive after the answers, so the check waits for them.
    EXPECT_TRUE(Game->WaitUntil([&] { return Books().Usage.size() == 10; })) << "two for each call";
    EXPECT_THAT(Game->Errors(), testing::IsEmpty());
}

TEST_F(PaymentServiceOverTls, AnIdStaysInItsSegmentOnTheWire) {
    Start(Server.Https().ClientSettings());
    const auto token = Buy().value();
    // Shared, because the hook keeps its own hold on the list and the server outlives this test's
    // locals.
    const auto urls = std::make_shared<std::vector<std::string>>();
    const auto note = [urls](const auto& request, auto) {
        if (request.Method == "DELETE") {
            urls->push_back(request.Url);
        }
        return std::nullopt;
    };
    Server.With([&](auto& service) { service.Faults.Hook = note; });
    for (const auto& id : {std::string(".."), "../receipts/" + token}) {
        EXPECT_THAT([&] { AnswerTo(*Game, Order::CancelOrder(id)); }, ThrowsMessage<std::exception>(HasSubstr("404")));
    }

    // An id of ".." is escaped twice, so no reader of the path takes it for a step up. In the
    // other id the slashes become %2F; left as they are, the path would lead to the receipt, and
    // cancelling an order would delete it.
    EXPECT_THAT(Server.With([&](auto&) { return *urls; }),
                testing::ElementsAre("https://ae.korin.test/v1/orders/%252E%252E",
                                     "https://ae.korin.test/v1/orders/..%2Freceipts%2F" + token));
    EXPECT_FALSE(Books().Receipts.at(0).IsConsumed);
}

// The host is first a minute late and then, in the second round, directed to port 1 of this
// machine. The limit of ten seconds is far below that minute, so a payment that waited for the log
// would fail.
TEST_F(PaymentServiceOverTls, ASlowOrDeadUsageLogDelaysNoPayment) {
    Server.Https().Delay("store.korin.test", std::chrono::minutes(1));
    auto dead = Server.Https().ClientSettings();
    dead.Addresses.Set("store.korin.test", "127.0.0.1:1");

    for (const auto& settings : {Server.Https().ClientSettings(), dead}) {
        Start(settings);
        const auto start = std::chrono::steady_clock::now();
        AnswerTo(*Game, Receipt::DeleteReceipt(Buy()));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
    }
    EXPECT_EQ(Books().Ledger.size(), 2U);
}

} // namespace
} // namespace Korin::Games::Sdk::Tessera::Api::Version1
