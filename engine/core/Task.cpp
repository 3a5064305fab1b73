/*
 * Parks suspended coroutines in a scheduler and resumes them when their frame, condition or time
 * arrives. An awaiter hands its request to the current host's scheduler, and each Service pass
 * first ends cancelled tasks, then checks the waits in order of registration. Cancelling destroys
 * the waiting coroutine and everything awaiting it, without resuming any of them.
 */
#include "engine/core/Task.h"

#include <stdexcept>

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// Time sums drift by rounding; a due time this close counts as reached.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

namespace detail {

// Rethrown so that the logger, which works on the exception being handled, has one to look at.
void LogTaskException(const std::exception_ptr& error, const char* when) {
    try {
        std::rethrow_exception(error);
    } catch (...) {
        LogCurrentException(when);
    }
}

// Goes from the given task outward through its awaiters. The next link is read before destroy
// because the promise dies with its coroutine frame, while the shared pointer keeps the state
// valid to the end of the step.
void CancelChain(PromiseBase* promise) {
    while (promise) {
        std::shared_ptr<TaskState> state = promise->state;
        PromiseBase* next = state->awaiter;
        state->cancelled = true;
        state->awaiter = nullptr;
        state->continuation = {};
        promise->self.destroy();
        promise = next;
    }
}

void WaitAwaiter::Suspend(PromiseBase* promise) {
    // The scheduler keeps the address of error, so this awaiter must stay in place until the task
    // resumes or is destroyed.
    CurrentTaskScheduler().Add(promise, std::move(request), &error);
}

}  // namespace detail

TaskScheduler& CurrentTaskScheduler() {
    Host* host = Host::Current();
    if (!host) throw std::logic_error("a task waited with no host running");
    return host->Tasks();
}

detail::WaitAwaiter NextFrame(CancelToken token) {
    return {WaitRequest{WaitRequest::Kind::NextFrame, 0, {}, std::move(token)}, {}};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate, CancelToken token) {
    return {WaitRequest{WaitRequest::Kind::Until, 0, std::move(predicate), std::move(token)}, {}};
}

detail::WaitAwaiter Delay(double seconds, bool realtime, CancelToken token) {
    auto kind = realtime ? WaitRequest::Kind::DelayRealtime : WaitRequest::Kind::DelayScaled;
    return {WaitRequest{kind, seconds, {}, std::move(token)}, {}};
}

TaskScheduler::~TaskScheduler() {
    CancelAll();
}

// Deadlines are fixed at registration, on the clock matching the kind of delay; the other kinds
// leave it at 0.
void TaskScheduler::Add(detail::PromiseBase* promise, WaitRequest request,
                        std::exception_ptr* error) {
    double deadline = 0;
    if (request.kind == WaitRequest::Kind::DelayScaled)
        deadline = time_.ScaledTime() + request.seconds;
    if (request.kind == WaitRequest::Kind::DelayRealtime) {
        deadline = time_.UnscaledTime() + request.seconds;
    }
    waits_.push_back({promise, std::move(request), error, time_.FrameCount(), deadline});
}

void TaskScheduler::AddCancelled(detail::PromiseBase* promise) {
    // Only queued here; the chain is destroyed in the next Service or CancelAll.
    cancelled_.push_back(promise);
}

void TaskScheduler::Service() {
    std::vector<detail::PromiseBase*> cancelled;
    cancelled.swap(cancelled_);
    for (detail::PromiseBase* p : cancelled) detail::CancelChain(p);

    std::vector<Wait> batch;
    // Resumed tasks may add waits, so the loop runs over a list of its own while waits_ collects
    // the new ones.
    batch.swap(waits_);
    std::vector<Wait> kept;
    const int frame = time_.FrameCount();
    for (Wait& w : batch) {
        // A wait never completes in the frame that registered it, so even a zero delay lasts until
        // a later frame. Its token is not checked before then either.
        if (w.frame >= frame) {
            kept.push_back(std::move(w));
            continue;
        }
        if (w.request.token.IsCancelled()) {
            detail::CancelChain(w.promise);
            continue;
        }
        bool ready = false;
        switch (w.request.kind) {
            case WaitRequest::Kind::NextFrame:
                ready = true;
                break;
            case WaitRequest::Kind::Until:
                try {
                    // An empty predicate counts as true. If it throws, the exception is stored in
                    // the awaiter and the task is made ready, so the error does not stop the other
                    // waits.
                    ready = !w.request.predicate || w.request.predicate();
                } catch (...) {
                    *w.error = std::current_exception();
                    ready = true;
                }
                break;
            case WaitRequest::Kind::DelayScaled:
                // With a deadline of 2.0, a clock at 1.999995 is already enough.
                ready = time_.ScaledTime() + kTimeEpsilon >= w.deadline;
                break;
            case WaitRequest::Kind::DelayRealtime:
                ready = time_.UnscaledTime() + kTimeEpsilon >= w.deadline;
                break;
        }
        if (!ready) {
            kept.push_back(std::move(w));
            continue;
        }
        w.promise->self.resume();
    }
    // Waits registered while resuming come after the older ones.
    for (Wait& w : waits_) kept.push_back(std::move(w));
    waits_.swap(kept);
}

void TaskScheduler::CancelAll() {
    // Ending a task can run destructors that register nothing new, but loop in case they do.
    for (int round = 0; round < 8 && (!waits_.empty() || !cancelled_.empty()); ++round) {
        std::vector<Wait> batch;
        batch.swap(waits_);
        std::vector<detail::PromiseBase*> cancelled;
        cancelled.swap(cancelled_);
        for (detail::PromiseBase* p : cancelled) detail::CancelChain(p);
        for (Wait& w : batch) detail::CancelChain(w.promise);
    }
}

}  // namespace engine
