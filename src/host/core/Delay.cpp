#include <host/core/Delay.h>
#include <host/core/Errors.h>
#include <host/core/Static.h>

#include <vector>

namespace Host {

struct Delay::Timer {
    Seconds Due;
    Action<> Call;
};

struct Delay::State {
    std::vector<std::weak_ptr<Timer>> Timers;
};

Delay::Delay(Seconds duration, Action<> action)
    : _timer(std::make_shared<Timer>(Timer{Clock::Uptime() + duration, std::move(action)})) {
    Static<State>().Timers.push_back(_timer);
}

void Delay::RunDue() {
    auto& timers = Static<State>().Timers;
    // An action may start another delay, which then waits for the next frame at least.
    for (std::size_t i = 0, count = timers.size(); i < count; ++i) {
        if (const auto timer = timers[i].lock(); timer && timer->Due <= Clock::Uptime()) {
            timers[i].reset();
            RunLoggingErrors("Delay", [&] { CallIfSet(std::move(timer->Call)); });
        }
    }
    std::erase_if(timers, [](const auto& timer) { return timer.expired(); });
}

} // namespace Host
