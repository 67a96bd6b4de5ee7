#pragma once

#include <host/core/Action.h>
#include <host/core/Scene.h>

namespace Korin::Games::Sdk::Store::Ios {

/// Carries the native library's answers to the main thread. `Initialize` is for the main thread, the rest for any.
class MainThreadDispatcher : public Host::Component {
public:
    static void Initialize();
    /// Raises before `Initialize`.
    static MainThreadDispatcher& Instance();
    static bool IsMainThread();
    /// Runs `action` at once on the main thread, and queues it from any other.
    static void RunOnMainThread(Host::Action<> action);

    /// An action that is queued by a running one runs in the same frame. Other threads wait until the queue is empty.
    void Enqueue(Host::Action<> action);

private:
    struct State;

    void OnCreate() override;
    void OnUpdate() override;
};

} // namespace Korin::Games::Sdk::Store::Ios
