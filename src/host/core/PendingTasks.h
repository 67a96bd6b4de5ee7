#pragma once

#include <host/core/MainThread.h>
#include <host/core/Static.h>
#include <host/core/Task.h>

#include <cstdint>
#include <map>
#include <utility>

namespace Host {

/// Tasks of one kind that other threads complete. Those who wait stay here, on the main thread; all that another
/// thread ever holds is a number.
template <class T>
class PendingTasks {
public:
    /// A new task, and the action that completes it. The action may be called from any thread; the task then
    /// completes at the start of a later frame, or never if the engine is gone by then.
    static std::pair<Task<T>, Action<T>> Add() {
        auto& pending = Static<PendingTasks>();
        const auto id = ++pending._lastId;
        auto task = pending._waiting[id].GetTask();
        return {std::move(task), [id, mainThread = MainThread::Current()](T value) {
                    mainThread.Post([id, value = std::move(value)]() mutable { Complete(id, std::move(value)); });
                }};
    }

private:
    static void Complete(std::uint64_t id, T value) {
        if (const auto entry = Static<PendingTasks>()._waiting.extract(id)) {
            entry.mapped().SetResult(std::move(value));
        }
    }

    std::map<std::uint64_t, TaskCompletion<T>> _waiting;
    std::uint64_t _lastId = 0;
};

} // namespace Host
