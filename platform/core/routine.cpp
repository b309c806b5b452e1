#include "platform/core/routine.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/routineScheduler.hpp"
#include "platform/core/time.hpp"

namespace platform {

void Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation && !(p.runner && p.runner->failed)) {
        if (p.runner) p.runner->current = p.continuation;
        // Ended within the awaiting routine's own resume of it: that awaiter goes on by itself.
        // Otherwise the scheduler resumed this one, and the awaiting routine goes on from here
        // (it may destroy this frame; nothing of it is touched afterwards).
        if (!p.runningInline) p.continuation.resume();
        return;
    }
    if (p.runner) p.runner->finished = true;
}

void Routine::promise_type::unhandled_exception() {
    Log::error("a routine ended with an exception");
    if (runner) runner->failed = true;
}

bool Routine::Awaiter::await_suspend(Handle parent) noexcept {
    RoutineRunner* runner = parent.promise().runner;
    promise_type& started = child.promise();
    started.runner = runner;
    started.continuation = parent;
    if (runner) runner->current = child;
    started.runningInline = true;
    child.resume();
    started.runningInline = false;
    // A child that failed hands back to nobody: the parent stays where it is until destroyed.
    return !child.done() || (runner && runner->failed);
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
