#pragma once

#include <host/core/Action.h>
#include <host/core/Clock.h>

#include <memory>

namespace Host {

/// A timer. Its action runs on the main thread, in the first frame after the time is up. Destroying or overwriting
/// the `Delay` cancels it.
class Delay {
public:
    Delay() = default;
    Delay(Seconds duration, Action<> action);
    Delay(Delay&&) = default;
    Delay& operator=(Delay&&) = default;

    void Cancel() { _timer.reset(); }

private:
    friend class Engine;
    struct Timer;
    struct State;

    static void RunDue();

    std::shared_ptr<Timer> _timer;
};

} // namespace Host
