#include "sandbox/https/HttpsServer.h"
#include "tests/support/MemoryGame.h"

#include <host/core/Format.h>
#include <host/core/Uri.h>
#include <host/net/WebOperation.h>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <thread>

namespace Backends {
namespace {

using Host::Net::WebRequest;
using Host::Net::WebResponse;
using Host::Net::WebResult;
using testing::HasSubstr;

/// Plays the part that the path names. Any other request is described in the answer.
WebResponse Play(const WebRequest& request) {
    const auto uri = Host::Uri::Parse(request.Url).value();
    if (uri.Path == "/redirect") {
        return WebResponse::Answered(307, "", {{"Location", uri.Query}});
    }
    if (uri.Path == "/loop") {
        return WebResponse::Answered(302, "", {{"Location", "/loop"}});
    }
    if (uri.Path == "/busy") {
        return WebResponse::Answered(503, "later", {{"Retry-After", "5"}});
    }
    if (uri.Path == "/lost") {
        return WebResponse::Failed("lost");
    }
    auto text = Host::Format("{0} {1} [{2}]", request.Method, request.Url, request.Body);
    for (const auto* name : {"X-Token", "Accept", "Content-Type", "Content-Length"}) {
        if (const auto* value = request.Headers.Find(name)) {
            text += Host::Format(" {0}={1}", name, *value);
        }
    }
    return WebResponse::Answered(200, text);
}

/// Gives its requests these raw answers in turn, and hangs up after each one that is not whole.
class RudeServer {
public:
    explicit RudeServer(std::vector<std::string> answers) {
        sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        socklen_t size = sizeof address;
        EXPECT_TRUE(bind(_socket, generic, size) == 0 && listen(_socket, 4) == 0);
        getsockname(_socket, generic, &size);
        Address = Host::Format("127.0.0.1:{0}", ntohs(address.sin_port));
        _thread = std::thread([this, answers = std::move(answers)] { Serve(answers); });
    }

    ~RudeServer() {
        shutdown(_socket, SHUT_RDWR);
        _thread.join();
        close(_socket);
    }

    std::string Address;
    std::atomic<std::size_t> Requests = 0;

private:
    void Serve(const std::vector<std::string>& answers) {
        std::array<char, 4096> request{};
        for (int client = 0; (client = accept(_socket, nullptr, nullptr)) >= 0; close(client)) {
            for (bool isWhole = true; isWhole && recv(client, request.data(), request.size(), 0) > 0;) {
                const auto& answer = answers.at(Requests++ % answers.size());
                send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
                isWhole = answer.ends_with("\r\n\r\n");
            }
        }
    }

    int _socket = socket(AF_INET, SOCK_STREAM, 0);
    std::thread _thread;
};

struct CurlTest : testing::Test {
    Testing::MemoryGame& Start() { return Game.emplace(Host::Ports{.Http = std::make_shared<CurlHttp>(Settings)}); }

    WebResponse Fetch(WebRequest request) {
        auto& game = Game ? *Game : Start();
        const auto operation = Host::Net::Send(std::move(request));
        game.WaitUntil([&] { return operation.IsCompleted(); });
        return operation.GetResult();
    }

    Sandbox::HttpsServer Server{{"a.test", "b.test"}, Play};
    CurlSettings Settings = Server.ClientSettings();
    std::optional<Testing::MemoryGame> Game;
};

TEST_F(CurlTest, SendsWhatItIsGivenAndNoMore) {
    EXPECT_EQ(Fetch({"https://a.test/x/../y?z=%2F", "POST", {{"X-Token", "t"}}, "あ"}).Body,
              "POST https://a.test/x/../y?z=%2F [あ] X-Token=t Content-Length=3");
    EXPECT_EQ(Fetch({"https://a.test/", "POST"}).Body, "POST https://a.test/ [] Content-Length=0");
    EXPECT_EQ(Fetch({"https://a.test/", "DELETE", {{"Content-Type", "a/b"}}}).Body,
              "DELETE https://a.test/ [] Content-Type=a/b");
}

TEST_F(CurlTest, SortsFailures) {
    Settings.MaxBodyBytes = 10;
    const auto busy = Fetch({"https://a.test/busy"});
    EXPECT_EQ(std::tie(busy.Result, busy.Status, busy.Body), std::tuple(WebResult::ProtocolError, 503, "later"));
    EXPECT_THAT(busy.Headers, testing::Contains(testing::Pair("Retry-After", "5")));
    EXPECT_EQ(Fetch({"https://a.test/lost"}).Result, WebResult::ConnectionError);
    EXPECT_EQ(Fetch({"https://a.test/more-than-ten-bytes"}).Result, WebResult::DataProcessingError);
}

TEST_F(CurlTest, RefusesAnUntrustedCertificate) {
    Settings.ExtraCaFile.clear();
    EXPECT_THAT(Fetch({"https://a.test/"}).Error, HasSubstr("certificate"));
    EXPECT_EQ(Server.ConnectionCount(), 0U);
}

TEST_F(CurlTest, RefusesAWrongHostName) {
    Settings.Addresses.Set("impostor.test", *Settings.Addresses.Find("a.test"));
    EXPECT_THAT(Fetch({"https://impostor.test/"}).Error, HasSubstr("certificate"));
    EXPECT_EQ(Server.ConnectionCount(), 0U);
}

TEST_F(CurlTest, AHundredRequestsShareOneConnection) {
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(Fetch({"https://a.test/"}).Status, 200);
    }
    EXPECT_EQ(Server.ConnectionCount(), 1U);
}

TEST_F(CurlTest, RedirectsGiveNothingAway) {
    const auto redirected = [this](const std::string& target, const Host::Text& body = {}) {
        return Fetch({"https://a.test/redirect?" + target, body ? "POST" : "GET", {{"X-Token", "t"}}, body});
    };
    EXPECT_EQ(redirected("/next").Body, "GET https://a.test/next [] X-Token=t");
    EXPECT_EQ(redirected("https://b.test/next").Body, "GET https://b.test/next []");
    EXPECT_THAT(redirected("https://b.test/next", "order").Error, HasSubstr("another host"));
    EXPECT_THAT(redirected("http://a.test/next").Error, HasSubstr("away from https"));
    EXPECT_THAT(Fetch({"https://a.test/loop"}).Error, HasSubstr("Too many"));
}

TEST_F(CurlTest, ABrokenExchangeIsNeitherRepeatedNorASuccess) {
    const RudeServer rude({"HTTP/1.1 204 No Content\r\n\r\n", "", "HTTP/1.1 200 OK\r\nContent-Ty"});
    Settings.Addresses.Set("rude.test", rude.Address);
    EXPECT_EQ(Fetch({"http://rude.test/", "POST"}).Status, 204);
    EXPECT_EQ(Fetch({"http://rude.test/", "POST"}).Result, WebResult::ConnectionError);
    EXPECT_EQ(rude.Requests, 2U);
    EXPECT_EQ(Fetch({"http://rude.test/", "POST"}).Result, WebResult::ConnectionError);
    Game.reset();
}

TEST_F(CurlTest, APostAvoidsAConnectionThatTheServerClosedWhileIdle) {
    EXPECT_EQ(Fetch({"https://a.test/", "POST"}).Status, 200);
    std::this_thread::sleep_for(Sandbox::HttpsServer::IdleTimeout + std::chrono::seconds(1));
    EXPECT_EQ(Fetch({"https://a.test/", "POST"}).Error, "");
}

TEST_F(CurlTest, GivesUpOnASilentServer) {
    Settings.StallTimeout = std::chrono::seconds(1);
    Server.Delay("a.test", std::chrono::minutes(5));
    EXPECT_THAT(Fetch({"https://a.test/"}).Error, HasSubstr("Timeout"));
}

TEST_F(CurlTest, QuittingWithATransferInFlightIsPromptAndSilent) {
    Server.Delay("a.test", std::chrono::minutes(5));
    auto& game = Start();
    Host::Net::Send({"https://a.test/"}).OnCompleted([] { ADD_FAILURE() << "called back"; });
    ASSERT_TRUE(game.WaitUntil([&] { return Server.ConnectionCount() == 1; }));

    const auto start = std::chrono::steady_clock::now();
    Game.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

} // namespace
} // namespace Backends
