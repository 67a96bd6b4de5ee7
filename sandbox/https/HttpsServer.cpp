#include "sandbox/https/HttpsServer.h"

#include "sandbox/https/Identity.h"

#include <host/core/Format.h>

#include <httplib.h>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace Sandbox {
namespace {

constexpr auto Loopback = "127.0.0.1";

Host::Net::WebRequest Read(const httplib::Request& request) {
    Host::Net::WebRequest read{.Url = "https://" + request.get_header_value("Host") + request.target,
                               .Method = request.method};
    for (const auto& [name, value] : request.headers) {
        read.Headers.Set(name, value);
    }
    if (!request.body.empty()) {
        read.Body = request.body;
    }
    return read;
}

void Write(Host::Net::WebResponse answer, httplib::Response& response) {
    if (answer.Status == 0) {
        response.set_content_provider(1, "text/plain", [](auto, auto, auto&) { return false; });
        return;
    }
    response.status = static_cast<int>(answer.Status);
    response.headers.insert(answer.Headers.begin(), answer.Headers.end());
    response.body = std::move(answer.Body);
}

} // namespace

struct HttpsServer::State {
    explicit State(const std::vector<std::string>& hostNames) : HostNames(hostNames), Identity(hostNames) {}

    void Admit(const httplib::Request& request) {
        std::unique_lock lock(Mutex);
        ClientPorts.insert(request.remote_port);
        if (const auto delay = Delays.find(request.get_header_value("Host")); delay != Delays.end()) {
            Stopping.wait_for(lock, delay->second, [this] { return IsStopping; });
        }
    }

    const std::vector<std::string> HostNames;
    const Sandbox::Identity Identity;
    httplib::SSLServer Server{Identity.Certificate.get(), Identity.Key.get()};
    int Port = 0;
    std::thread Listener;

    std::mutex Mutex;
    std::condition_variable Stopping;
    bool IsStopping = false;
    std::map<std::string, Host::Seconds> Delays;
    std::set<int> ClientPorts;
};

HttpsServer::HttpsServer(const std::vector<std::string>& hostNames, Handler handler)
    : _state(std::make_unique<State>(hostNames)) {
    const auto serve = [this, handler = std::move(handler)](const httplib::Request& request,
                                                            httplib::Response& response) {
        _state->Admit(request);
        Write(handler(Read(request)), response);
    };
    auto& server = _state->Server;
    server.Get(".*", serve).Post(".*", serve).Put(".*", serve).Delete(".*", serve);
    server.set_tcp_nodelay(true).set_keep_alive_max_count(1'000'000);
    // Each open connection occupies a thread, and stopping waits for the idle ones to time out.
    server.set_keep_alive_timeout(IdleTimeout.count());
    server.new_task_queue = [] { return new httplib::ThreadPool(32); };

    _state->Port = server.bind_to_any_port(Loopback);
    if (_state->Port < 0) {
        throw std::runtime_error("The sandbox could not open a port.");
    }
    _state->Listener = std::thread([&server] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::yield(); // A stop that came before this would be missed.
    }
}

HttpsServer::~HttpsServer() {
    {
        const std::scoped_lock lock(_state->Mutex);
        _state->IsStopping = true;
    }
    _state->Stopping.notify_all();
    _state->Server.stop();
    _state->Listener.join();
}

Backends::CurlSettings HttpsServer::ClientSettings() const {
    Backends::CurlSettings settings{.ExtraCaFile = _state->Identity.File};
    for (const auto& name : _state->HostNames) {
        settings.Addresses.Set(name, Host::Format("{0}:{1}", Loopback, _state->Port));
    }
    return settings;
}

void HttpsServer::Delay(const std::string& hostName, Host::Seconds delay) {
    const std::scoped_lock lock(_state->Mutex);
    _state->Delays[hostName] = delay;
}

std::size_t HttpsServer::ConnectionCount() const {
    const std::scoped_lock lock(_state->Mutex);
    return _state->ClientPorts.size();
}

} // namespace Sandbox
