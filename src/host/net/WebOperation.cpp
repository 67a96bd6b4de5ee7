#include <host/core/Engine.h>
#include <host/core/MainThread.h>
#include <host/core/Static.h>
#include <host/net/WebOperation.h>

#include <map>

namespace Host::Net {
namespace {

// Those who wait stay here, on the main thread. All that the port's threads ever hold is a number.
struct State {
    std::map<std::uint64_t, TaskCompletion<WebResponse>> Waiting;
    std::uint64_t LastId = 0;
};

void Complete(std::uint64_t id, WebResponse response) {
    if (const auto entry = Static<State>().Waiting.extract(id)) {
        entry.mapped().SetResult(std::move(response));
    }
}

} // namespace

WebOperation Send(WebRequest request) {
    const auto& port = Engine::Ports().Http;
    if (!port) {
        throw InvalidOperationError("The engine has no HTTP port.");
    }
    auto& state = Static<State>();
    const auto id = ++state.LastId;
    const auto done = [id, mainThread = MainThread::Current()](WebResponse response) {
        mainThread.Post([id, response = std::move(response)]() mutable { Complete(id, std::move(response)); });
    };
    if (auto fault = FindFault(request)) {
        done(WebResponse::Failed(std::move(*fault)));
    } else {
        port->Send(std::move(request), done);
    }
    return state.Waiting[id].GetTask();
}

} // namespace Host::Net
