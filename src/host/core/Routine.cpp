/*
 * Keeps work as a function called once per step, and drops that function when it ends or raises.
 */
#include <host/core/Errors.h>
#include <host/core/Routine.h>

namespace Host {

Routine Routine::AfterOneFrame(Action<> action) {
    return Routine([action = std::move(action), hasWaited = false]() mutable {
        if (!std::exchange(hasWaited, true)) {
            return true;
        }
        CallIfSet(std::move(action));
        return false;
    });
}

bool Routine::Step() {
    // Taken out first, so a step that raises leaves the routine ended.
    auto step = std::exchange(_step, nullptr);
    if (!step) {
        throw NotSupportedError("A finished routine cannot be restarted.");
    }
    if (!step()) {
        return false;
    }
    _step = std::move(step);
    return true;
}

} // namespace Host
