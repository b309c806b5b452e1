#include "platform/core/routine.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/routineScheduler.hpp"
#include "platform/core/time.hpp"

namespace platform {

coro::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation && !(p.runner && p.runner->failed)) {
        if (p.runner) p.runner->current = p.continuation;
        return p.continuation;
    }
    if (p.runner) p.runner->finished = true;
    return coro::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    Log::error("a routine ended with an exception");
    if (runner) runner->failed = true;
}

coro::coroutine_handle<> Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineRunner* runner = parent.promise().runner;
    child.promise().runner = runner;
    child.promise().continuation = parent;
    if (runner) runner->current = child;
    return child;
}

bool RoutineWaitAwaiter::await_ready() const {
    switch (kind) {
    case RoutineWait::until:
        return !condition || condition();
    case RoutineWait::whilst:
        return !condition || !condition();
    default:
        return false;
    }
}

void RoutineWaitAwaiter::await_suspend(Routine::Handle h) {
    RoutineRunner* runner = h.promise().runner;
    if (!runner) return; // not started through startRoutine: it stays parked until destroyed
    const int64_t frame = Time::frameCount();
    runner->current = h;
    runner->wait = kind;
    runner->condition = std::move(condition);
    switch (kind) {
    case RoutineWait::scaledSeconds:
        runner->due = Time::timeAsDouble() + seconds;
        break;
    case RoutineWait::realSeconds:
        runner->due = Time::unscaledTimeAsDouble() + seconds;
        break;
    default:
        runner->due = 0;
        break;
    }
    // Waits resume in a later frame; only endOfFrame may resume in this one, if its step has
    // not been reached yet.
    const Engine* engine = Engine::currentOrNull();
    const bool atEndOfFrame = engine && const_cast<Engine*>(engine)->routines().inEndOfFramePhase();
    runner->eligibleFrame = (kind == RoutineWait::endOfFrame && !atEndOfFrame) ? frame : frame + 1;
}

RoutineWaitAwaiter nextFrame() {
    return {RoutineWait::nextFrame, 0, {}};
}
RoutineWaitAwaiter waitForSeconds(float seconds) {
    return {RoutineWait::scaledSeconds, seconds, {}};
}
RoutineWaitAwaiter waitForRealSeconds(float seconds) {
    return {RoutineWait::realSeconds, seconds, {}};
}
RoutineWaitAwaiter waitUntil(std::function<bool()> condition) {
    return {RoutineWait::until, 0, std::move(condition)};
}
RoutineWaitAwaiter waitWhile(std::function<bool()> condition) {
    return {RoutineWait::whilst, 0, std::move(condition)};
}
RoutineWaitAwaiter endOfFrame() {
    return {RoutineWait::endOfFrame, 0, {}};
}

} // namespace platform
