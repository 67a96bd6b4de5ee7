#pragma once

#include <host/core/Action.h>

#include <functional>

namespace Host {

/// Work that goes on across frames, a step a frame. `Component::StartRoutine` runs it.
class Routine {
public:
    /// `step` tells whether it wants another frame.
    explicit Routine(std::function<bool()> step) : _step(std::move(step)) {}

    /// Waits one frame, runs `action`, and ends.
    static Routine AfterOneFrame(Action<> action);

    /// Takes one step, and tells whether more follow. A routine that has ended or raised cannot be started again:
    /// that raises `NotSupportedError`.
    bool Step();

private:
    std::function<bool()> _step;
};

} // namespace Host
