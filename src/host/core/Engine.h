#pragma once

#include <host/core/Application.h>

#include <memory>
#include <string>

namespace Host {

namespace Net {
class HttpPort;
}

namespace Java {
class JavaPort;
}

namespace Ui {
class GraphicsPort;
struct DrawList;
struct PointerEvent;
} // namespace Ui

/// How the engine meets the device. Only `System` is required; using a port that was left out raises.
struct Ports {
    std::shared_ptr<SystemPort> System{};
    std::shared_ptr<Net::HttpPort> Http{};
    std::shared_ptr<Java::JavaPort> Java{};
    std::shared_ptr<Ui::GraphicsPort> Graphics{};
};

/// Owns the scene and all process-wide state of the libraries. One engine runs at a time, and the thread that makes
/// it is the main thread. A new engine starts from nothing, like a new process.
///
/// The game keeps its own loop: it tells the engine what happened and calls `Frame`.
class Engine {
public:
    explicit Engine(Host::Ports ports);
    /// Destroys the scene and the static state. Whatever was still waited for is dropped, and nobody is called back.
    /// It must not be done from inside one of the engine's own callbacks, which would return into what is freed:
    /// that stops the process with a message that says so.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The running engine's ports; raises when no engine runs.
    static const Host::Ports& Ports();

    /// Runs one frame: posted actions and messages, pointer input, component updates, routines and delays, the
    /// destruction that was asked for, and last the layout. An exception that escapes from any of them is logged, and
    /// the frame goes on. The game draws the list over its own picture.
    const Ui::DrawList& Frame();

    /// Keeps the event for the next frame.
    void QueuePointer(const Ui::PointerEvent& event);
    void SetScreenSize(ScreenSize size);
    /// The game went to the background (true) or came back (false). Components hear of it at once.
    void SetPaused(bool paused);
    void ActivateDeepLink(const std::string& url);
    /// Destroys every scene object that is not marked to survive. Within a frame, that happens at its end.
    void LoadScene();
};

} // namespace Host
