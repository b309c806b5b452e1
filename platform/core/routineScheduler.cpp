#include "platform/core/routineScheduler.hpp"

#include "platform/core/component.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

#include <algorithm>

namespace platform {
namespace {

constexpr double timeSlack = 1e-6; // a microsecond: far below a frame, far above float rounding

// More routines than a scene keeps at once: the lists then never grow in the middle of a run.
constexpr size_t expectedRoutines = 64;

} // namespace

RoutineScheduler::RoutineScheduler() {
    runners_.reserve(expectedRoutines);
    spare_.reserve(expectedRoutines);
}

RoutineScheduler::~RoutineScheduler() {
    stopEverything();
}

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    if (!routine.valid()) return {};
    if (!owner.gameObject().activeInHierarchy() || owner.destroying_) {
        Log::warning("startRoutine: \"" + owner.name() + "\" is inactive; the routine does not start");
        return {};
    }
    std::unique_ptr<RoutineRunner> fresh;
    if (!spare_.empty()) {
        fresh = std::move(spare_.back());
        spare_.pop_back();
        *fresh = RoutineRunner{};
    } else {
        fresh = std::make_unique<RoutineRunner>();
    }
    RoutineRunner* runner = fresh.get();
    runner->id = nextId_++;
    runner->owner = &owner;
    runner->top = routine.release();
    runner->current = runner->top;
    runner->top.promise().runner = runner;
    ++owner.routineCount_;
    runners_.push_back(std::move(fresh));

    const RoutineHandle handle{runner->id};
    resume(*runner); // eager: up to its first wait, now
    return handle;
}

void RoutineScheduler::resume(RoutineRunner& runner) {
    runner.running = true;
    runner.wait = RoutineWait::none;
    runner.condition = nullptr;
    runner.current.resume();
    runner.running = false;
    if (runner.finished || runner.stopped || runner.failed) finish(runner);
}

void RoutineScheduler::detachOwner(RoutineRunner& runner) {
    if (runner.owner) --runner.owner->routineCount_;
    runner.owner = nullptr;
}

void RoutineScheduler::markStopped(RoutineRunner& runner) {
    runner.stopped = true;
    // Let go of the owner now: a running routine can be stopped by its owner's destruction,
    // and its frame is only finished once it suspends, after the owner is gone.
    detachOwner(runner);
    if (!runner.running) finish(runner);
}

void RoutineScheduler::finish(RoutineRunner& runner) {
    if (runner.top) runner.top.destroy(); // destroys the nested routines it awaits too
    runner.top = {};
    runner.current = {};
    runner.condition = nullptr;
    runner.finished = true;
    detachOwner(runner);
    hasFinished_ = true;
    if (walking_ == 0) compact();
}

void RoutineScheduler::compact() {
    if (!hasFinished_) return;
    hasFinished_ = false;
    size_t kept = 0;
    for (auto& r : runners_) {
        if (r->finished && !r->running)
            spare_.push_back(std::move(r));
        else
            runners_[kept++] = std::move(r);
    }
    runners_.resize(kept);
}

void RoutineScheduler::stop(RoutineHandle handle) {
    for (auto& r : runners_) {
        if (r->id != handle.id || r->finished) continue;
        markStopped(*r); // a routine that stops itself is finished when it next suspends
        return;
    }
}

void RoutineScheduler::stopAllOf(Component& owner) {
    ++walking_;
    for (size_t i = 0; i < runners_.size(); ++i) {
        RoutineRunner& r = *runners_[i];
        if (r.owner != &owner || r.finished || r.stopped) continue;
        markStopped(r);
    }
    --walking_;
    if (walking_ == 0) compact();
}

void RoutineScheduler::stopEverything() {
    ++walking_;
    for (size_t i = 0; i < runners_.size(); ++i) {
        RoutineRunner& r = *runners_[i];
        if (r.finished || r.stopped) continue;
        markStopped(r);
    }
    --walking_;
    if (walking_ == 0) compact();
}

bool RoutineScheduler::isRunning(RoutineHandle handle) const {
    for (const auto& r : runners_)
        if (r->id == handle.id) return !r->finished && !r->stopped;
    return false;
}

size_t RoutineScheduler::liveCount() const {
    size_t n = 0;
    for (const auto& r : runners_)
        if (!r->finished && !r->stopped) ++n;
    return n;
}

void RoutineScheduler::resumeAfterUpdate() {
    ++walking_;
    const int64_t frame = Time::frameCount();
    const double now = Time::timeAsDouble() + timeSlack;
    const double realNow = Time::unscaledTimeAsDouble() + timeSlack;
    // By index: resumed routines may start others (appended; they wait for a later frame).
    for (size_t i = 0; i < runners_.size(); ++i) {
        RoutineRunner& r = *runners_[i];
        if (r.finished || r.stopped || r.running || frame < r.eligibleFrame) continue;
        bool ready = false;
        switch (r.wait) {
        case RoutineWait::nextFrame:
            ready = true;
            break;
        case RoutineWait::scaledSeconds:
            ready = now >= r.due;
            break;
        case RoutineWait::realSeconds:
            ready = realNow >= r.due;
            break;
        case RoutineWait::until:
            ready = r.condition();
            break;
        case RoutineWait::whilst:
            ready = !r.condition();
            break;
        default:
            break;
        }
        // The condition may have stopped this very routine (it can deactivate its object).
        if (ready && !r.stopped && !r.finished) resume(r);
    }
    --walking_;
    if (walking_ == 0) compact();
}

void RoutineScheduler::resumeAtEndOfFrame() {
    ++walking_;
    inEndOfFrame_ = true;
    const int64_t frame = Time::frameCount();
    for (size_t i = 0; i < runners_.size(); ++i) {
        RoutineRunner& r = *runners_[i];
        if (r.finished || r.stopped || r.running || r.wait != RoutineWait::endOfFrame) continue;
        if (frame >= r.eligibleFrame) resume(r);
    }
    inEndOfFrame_ = false;
    --walking_;
    if (walking_ == 0) compact();
}

} // namespace platform
