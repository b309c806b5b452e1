#pragma once
// The engine's list of started routines and what each one waits for. Components start and stop
// routines through their own calls; the engine resumes them at frame steps 6 and 10.

#include "platform/core/routine.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

class Component;

struct RoutineRunner {
    uint64_t id = 0;
    Component* owner = nullptr;
    Routine::Handle top;              // owned; destroyed when the routine ends or is stopped
    coro::coroutine_handle<> current; // the innermost routine, the one to resume
    RoutineWait wait = RoutineWait::none;
    double due = 0;            // scaled or real time for the seconds waits
    int64_t eligibleFrame = 0; // the first frame it may resume in
    std::function<bool()> condition;
    bool running = false;
    bool finished = false; // ran to its end (or failed)
    bool stopped = false;
    bool failed = false; // threw; nested routines do not hand back to their caller
};

class RoutineScheduler {
  public:
    RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    RoutineHandle start(Component& owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAllOf(Component& owner);
    bool isRunning(RoutineHandle handle) const;
    void stopEverything();

    // Frame step 6 and step 10.
    void resumeAfterUpdate();
    void resumeAtEndOfFrame();
    bool inEndOfFramePhase() const { return inEndOfFrame_; }

    size_t liveCount() const;

  private:
    void resume(RoutineRunner& runner);
    void finish(RoutineRunner& runner);
    void markStopped(RoutineRunner& runner);
    void detachOwner(RoutineRunner& runner);
    void compact();

    std::vector<std::unique_ptr<RoutineRunner>> runners_;
    std::vector<std::unique_ptr<RoutineRunner>> spare_; // finished runners kept for reuse
    uint64_t nextId_ = 1;
    int walking_ = 0;
    bool hasFinished_ = false;
    bool inEndOfFrame_ = false;
};

} // namespace platform
