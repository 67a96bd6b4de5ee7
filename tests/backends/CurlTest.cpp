#include "sandbox/https/HttpsServer.h"
#include "tests/backends/ScriptedServer.h"
#include "tests/support/MemoryGame.h"

#include <host/core/Crypto.h>
#include <host/core/Format.h>
#include <host/core/Text.h>
#include <host/core/Uri.h>
#include <host/net/WebOperation.h>

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <openssl/conf.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace Backends {
namespace {

using Host::Net::WebRequest;
using Host::Net::WebResponse;
using Host::Net::WebResult;
using testing::HasSubstr;
using namespace std::chrono_literals;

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

    /// A new port for these settings, which the next `Fetch` uses.
    void Restart(CurlSettings settings) {
        Game.reset();
        Settings = std::move(settings);
        Start();
    }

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

TEST_F(CurlTest, OnlyTheFinalAnswerCounts) {
    const RudeServer rude(
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Ty",
         "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n"
         "HTTP/1.1 200 OK\r\nX-Final: 2\r\n  folded \r\nTransfer-Encoding: chunked\r\nConnection: close\r\n\r\n"
         "2\r\nok\r\n0\r\nX-Late: 3\r\nX-Final: 4\r\n\r\n"});
    Settings.Addresses.Set("rude.test", rude.Address);
    for (const auto* method : {"DELETE", "POST", "GET"}) {
        SCOPED_TRACE(method);
        const auto cut = Fetch({"http://rude.test/", method});
        EXPECT_EQ(std::tie(cut.Result, cut.Status), std::tuple(WebResult::ConnectionError, 0));
        const auto whole = Fetch({"http://rude.test/", method});
        EXPECT_EQ(std::tie(whole.Status, whole.Body), std::tuple(200, "ok"));
        EXPECT_EQ(whole.Headers.Find("X-Interim"), nullptr);
        EXPECT_EQ(whole.Headers.Find("X-Late"), nullptr); // A trailer, after the body.
        EXPECT_THAT(whole.Headers, testing::Contains(testing::Pair("X-Final", "2 folded")));
    }
}

TEST_F(CurlTest, AConnectionWithSomethingWaitingOnItIsNotUsedAgain) {
    // How the server's first connection gives its first answer, and what it does once the client has gone quiet.
    // False if it serves no more.
    using Misbehaviour = std::function<bool(ScriptedServer::Connection&, const std::string&)>;
    const Misbehaviour unasked = [](auto& connection, const std::string& body) {
        connection.Write(Answer(body));
        connection.Pause(300ms);
        connection.Write(Answer(R"({"pointBalance":999999})"));
        return true;
    };
    // The end of the body and the unasked answer are read as one, so over TLS the unasked one waits inside the client's
    // TLS library rather than on the socket.
    const Misbehaviour unaskedAtOnce = [](auto& connection, const std::string& body) {
        connection.Write(Host::Format("HTTP/1.1 200 OK\r\nContent-Length: {0}\r\n\r\n", body.size()));
        connection.Pause(100ms);
        connection.Write(body + Answer(R"({"pointBalance":999999})"));
        return true;
    };
    const Misbehaviour timedOut = [](auto& connection, const std::string& body) {
        connection.Write(Answer(body));
        connection.Pause(300ms);
        connection.Write("HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n");
        connection.Pause(3s);
        return false;
    };
    const Misbehaviour goodbye = [](auto& connection, const std::string& body) {
        connection.Write(Answer(body));
        connection.Pause(200ms);
        connection.SayGoodbye();
        connection.Pause(3s);
        return false;
    };
    const std::vector<std::tuple<std::string, bool, Misbehaviour>> cases = {
        {"an unasked answer over TLS", true, unasked},
        {"an unasked answer over plain HTTP", false, unasked},
        {"an unasked answer right after the body over TLS", true, unaskedAtOnce},
        {"an unasked answer right after the body over plain HTTP", false, unaskedAtOnce},
        {"a 408 that comes before the close", true, timedOut},
        {"a TLS goodbye that comes before the close", true, goodbye},
    };
    for (const auto& [name, isTls, misbehave] : cases) {
        SCOPED_TRACE(name);
        const ScriptedServer server({.IsTls = isTls}, [&misbehave](ScriptedServer::Connection& connection) {
            for (int answered = 0;;) {
                const auto request = connection.ReadRequest();
                if (request.empty()) {
                    return;
                }
                if (connection.Number != 0 || ++answered != 1) {
                    connection.Write(Answer(PathOf(request)));
                } else if (!misbehave(connection, PathOf(request))) {
                    return;
                }
            }
        });
        Restart(server.ClientSettings());
        const std::string origin = isTls ? "https://raw.test" : "http://raw.test";
        const auto first = Fetch({origin + "/first"});
        std::this_thread::sleep_for(1s);
        const auto second = Fetch({origin + "/second", "POST"});
        const auto third = Fetch({origin + "/third"});
        EXPECT_EQ(std::tie(first.Body, second.Error, second.Body, third.Body),
                  std::tuple("/first", "", "/second", "/third"));
        Game.reset();
    }
}

TEST_F(CurlTest, NoServerHoldsATransferForLong) {
    // Six bytes in three seconds, which the check on progress lets pass.
    const ScriptedServer server({}, [](ScriptedServer::Connection& connection) {
        while (!connection.ReadRequest().empty()) {
            connection.Write("HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\n");
            for (int sent = 0; sent < 6 && connection.Pause(500ms); ++sent) {
                connection.Write("x");
            }
        }
    });
    const std::vector<std::tuple<std::chrono::seconds, std::optional<Host::Seconds>, std::string>> cases = {
        {1s, std::nullopt, "Timeout"},
        {60s, 1s, "Timeout"},
        {1s, 5s, ""},
    };
    for (const auto& [byDefault, own, error] : cases) {
        SCOPED_TRACE(testing::Message() << byDefault.count() << " s by default, " << own.value_or(0s).count()
                                        << " s its own");
        auto settings = server.ClientSettings();
        settings.TransferTimeout = byDefault;
        Restart(settings);
        WebRequest request{"https://raw.test/"};
        request.Timeout = own;
        const auto start = std::chrono::steady_clock::now();
        const auto response = Fetch(request);
        EXPECT_LT(std::chrono::steady_clock::now() - start, own.value_or(byDefault) + 1s);
        if (error.empty()) {
            EXPECT_EQ(std::tie(response.Error, response.Body), std::tuple("", "xxxxxx"));
        } else {
            EXPECT_THAT(response.Error, HasSubstr(error));
        }
        Game.reset();
    }
}

TEST_F(CurlTest, TheTimeLimitHoldsAcrossRedirects) {
    Settings.TransferTimeout = 1s;
    Server.Delay("a.test", 400ms);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_THAT(Fetch({"https://a.test/loop"}).Error, HasSubstr("Timeout"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
}

TEST_F(CurlTest, AnAnswerOfEndlessHeadersIsRefusedAtOnce) {
    const auto withHeaders = [](int lines) {
        std::string answer = "HTTP/1.1 200 OK\r\n";
        for (int line = 0; line < lines; ++line) {
            answer += Host::Format("X: {0}\r\n", line);
        }
        return answer + "Content-Length: 0\r\n\r\n";
    };
    const auto longLine = "HTTP/1.1 200 OK\r\nX: " + std::string(70'000, 'x') + "\r\nContent-Length: 0\r\n\r\n";
    const RudeServer rude({withHeaders(25'000), longLine, withHeaders(100)});
    Settings.Addresses.Set("rude.test", rude.Address);

    for (const auto* name : {"many lines", "a long line"}) {
        SCOPED_TRACE(name);
        const auto start = std::chrono::steady_clock::now();
        const auto refused = Fetch({"http://rude.test/"});
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
        EXPECT_EQ(refused.Result, WebResult::ProtocolError);
        EXPECT_THAT(refused.Error, HasSubstr("headers"));
    }

    std::vector<std::string> numbers(100);
    std::ranges::generate(numbers, [n = 0]() mutable { return std::to_string(n++); });
    EXPECT_THAT(Fetch({"http://rude.test/"}).Headers, testing::Contains(testing::Pair("X", Host::Join(numbers, ", "))));
    Game.reset();
}

TEST_F(CurlTest, RefusesTlsBeforeVersionOnePointTwo) {
    // OpenSSL's default security level already turns old versions away. A device may lower it, so the port must not
    // rest on it: the client's level is lowered in a process of its own, so that no other test runs at it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const auto file = std::filesystem::temp_directory_path() / ("lowered-" + Host::NewGuid() + ".cnf");
            std::ofstream(file) << "openssl_conf = init\n[init]\nssl_conf = ssl\n[ssl]\nsystem_default = lowered\n"
                                   "[lowered]\nMinProtocol = TLSv1\nCipherString = DEFAULT@SECLEVEL=0\n";
            OSSL_LIB_CTX_load_config(nullptr, file.c_str());
            std::filesystem::remove(file);
            const ScriptedServer server({.MaxTlsVersion = TLS1_1_VERSION}, [](ScriptedServer::Connection& connection) {
                if (!connection.ReadRequest().empty()) {
                    connection.Write(Answer("old"));
                }
            });
            Restart(server.ClientSettings());
            const auto response = Fetch({"https://raw.test/"});
            std::fprintf(stderr, "result %d, body [%s], error [%s]\n", static_cast<int>(response.Result),
                         response.Body.c_str(), response.Error.c_str());
            std::fflush(stderr);
            std::_Exit(response.Result == WebResult::ConnectionError ? 0 : 1);
        },
        testing::ExitedWithCode(0), "result 1");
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
