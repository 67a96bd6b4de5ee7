/*
 * Takes a task from pending to completed or abandoned, running or dropping those who wait, and
 * lets a stored action own a suspended coroutine.
 */
#include <host/core/Task.h>

namespace Host {

Action<> Resumer(std::coroutine_handle<> coroutine) {
    struct Suspended {
        ~Suspended() {
            if (Coroutine) {
                Coroutine.destroy();
            }
        }
        std::coroutine_handle<> Coroutine;
    };
    auto suspended = std::make_shared<Suspended>();
    suspended->Coroutine = coroutine;
    return [suspended] {
        // Cleared before resuming, because the coroutine may finish and free its own frame, which
        // `~Suspended` must not destroy again.
        if (const auto next = std::exchange(suspended->Coroutine, nullptr)) {
            next.resume();
        }
    };
}

namespace Detail {

void TaskStatus::OnCompleted(Action<> continuation) {
    if (_isCompleted) {
        RunLoggingErrors("Task.OnCompleted", continuation);
    } else if (!_isAbandoned) {
        _continuations.push_back(std::move(continuation));
    }
}

void TaskStatus::Complete(std::exception_ptr error) {
    _error = std::move(error);
    _isCompleted = true;
    // The list is emptied first, and as `_isCompleted` is already set, `OnCompleted` runs each
    // continuation at once instead of queueing it.
    for (auto& continuation : std::exchange(_continuations, {})) {
        OnCompleted(std::move(continuation));
    }
}

void TaskStatus::Abandon() {
    _isAbandoned = true;
    const auto dropped = std::exchange(_continuations, {});
}

void TaskStatus::RaiseUnlessSucceeded() const {
    if (!_isCompleted) {
        throw InvalidOperationError("The task has not completed.");
    }
    if (_error) {
        std::rethrow_exception(_error);
    }
}

} // namespace Detail
} // namespace Host
