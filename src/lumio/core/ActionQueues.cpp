/*
 * Holds work for the main thread in two queues: one takes actions from any thread behind a mutex
 * and is drained each frame, the other has no lock and empties when the game resumes.
 */
#include <host/core/MainThread.h>
#include <lumio/core/ActionQueues.h>

namespace Lumio::Sdk::Engine {

void ActionQueue::Add(Host::Action<> action) {
    // Take returns an empty action to say that nothing is left, so a stored one would end Drain
    // with work still behind it.
    if (!action) {
        return;
    }
    if (std::this_thread::get_id() != m_mainThread) {
        Push(std::move(action));
        return;
    }
    // Posted work runs at the start of the next frame, before any drain of that frame.
    Host::MainThread::Current().Post([weakQueue = weak_from_this(), action = std::move(action)] {
        if (const auto queue = weakQueue.lock()) {
            queue->Push(action);
        }
    });
}

void ActionQueue::Drain() {
    while (const auto action = Take()) {
        action();
    }
}

void ActionQueue::Push(Host::Action<> action) {
    const std::scoped_lock lock(m_mutex);
    m_actions.push_back(std::move(action));
}

Host::Action<> ActionQueue::Take() {
    const std::scoped_lock lock(m_mutex);
    if (m_actions.empty()) {
        return nullptr;
    }
    auto action = std::move(m_actions.front());
    m_actions.pop_front();
    return action;
}

void ResumeQueue::Add(Host::Action<> action) {
    if (action) {
        m_queue.push_back(std::move(action));
    }
}

void ResumeQueue::OnPause(bool paused) {
    while (!paused && !m_queue.empty()) {
        const auto action = std::move(m_queue.front());
        // Removed before it runs, so an action that raises is not run again on the next return.
        m_queue.pop_front();
        action();
    }
}

} // namespace Lumio::Sdk::Engine
