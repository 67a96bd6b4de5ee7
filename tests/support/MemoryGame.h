#pragma once

#include "tests/support/MemoryGraphics.h"
#include "tests/support/MemoryHttp.h"
#include "tests/support/MemorySystem.h"

#include <host/core/Engine.h>

#include <functional>
#include <memory>
#include <optional>

namespace Testing {

/// A running engine on in-memory ports and a manual clock. A test fixture derives from it.
class MemoryGame {
public:
    static constexpr Host::Seconds FrameTime{1.0 / 60};

    /// The ports that `ports` leaves out are `System`, `Http` and `Graphics`.
    explicit MemoryGame(Host::Ports ports = {});

    Host::Engine& Engine() { return _engine.value(); }

    void RunFrames(int count = 1);
    void RunFor(Host::Seconds duration);
    /// Runs frames until `done` holds, and tells whether it did within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 200);
    /// The same for work on other threads: it waits in real time, for up to half a minute. Each frame waits a
    /// millisecond, so the engine's clock runs at most 17 times as fast as the real one: a time-out of the engine's,
    /// such as a minute for a payment, still gives a slow JVM under a sanitizer seconds to answer.
    bool WaitUntil(const std::function<bool()>& done);

    /// Ends the process, and `Restart` then starts a new one on the same device.
    void Quit() { _engine.reset(); }
    void Restart();

    std::vector<std::string> Errors() const { return System->Logged(Host::LogLevel::Error); }
    std::vector<std::string> Warnings() const { return System->Logged(Host::LogLevel::Warning); }

    const std::shared_ptr<MemorySystem> System = std::make_shared<MemorySystem>();
    const std::shared_ptr<MemoryHttp> Http = std::make_shared<MemoryHttp>();
    const std::shared_ptr<MemoryGraphics> Graphics = std::make_shared<MemoryGraphics>();

private:
    Host::Ports _ports;
    std::optional<Host::Engine> _engine;
};

} // namespace Testing
