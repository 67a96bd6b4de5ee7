#include <backends/curl/CurlHttp.h>
#include <backends/curl/CurlSockets.h>
#include <backends/curl/CurlTransfer.h>
#include <host/core/Errors.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Backends {

using Host::Net::WebRequest;
using Host::Net::WebResponse;

class CurlHttp::Worker {
public:
    struct Job {
        WebRequest Request;
        Host::Action<WebResponse> Done;
        int Redirects = 0;
    };

    explicit Worker(CurlSettings settings) : _settings(std::move(settings)), _multi(curl_multi_init()) {
        if (!_multi) {
            throw std::runtime_error("libcurl could not be started.");
        }
        curl_multi_setopt(_multi.get(), CURLMOPT_MAXCONNECTS, IdleConnections);
        _thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    }

    void Add(Job job) {
        const std::scoped_lock lock(_mutex);
        _incoming.push_back(std::move(job));
        curl_multi_wakeup(_multi.get());
    }

private:
    static constexpr long IdleConnections = 32;
    /// A new handle for each request adds a tenth to the work of a request on a kept-alive connection. An idle handle
    /// holds its buffers, so only a few are kept.
    static constexpr std::size_t IdleHandles = 8;
    static constexpr int MaxRedirects = 10;

    struct Running {
        Worker::Job Job;
        std::unique_ptr<CurlTransfer> Transfer;
    };

    void Run(const std::stop_token& stop) {
        const std::stop_callback wake(stop, [this] { curl_multi_wakeup(_multi.get()); });
        while (!stop.stop_requested()) {
            Host::RunLoggingErrors("CurlHttp", [this] { Advance(); });
            curl_multi_poll(_multi.get(), nullptr, 0, 60'000, nullptr);
        }
        _running.clear();
    }

    void Advance() {
        auto jobs = TakeIncoming();
        if (!jobs.empty()) {
            _sockets.CloseStale([this](long port) { return IsInUse(port); });
        }
        for (auto& job : jobs) {
            Start(std::move(job));
        }
        int count = 0;
        curl_multi_perform(_multi.get(), &count);
        while (const CURLMsg* message = curl_multi_info_read(_multi.get(), &count)) {
            Finish(std::move(_running.extract(message->easy_handle).mapped()), message->data.result);
        }
    }

    std::vector<Job> TakeIncoming() {
        const std::scoped_lock lock(_mutex);
        return std::exchange(_incoming, {});
    }

    bool IsInUse(long localPort) const {
        return std::ranges::any_of(_running,
                                   [=](const auto& entry) { return entry.second.Transfer->LocalPort() == localPort; });
    }

    void Start(Job job) {
        std::unique_ptr<CurlTransfer> transfer;
        try {
            transfer = std::make_unique<CurlTransfer>(_multi.get(), job.Request, _settings, TakeIdleHandle());
        } catch (const std::exception& error) {
            job.Done(WebResponse::Failed(error.what()));
            return;
        }
        CURL* handle = transfer->Handle();
        _sockets.Watch(handle);
        _running.emplace(handle, Running{std::move(job), std::move(transfer)});
    }

    CurlTransfer::EasyHandle TakeIdleHandle() {
        if (_idleHandles.empty()) {
            return CurlTransfer::EasyHandle(curl_easy_init());
        }
        auto handle = std::move(_idleHandles.back());
        _idleHandles.pop_back();
        return handle;
    }

    void Finish(Running running, CURLcode code) {
        auto& [job, transfer] = running;
        auto response = transfer->TakeResponse(code);
        _sockets.Served(transfer->LocalPort());
        const auto target = transfer->RedirectTarget();
        const auto spent = transfer->TimeSpent();
        if (auto handle = transfer->Release(); _idleHandles.size() < IdleHandles) {
            _idleHandles.push_back(std::move(handle));
        }
        if (response.Result != Host::Net::WebResult::Success || !target) {
            job.Done(std::move(response));
        } else if (++job.Redirects > MaxRedirects) {
            job.Done(WebResponse::Failed("Too many redirects."));
        } else if (auto refusal = Redirect(job.Request, response.Status, *target)) {
            job.Done(WebResponse::Failed(std::move(*refusal)));
        } else {
            // The time limit is on the whole exchange, redirects included.
            job.Request.Timeout = job.Request.Timeout.value_or(_settings.TransferTimeout) - spent;
            Add(std::move(job));
        }
    }

    const CurlSettings _settings;
    CurlSockets _sockets;
    const CurlOwned<CURLM, curl_multi_cleanup> _multi;
    std::map<CURL*, Running> _running; // The worker thread's alone, as are the idle handles.
    std::vector<CurlTransfer::EasyHandle> _idleHandles;
    std::mutex _mutex;
    std::vector<Job> _incoming;
    std::jthread _thread; // Last, so that it is stopped before anything it uses is destroyed.
};

CurlHttp::CurlHttp(CurlSettings settings) : _worker(std::make_unique<Worker>(std::move(settings))) {}

CurlHttp::~CurlHttp() = default;

void CurlHttp::Send(WebRequest request, Host::Action<WebResponse> done) {
    _worker->Add({std::move(request), std::move(done)});
}

} // namespace Backends
