#include "sandbox/https/ServiceServer.h"
#include "tests/support/MemoryGame.h"

#include <host/core/Task.h>
#include <korin/api/v1/Order.h>
#include <korin/api/v1/Receipt.h>
#include <korin/api/v1/User.h>
#include <korin/common/DozurOvozaSdkUtil.h>

#include <gtest/gtest.h>

namespace Korin::Games::Sdk::Tessera::Api::Version1 {
namespace {

constexpr auto UsageLogHost = "store.korin.test";

enum class UsageLog { Healthy, Slow, Dead };

struct PaymentServiceOverTls : testing::TestWithParam<UsageLog> {
    PaymentServiceOverTls() {
        auto settings = Server.Https().ClientSettings();
        if (GetParam() == UsageLog::Slow) {
            Server.Https().Delay(UsageLogHost, std::chrono::minutes(5));
        } else if (GetParam() == UsageLog::Dead) {
            settings.Addresses.Set(UsageLogHost, "127.0.0.1:1");
        }
        Game.emplace(Host::Ports{.Http = std::make_shared<Backends::CurlHttp>(settings)});
        Server.With([this](const Sandbox::PaymentService& service) {
            Game->System->Assets[Sandbox::LinkTableAsset] = service.LinkTable();
            DozurOvozaSdkUtil::SetApiToken(service.Credentials.ApiKey);
            DozurOvozaSdkUtil::SetOpenId(service.Credentials.OpenId);
            DozurOvozaSdkUtil::SetAccessToken(service.Credentials.AccessToken);
        });
    }

    template <class T>
    T Call(const TesseraApi<T>& endpoint) {
        const Host::TaskCompletion<T> answer;
        const auto fail = [answer](const auto&...) {
            answer.SetError(std::make_exception_ptr(std::runtime_error("failed")));
        };
        endpoint.Request([answer](const auto&, auto, const auto&, T result) { answer.SetResult(std::move(result)); },
                         fail, fail);
        Game->WaitUntil([&] { return answer.GetTask().IsCompleted(); });
        return answer.GetTask().GetResult();
    }

    Sandbox::PaymentService Snapshot() {
        return Server.With([](const auto& service) { return service; });
    }

    Sandbox::ServiceServer Server;
    std::optional<Testing::MemoryGame> Game;
};

TEST_P(PaymentServiceOverTls, AnOrderBecomesAReceiptAndIsConsumed) {
    const auto start = std::chrono::steady_clock::now();
    const auto before = Snapshot();
    const auto item = before.Catalogue.Items.at(0);

    const auto order = Call(Order::CreateOrder("ja-JP", item.Id, 1, "{}"));
    const auto receipt = Call(Receipt::CreateReceipt(order.OrderId, "", ""));
    EXPECT_EQ(Call(User::GetPointBalance()).PointBalance, before.Player.Balance - item.Price);
    EXPECT_EQ(Call(Receipt::GetReceiptList()).ReceiptInfoList.value().at(0).ProductId, item.Id);
    Call(Receipt::DeleteReceipt(receipt.ReceiptInfo.value().PurchaseToken));

    EXPECT_TRUE(Snapshot().Receipts.at(0).IsConsumed);
    // Waiting for even one record of the slow usage log would have taken its whole time-out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, Backends::CurlSettings().StallTimeout / 2);
    const std::size_t records = GetParam() == UsageLog::Healthy ? 10 : 0;
    EXPECT_TRUE(Game->WaitUntil([&] { return Snapshot().Usage.size() == records; }));
}

INSTANTIATE_TEST_SUITE_P(WhateverTheUsageLogDoes, PaymentServiceOverTls,
                         testing::Values(UsageLog::Healthy, UsageLog::Slow, UsageLog::Dead));

} // namespace
} // namespace Korin::Games::Sdk::Tessera::Api::Version1
