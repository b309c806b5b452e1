/*
 * Keeps posted closures in one queue shared by the whole program; post appends at the back and
 * runOne takes from the front.
 */
#include "platform/app/web/webIdleTasks.hpp"

#include <deque>

namespace platform {
namespace {

std::deque<std::function<void()>>& queue() {
    static std::deque<std::function<void()>> tasks;
    return tasks;
}

} // namespace

void WebIdleTasks::post(std::function<void()> task) {
    queue().push_back(std::move(task));
}

bool WebIdleTasks::runOne() {
    if (queue().empty()) return false;
    // Moved out and popped before the call, so the task can itself post more work.
    std::function<void()> task = std::move(queue().front());
    queue().pop_front();
    task();
    return true;
}

bool WebIdleTasks::empty() {
    return queue().empty();
}

} // namespace platform
