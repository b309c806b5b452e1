#pragma once
// Timed routines: a component's coroutine that waits across frames.
//
//   Routine countDown() {
//       for (int i = 3; i > 0; --i) { label->text = std::to_string(i); co_await waitForSeconds(1.f); }
//   }
//   startRoutine(countDown());   // runs at once up to its first wait
//
// Waits resume at frame step 6 (after update), except endOfFrame() which resumes at step 10.
// A wait never resumes in the frame it began, except endOfFrame() awaited before step 10.
// waitUntil/waitWhile test their condition at the await (no wait when it already allows going on)
// and then once per frame. A routine may `co_await` another Routine, which then runs to its end
// inside the first one (and stops with it).
//
// Write routines as member functions or free functions taking what they need as parameters: a
// coroutine keeps its parameters, but a lambda's captures live in the lambda object, which is
// usually gone by the first wait.

#include "platform/core/coroutineCompat.hpp"
#include "platform/core/routineFramePool.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

struct RoutineRunner;

class Routine {
  public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineRunner* runner = nullptr;       // set when started or awaited
        coro::coroutine_handle<> continuation; // the routine awaiting this one, if nested
        bool runningInline = false;            // inside the awaiting routine's first resume of it

        // Frames are recycled: starting a routine in a flight must not go to the heap.
        static void* operator new(std::size_t size) { return routineFrames::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            routineFrames::giveBack(frame, size);
        }

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Lazy at creation; startRoutine resumes it at once, which gives the eager start.
        coro::suspend_always initial_suspend() noexcept { return {}; }
        // Hands back to the awaiting routine by resuming it, not by returning its handle: handing
        // over that way needs wasm tail calls, which older Safari cannot run.
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine inside another runs it to its end before the outer one goes on.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        // Runs the child up to its first wait; false (go on at once) when it has already ended.
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & noexcept { return Awaiter{handle_}; }
    Awaiter operator co_await() && noexcept { return Awaiter{handle_}; }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// What a started routine is waiting for.
enum class RoutineWait : uint8_t { none, nextFrame, scaledSeconds, realSeconds, until, whilst, endOfFrame };

// The awaitable returned by the wait functions below. Only usable inside a Routine.
struct RoutineWaitAwaiter {
    RoutineWait kind = RoutineWait::nextFrame;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const;
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};

RoutineWaitAwaiter nextFrame();
// Game (scaled) seconds: stands still while the time scale is 0.
RoutineWaitAwaiter waitForSeconds(float seconds);
// Real seconds: goes on while the game is frozen.
RoutineWaitAwaiter waitForRealSeconds(float seconds);
RoutineWaitAwaiter waitUntil(std::function<bool()> condition);
RoutineWaitAwaiter waitWhile(std::function<bool()> condition);
RoutineWaitAwaiter endOfFrame();

// Names one started routine, for stopRoutine. A default handle names none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

} // namespace platform
