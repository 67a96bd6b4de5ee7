// Balance calls over TLS, one after the other, each with its two usage records. On both sides only the call is waited
// for, the records travel beside it, and the clock stops at the last answer of all. The server hands out recorded
// answers, so that the sandbox's work does not pad both sides.

#include "bench/BareCurl.h"
#include "bench/Shop.h"
#include "bench/Subjects.h"
#include "bench/Tape.h"
#include "bench/Timing.h"
#include "sandbox/https/HttpsServer.h"
#include "tests/api/ServiceCalls.h"

#include <host/core/Log.h>
#include <korin/api/v1/User.h>

#include <atomic>
#include <cstdio>
#include <thread>

namespace Bench {
namespace {

using Host::Net::WebRequest;
using Host::Net::WebResponse;
using Korin::Games::Sdk::Tessera::Api::Version1::User::GetPointBalance;

constexpr int Calls = 1000;
constexpr int WarmUpCalls = 200;
constexpr int Rounds = 15;
/// For each request of the bare side, more than the library ever opens in all.
constexpr std::size_t BareConnections = 8;

/// The requests of one call, in the order in which they are sent.
enum Step : std::size_t { OpeningRecord, Balance, ClosingRecord, StepCount };

/// The real port, with a count of its answers. It logs those that failed.
class CountingHttp : public Host::Net::HttpPort {
public:
    explicit CountingHttp(Backends::CurlSettings settings) : _curl(std::move(settings)) {}

    void Send(WebRequest request, Host::Action<WebResponse> done) override {
        _curl.Send(std::move(request), [this, done = std::move(done)](WebResponse response) {
            if (response.Status != 200) {
                Host::Log::Error(response.Error);
            }
            done(std::move(response));
            ++Answered;
        });
    }

    std::atomic<std::size_t> Answered = 0;

private:
    Backends::CurlHttp _curl;
};

void RecordOneCall(const std::shared_ptr<Tape>& tape) {
    Testing::ShopGame game({.Http = tape});
    game.SignIn();
    Testing::AnswerTo(game, GetPointBalance());
    game.RunFrames();
    if (tape->Exchanges().size() != StepCount) {
        throw std::runtime_error("A call no longer comes with two records.");
    }
}

void CallThroughLibrary(Testing::MemoryGame& game, CountingHttp& http, std::size_t calls) {
    // Frames run back to back, or the frame rate would be all that is measured.
    const auto runUntil = [&](const auto& done) {
        for (game.RunFrames(); !done(); game.RunFrames()) {
            std::this_thread::yield();
        }
    };
    http.Answered = 0;
    for (std::size_t call = 0; call < calls; ++call) {
        bool hasEnded = false;
        const auto end = [&](auto&&...) { hasEnded = true; };
        GetPointBalance().Request(end, end, end);
        runUntil([&] { return hasEnded; });
    }
    runUntil([&] { return http.Answered >= calls * StepCount; });
    game.RunFrames();
}

void CallBare(BareCurl& curl, std::size_t calls) {
    for (std::size_t call = 0; call < calls; ++call) {
        curl.Start(OpeningRecord);
        curl.Start(Balance);
        curl.Await(Balance);
        curl.Start(ClosingRecord);
    }
    curl.Await(OpeningRecord);
    curl.Await(ClosingRecord);
}

} // namespace

Figures MeasureRequests() {
    const auto tape = std::make_shared<Tape>();
    RecordOneCall(tape);
    const auto& call = tape->Exchanges();
    const auto answer = [&call](const WebRequest& request) {
        return call[request.Url == call[Balance].Request.Url ? Balance : OpeningRecord].Response;
    };

    // A server each, since a kept-alive connection occupies one of its threads.
    const Sandbox::HttpsServer bareServer(Sandbox::HostNames(), answer);
    BareCurl curl(bareServer.ClientSettings(),
                  {call[OpeningRecord].Request, call[Balance].Request, call[ClosingRecord].Request});

    const Sandbox::HttpsServer libraryServer(Sandbox::HostNames(), answer);
    const auto http = std::make_shared<CountingHttp>(libraryServer.ClientSettings());
    Testing::ShopGame game({.Http = http});
    game.SignIn();

    // Connections that either side opens while it is timed, where a fresh TLS handshake outweighs many requests.
    std::size_t libraryOpened = 0;
    std::size_t bareOpened = 0;
    const auto timed = [](const Sandbox::HttpsServer& server, std::size_t& opened, const auto& work) {
        const auto before = server.ConnectionCount();
        const double time = TimeOf(work);
        opened += server.ConnectionCount() - before;
        return time;
    };
    const auto library = [&] {
        CallThroughLibrary(game, *http, WarmUpCalls);
        return timed(libraryServer, libraryOpened, [&] { CallThroughLibrary(game, *http, Calls); });
    };
    const auto bare = [&] {
        curl.Open(BareConnections);
        CallBare(curl, WarmUpCalls);
        return timed(bareServer, bareOpened, [&] { CallBare(curl, Calls); });
    };
    const auto times = Compare(Rounds, library, bare);
    RequireCleanLog(game);
    std::printf("%d balance calls with their records: %.0f ms, bare libcurl %.0f ms (%zu and %zu connections opened "
                "while timed, over %d rounds)\n",
                Calls, times.Subject, times.Baseline, libraryOpened, bareOpened, Rounds);
    return {{"request_ratio", times.Ratio()}};
}

} // namespace Bench
