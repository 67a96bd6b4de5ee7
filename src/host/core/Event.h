#pragma once

#include <host/core/Action.h>
#include <host/core/Errors.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Host {

/// Names one listener of one `Event`.
enum class ListenerId : std::uint64_t { None };

/// A list of listeners, for the main thread.
///
/// While it runs, a listener may add and remove listeners or destroy the event's owner: one that was added waits for
/// the next `Raise`, and one that was removed is not called. An exception from a listener is logged, and reaches
/// neither the other listeners nor whoever raised the event.
template <class... Arguments>
class Event {
public:
    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() { Clear(); }

    /// An empty action is accepted and never called.
    ListenerId Add(Action<Arguments...> action) {
        const ListenerId id{++_lastId};
        auto listeners = Copy();
        listeners->push_back(std::make_shared<Listener>(Listener{id, std::move(action)}));
        _listeners = std::move(listeners);
        return id;
    }

    void Remove(ListenerId id) {
        RemoveWhere([id](const Listener& listener) { return listener.Id == id; });
    }

    void Clear() {
        RemoveWhere([](const Listener&) { return true; });
    }

    void Raise(const Arguments&... arguments) const {
        const auto listeners = _listeners;
        if (!listeners) {
            return;
        }
        for (const auto& listener : *listeners) {
            if (!listener->IsRemoved && listener->Call) {
                RunLoggingErrors("Event.Raise", [&] { listener->Call(arguments...); });
            }
        }
    }

private:
    struct Listener {
        ListenerId Id;
        Action<Arguments...> Call;
        bool IsRemoved = false;
    };
    using Listeners = std::vector<std::shared_ptr<Listener>>;

    std::shared_ptr<Listeners> Copy() const {
        return _listeners ? std::make_shared<Listeners>(*_listeners) : std::make_shared<Listeners>();
    }

    template <class Test>
    void RemoveWhere(Test test) {
        if (_listeners) {
            auto listeners = Copy();
            std::erase_if(*listeners, [&](const auto& listener) { return listener->IsRemoved = test(*listener); });
            _listeners = std::move(listeners);
        }
    }

    // Replaced, never changed: `Raise` walks the list it started with and allocates nothing.
    std::shared_ptr<const Listeners> _listeners;
    std::uint64_t _lastId = 0;
};

} // namespace Host
