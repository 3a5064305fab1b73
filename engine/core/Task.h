#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

class Time;
class TaskScheduler;

namespace detail {

struct PromiseBase;

struct TaskState {
    bool done = false;
    bool cancelled = false;
    bool hasOwner = true;  // a Task object still refers to it
    bool observed = false;
    std::exception_ptr error;
    // The task suspended in co_await on this one, if any.
    PromiseBase* awaiter = nullptr;
    std::coroutine_handle<> continuation;
};

void LogTaskException(const std::exception_ptr& error, const char* when);

struct PromiseBase {
    std::shared_ptr<TaskState> state;
    std::coroutine_handle<> self;

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            std::coroutine_handle<> next = h.promise().state->continuation;
            h.promise().state->continuation = {};
            h.promise().state->awaiter = nullptr;
            // Nothing else refers to the frame once it has finished; free it here.
            h.destroy();
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept {
        state->done = true;
        return {};
    }

    void unhandled_exception() {
        state->error = std::current_exception();
        if (!state->hasOwner && !state->awaiter) {
            state->observed = true;
            LogTaskException(state->error, "fire-and-forget task");
        }
    }
};

// Destroys a suspended task and every task waiting on it, innermost first: none of them resumes.
void CancelChain(PromiseBase* promise);

template <class T>
struct ValueState : TaskState {
    std::optional<T> value;
};

template <class T>
struct Promise;

template <class P>
concept TaskPromise = std::is_base_of_v<PromiseBase, P>;

}  // namespace detail

// A coroutine that starts at once and runs until its first wait. Drop the Task to let it run on
// by itself (fire and forget: an exception it throws is then logged); co_await it from another
// Task to get its result (its exception is rethrown there). A Task never blocks.
//
// Waits that are cancelled end the task without resuming it: the frame is destroyed (locals are
// destructed) and so is every task awaiting it, up the chain.
//
// Caution: a lambda coroutine's captures die with the lambda object. Start such a lambda through
// StartTask, which keeps it alive for the task's whole run.
template <class T = void>
class Task {
public:
    using promise_type = detail::Promise<T>;

    Task() = default;
    Task(Task&& other) noexcept : state_(std::move(other.state_)) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Release();
            state_ = std::move(other.state_);
        }
        return *this;
    }
    ~Task() { Release(); }

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsCancelled() const { return state_ && state_->cancelled; }
    bool IsFaulted() const { return state_ && state_->done && state_->error; }

    // Lets the task run on alone; its exceptions are logged.
    void Forget() { Release(); }

    // --- co_await support ---
    bool await_ready() const noexcept { return !state_ || state_->done; }
    template <detail::TaskPromise P>
    void await_suspend(std::coroutine_handle<P> h);
    T await_resume();

private:
    friend struct detail::Promise<T>;

    explicit Task(std::shared_ptr<detail::TaskState> state) : state_(std::move(state)) {}

    void Release() {
        if (!state_) return;
        state_->hasOwner = false;
        if (state_->done && state_->error && !state_->observed) {
            state_->observed = true;
            detail::LogTaskException(state_->error, "task");
        }
        state_.reset();
    }

    std::shared_ptr<detail::TaskState> state_;
};

namespace detail {

template <class T>
struct Promise : PromiseBase {
    Promise() { state = std::make_shared<ValueState<T>>(); }
    Task<T> get_return_object() {
        self = std::coroutine_handle<Promise>::from_promise(*this);
        return Task<T>(state);
    }
    template <class U>
    void return_value(U&& v) {
        static_cast<ValueState<T>&>(*state).value.emplace(std::forward<U>(v));
    }
};

template <>
struct Promise<void> : PromiseBase {
    Promise() { state = std::make_shared<TaskState>(); }
    Task<void> get_return_object() {
        self = std::coroutine_handle<Promise>::from_promise(*this);
        return Task<void>(state);
    }
    void return_void() {}
};

}  // namespace detail

// --- Waits ---------------------------------------------------------------------------------
// Each is registered in the frame it is awaited and first checked in the next frame's task phase
// (never inline). With a token, a wait that is cancelled by then ends the task instead.

struct WaitRequest {
    enum class Kind { NextFrame, Until, DelayScaled, DelayRealtime };
    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> predicate;
    CancelToken token;
};

namespace detail {
struct WaitAwaiter {
    WaitRequest request;
    std::exception_ptr error;

    bool await_ready() const noexcept { return false; }
    template <TaskPromise P>
    void await_suspend(std::coroutine_handle<P> h) {
        Suspend(&h.promise());
    }
    void await_resume() {
        if (error) std::rethrow_exception(error);
    }
    void Suspend(PromiseBase* promise);
};
}  // namespace detail

// Resumes in the next frame's task phase.
detail::WaitAwaiter NextFrame(CancelToken token = {});
// Resumes in the first task phase, from the next frame on, in which predicate() is true. An
// exception from the predicate is rethrown in the task.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate, CancelToken token = {});
// Resumes once the given seconds of game time (scaled by the time scale) or, with realtime, of
// unscaled time have passed since the wait began.
detail::WaitAwaiter Delay(double seconds, bool realtime = false, CancelToken token = {});

// Starts a task from a callable returning Task<>, keeping the callable (and its captures) alive
// until the task ends.
template <class F>
Task<> StartTask(F f) {
    co_await std::invoke(f);
}

// Holds every suspended wait; serviced once per frame by the host.
class TaskScheduler {
public:
    explicit TaskScheduler(const Time& time) : time_(time) {}
    ~TaskScheduler();
    TaskScheduler(const TaskScheduler&) = delete;
    TaskScheduler& operator=(const TaskScheduler&) = delete;

    // Resumes the waits that are due, in the order they were registered.
    void Service();
    int PendingCount() const { return static_cast<int>(waits_.size()); }
    // Ends every waiting task without resuming it.
    void CancelAll();

private:
    friend struct detail::WaitAwaiter;
    template <class T>
    friend class Task;

    struct Wait {
        detail::PromiseBase* promise;
        WaitRequest request;
        std::exception_ptr* error;
        int frame;
        double deadline;
    };
    void Add(detail::PromiseBase* promise, WaitRequest request, std::exception_ptr* error);
    // The awaiter of a cancelled task is ended at the next service.
    void AddCancelled(detail::PromiseBase* promise);

    const Time& time_;
    std::vector<Wait> waits_;
    std::vector<detail::PromiseBase*> cancelled_;
};

TaskScheduler& CurrentTaskScheduler();

template <class T>
template <detail::TaskPromise P>
void Task<T>::await_suspend(std::coroutine_handle<P> h) {
    if (state_->cancelled) {
        CurrentTaskScheduler().AddCancelled(&h.promise());
        return;
    }
    state_->awaiter = &h.promise();
    state_->continuation = h;
}

template <class T>
T Task<T>::await_resume() {
    if (!state_) throw std::logic_error("co_await on an empty Task");
    state_->observed = true;
    if (state_->error) std::rethrow_exception(state_->error);
    if constexpr (!std::is_void_v<T>) {
        return std::move(*static_cast<detail::ValueState<T>&>(*state_).value);
    }
}

}  // namespace engine
