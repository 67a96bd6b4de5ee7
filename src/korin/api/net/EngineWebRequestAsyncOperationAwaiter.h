#pragma once

#include <host/net/WebOperation.h>

#include <coroutine>
#include <utility>

namespace Korin::Games::Sdk::Net::Engine {

/// Waits for a web operation, by callback or by `co_await`: a request's or a texture download's. The result stays
/// with the operation.
template <class Result>
class BasicEngineWebRequestAsyncOperationAwaiter {
public:
    explicit BasicEngineWebRequestAsyncOperationAwaiter(Host::Task<Result> operation)
        : _asyncOperation(std::move(operation)) {}

    BasicEngineWebRequestAsyncOperationAwaiter GetAwaiter() const { return *this; }
    bool IsCompleted() const { return _asyncOperation.IsCompleted(); }
    void GetResult() const {}
    /// Runs `continuation` when the operation completes, or now if it has.
    void OnCompleted(Host::Action<> continuation) const { _asyncOperation.OnCompleted(std::move(continuation)); }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> coroutine) const { OnCompleted(Host::Resumer(coroutine)); }
    void await_resume() const { GetResult(); }

private:
    Host::Task<Result> _asyncOperation;
};

using EngineWebRequestAsyncOperationAwaiter = BasicEngineWebRequestAsyncOperationAwaiter<Host::Net::WebResponse>;

struct EngineWebRequestAsyncOperationExtension {
    template <class Result>
    static BasicEngineWebRequestAsyncOperationAwaiter<Result> GetAwaiter(Host::Task<Result> operation) {
        return BasicEngineWebRequestAsyncOperationAwaiter<Result>(std::move(operation));
    }

    template <class Result>
    static BasicEngineWebRequestAsyncOperationAwaiter<Result> ConfigureAwait(Host::Task<Result> operation) {
        return GetAwaiter(std::move(operation));
    }
};

} // namespace Korin::Games::Sdk::Net::Engine
