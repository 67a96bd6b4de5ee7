#pragma once

#include <host/net/WebOperation.h>

#include <coroutine>
#include <utility>

namespace Korin::Games::Sdk::Net::Engine {

/// Waits for a web operation, by callback or by `co_await`. The response stays with the operation.
class EngineWebRequestAsyncOperationAwaiter {
public:
    explicit EngineWebRequestAsyncOperationAwaiter(Host::Net::WebOperation operation)
        : _asyncOperation(std::move(operation)) {}

    EngineWebRequestAsyncOperationAwaiter GetAwaiter() const { return *this; }
    bool IsCompleted() const { return _asyncOperation.IsCompleted(); }
    void GetResult() const {}
    /// Runs `continuation` when the operation completes, or now if it has.
    void OnCompleted(Host::Action<> continuation) const { _asyncOperation.OnCompleted(std::move(continuation)); }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> coroutine) const { OnCompleted(Host::Resumer(coroutine)); }
    void await_resume() const { GetResult(); }

private:
    Host::Net::WebOperation _asyncOperation;
};

struct EngineWebRequestAsyncOperationExtension {
    static EngineWebRequestAsyncOperationAwaiter GetAwaiter(Host::Net::WebOperation operation) {
        return EngineWebRequestAsyncOperationAwaiter(std::move(operation));
    }

    static EngineWebRequestAsyncOperationAwaiter ConfigureAwait(Host::Net::WebOperation operation) {
        return GetAwaiter(std::move(operation));
    }
};

} // namespace Korin::Games::Sdk::Net::Engine
