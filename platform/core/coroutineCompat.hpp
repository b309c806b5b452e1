#pragma once
// The coroutine support library under one name. GCC and recent libc++ ship <coroutine>;
// emscripten's libc++ only has <experimental/coroutine>, so pick whichever exists.

#if __has_include(<coroutine>)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
} // namespace platform::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
} // namespace platform::coro
#else
#error "no coroutine support library found"
#endif
