#pragma once

#include <host/core/Action.h>
#include <host/core/Scene.h>

#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace Lumio::Sdk::Engine {

/// Actions in the order they came. Any thread may add one. It is made on the main thread, held by a shared pointer,
/// and drained on the main thread.
class ActionQueue : public std::enable_shared_from_this<ActionQueue> {
public:
    /// What another thread adds runs in the drain under way, or in the next. What the main thread adds runs in the
    /// next frame, wherever in a frame it was added: an answer given inside the call that asked for it then comes as
    /// late as any other, and a callback that asks again asks once a frame instead of keeping a drain going for ever.
    void Add(Host::Action<> action);

    /// Runs actions until none is left, also those that other threads add meanwhile. One that raises ends the drain,
    /// and the rest wait for the next.
    void Drain();

private:
    void Push(Host::Action<> action);
    Host::Action<> Take();

    std::mutex m_mutex;
    std::deque<Host::Action<>> m_actions;
    const std::thread::id m_mainThread = std::this_thread::get_id();
};

/// Carries the native SDK's answers to the main thread, where they run in the next frame.
class MainThreadDispatcher : public Host::Component {
public:
    /// From any thread, for as long as this component lives.
    void Add(Host::Action<> action) { m_queue->Add(std::move(action)); }

    /// Wraps `step` so that a call on any thread queues it with its arguments. The wrapper may outlive this
    /// component, and does nothing then.
    template <class Step>
    auto Deferred(Step step) const {
        return [weakQueue = std::weak_ptr(m_queue), step = std::move(step)](auto... arguments) {
            if (const auto queue = weakQueue.lock()) {
                queue->Add([step, ... arguments = std::move(arguments)] { step(arguments...); });
            }
        };
    }

private:
    void OnUpdate() override { m_queue->Drain(); }

    std::shared_ptr<ActionQueue> m_queue = std::make_shared<ActionQueue>();
};

/// Holds actions until the game next comes back to the foreground, however long that takes. Main thread only.
class ResumeQueue : public Host::Component {
public:
    void Add(Host::Action<> action);

private:
    /// Runs actions until none is left, those added meanwhile included. One that raises ends the drain, and the rest
    /// wait for the next return.
    void OnPause(bool paused) override;

    std::deque<Host::Action<>> m_queue;
};

} // namespace Lumio::Sdk::Engine
