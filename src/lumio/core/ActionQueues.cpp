#include <lumio/core/ActionQueues.h>

#include <algorithm>
#include <iterator>

namespace Lumio::Sdk::Engine {

void ActionQueue::Add(Host::Action<> action) {
    if (action) {
        const std::scoped_lock lock(m_mutex);
        (std::this_thread::get_id() == m_drainer ? m_nextDrain : m_actions).push_back(std::move(action));
    }
}

void ActionQueue::Drain() {
    {
        const std::scoped_lock lock(m_mutex);
        m_drainer = std::this_thread::get_id();
    }
    try {
        while (const auto action = Take()) {
            action();
        }
    } catch (...) {
        EndDrain();
        throw;
    }
    EndDrain();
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

void ActionQueue::EndDrain() {
    const std::scoped_lock lock(m_mutex);
    m_drainer = {};
    std::ranges::move(m_nextDrain, std::back_inserter(m_actions));
    m_nextDrain.clear();
}

void ResumeQueue::Add(Host::Action<> action) {
    if (action) {
        m_queue.push_back(std::move(action));
    }
}

void ResumeQueue::OnPause(bool paused) {
    while (!paused && !m_queue.empty()) {
        const auto action = std::move(m_queue.front());
        m_queue.pop_front();
        action();
    }
}

} // namespace Lumio::Sdk::Engine
