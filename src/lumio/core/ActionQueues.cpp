#include <lumio/core/ActionQueues.h>

namespace Lumio::Sdk::Engine {

void ActionQueue::Add(Host::Action<> action) {
    if (action) {
        const std::scoped_lock lock(m_mutex);
        m_actions.push_back(std::move(action));
    }
}

void ActionQueue::Drain() {
    while (const auto action = Take()) {
        action();
    }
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

void ResumeQueue::OnPause(bool paused) {
    if (!paused) {
        m_queue.Drain();
    }
}

} // namespace Lumio::Sdk::Engine
