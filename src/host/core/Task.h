#pragma once

#include <host/core/Action.h>
#include <host/core/Errors.h>

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>
#include <vector>

namespace Host {

/// An action that resumes a suspended coroutine, and owns it until then: dropped uncalled, it destroys the coroutine.
Action<> Resumer(std::coroutine_handle<> coroutine);

template <class T>
class TaskCompletion;

namespace Detail {

/// What the two ends of a task share, apart from its value.
class TaskStatus {
public:
    bool IsCompleted() const { return _isCompleted; }
    void OnCompleted(Action<> continuation);
    void Complete(std::exception_ptr error);
    /// Nobody is left to complete it: those who wait are dropped.
    void Abandon();
    void RaiseUnlessSucceeded() const;

private:
    std::vector<Action<>> _continuations;
    std::exception_ptr _error;
    bool _isCompleted = false;
    bool _isAbandoned = false;
};

template <class T>
struct TaskState : TaskStatus {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Value> Result;
};

template <class T>
struct TaskReturn {
    void return_value(T value) { Completion.SetResult(std::move(value)); }
    TaskCompletion<T> Completion;
};

} // namespace Detail

/// A result that comes later, on the main thread.
///
/// A coroutine that returns a `Task` starts at once and goes on whether or not the task is kept. If what it waits for
/// can no longer happen, as when the engine is destroyed, it is destroyed where it stands. It must take its arguments
/// by value and reach its owner through a `Ref`, as both may be gone when it resumes.
template <class T = void>
class Task {
public:
    struct promise_type : Detail::TaskReturn<T> {
        Task get_return_object() { return this->Completion.GetTask(); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void unhandled_exception() { this->Completion.SetError(std::current_exception()); }
    };

    bool IsCompleted() const { return _state->IsCompleted(); }

    /// Runs `continuation` when the task completes, or now if it has. An exception from it is logged.
    void OnCompleted(Action<> continuation) const { _state->OnCompleted(std::move(continuation)); }

    /// The value, which lives as long as the task. Raises the task's error, and also before it has completed.
    std::add_lvalue_reference_t<const T> GetResult() const {
        _state->RaiseUnlessSucceeded();
        if constexpr (!std::is_void_v<T>) {
            return _state->Result.value();
        }
    }

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(std::coroutine_handle<> coroutine) const { OnCompleted(Resumer(coroutine)); }
    T await_resume() const { return GetResult(); }

private:
    friend class TaskCompletion<T>;

    explicit Task(std::shared_ptr<Detail::TaskState<T>> state) : _state(std::move(state)) {}

    std::shared_ptr<Detail::TaskState<T>> _state;
};

/// The end of a task that completes it. Copies complete the same task, and the first to do so wins.
template <class T = void>
class TaskCompletion {
    using State = Detail::TaskState<T>;

public:
    Task<T> GetTask() const { return Task<T>(_producer->Shared); }

    void SetResult(typename State::Value value = {}) const {
        if (const auto state = _producer->Shared; !state->IsCompleted()) {
            state->Result = std::move(value);
            state->Complete(nullptr);
        }
    }

    void SetError(std::exception_ptr error) const {
        if (const auto state = _producer->Shared; !state->IsCompleted()) {
            state->Complete(std::move(error));
        }
    }

private:
    struct Producer {
        ~Producer() { Shared->Abandon(); }
        std::shared_ptr<State> Shared = std::make_shared<State>();
    };

    std::shared_ptr<Producer> _producer = std::make_shared<Producer>();
};

template <>
struct Detail::TaskReturn<void> {
    void return_void() const { Completion.SetResult(); }
    TaskCompletion<> Completion;
};

} // namespace Host
