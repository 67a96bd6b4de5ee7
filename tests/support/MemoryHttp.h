#pragma once

#include <host/net/HttpPort.h>

#include <functional>
#include <optional>
#include <vector>

namespace Testing {

/// The web in memory. It notes each request, and lets the test answer at once or later, in any order.
class MemoryHttp : public Host::Net::HttpPort {
public:
    struct Exchange {
        Host::Net::WebRequest Request;
        Host::Action<Host::Net::WebResponse> Answer;
    };

    void Send(Host::Net::WebRequest request, Host::Action<Host::Net::WebResponse> done) override {
        Requests.push_back(request);
        if (auto response = Server ? Server(request) : std::nullopt) {
            done(std::move(*response));
        } else {
            Waiting.push_back({std::move(request), std::move(done)});
        }
    }

    /// Answers one of the waiting requests. The engine sees the answer in its next frame.
    void Answer(std::size_t index, Host::Net::WebResponse response) {
        const auto answer = Waiting.at(index).Answer;
        Waiting.erase(Waiting.begin() + static_cast<std::ptrdiff_t>(index));
        answer(std::move(response));
    }

    /// Answers requests as they come. Without it, or when it gives nothing, the request waits.
    std::function<std::optional<Host::Net::WebResponse>(const Host::Net::WebRequest&)> Server;
    std::vector<Host::Net::WebRequest> Requests;
    std::vector<Exchange> Waiting;
};

} // namespace Testing
