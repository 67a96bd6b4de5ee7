#pragma once

#include <host/core/Action.h>

#include <memory>
#include <string>

namespace Host {

/// A way onto one engine's main thread. It may be copied to any thread, and may outlive the engine.
class MainThread {
public:
    /// Leads to the running engine; with no engine, it leads nowhere.
    static MainThread Current();

    /// Runs `action` at the start of a later frame, in the order of posting. Once the engine is gone it is dropped.
    void Post(Action<> action) const;

private:
    friend class Engine;
    struct Queue;

    static MainThread Open();
    void RunPosted() const;
    void Close() const;

    std::shared_ptr<Queue> _queue;
};

/// From any thread: in a later frame, hands `text` to the components of the scene object at `objectPath`, through
/// `Component::OnMessage`. A message that nobody takes is logged, without its text.
void PostMessage(std::string objectPath, std::string method, std::string text);

} // namespace Host
