/*
 * Keeps a stack of open screens, the latest at the back, each with the function that closes it.
 * Screens that are gone or inactive are pruned before the stack is used, so hiding a screen needs
 * no call here.
 */
#include "platform/input/backKey.hpp"

#include "platform/core/gameObject.hpp"
#include "platform/core/time.hpp"

#include <vector>

namespace platform {
namespace {

struct OpenScreen {
    Ref<GameObject> screen;
    std::function<void()> close;
};

struct State {
    std::vector<OpenScreen> open;
    // Frame counts start at 0, so -1 matches no frame.
    int64_t spentFrame = -1;
};

State& state() {
    static State s;
    return s;
}

void forgetClosed() {
    std::erase_if(state().open, [](const OpenScreen& s) {
        const GameObject* screen = s.screen.get();
        return !screen || !screen->activeInHierarchy();
    });
}

} // namespace

void BackKey::push(GameObject& screen, std::function<void()> close) {
    forgetClosed();
    // Pushing a screen again moves it to the top with its new close function.
    std::erase_if(state().open, [&](const OpenScreen& s) { return s.screen.get() == &screen; });
    state().open.push_back({Ref<GameObject>(&screen), std::move(close)});
}

bool BackKey::closeTop() {
    forgetClosed();
    if (state().open.empty()) return false;
    // Taken off before close runs, so close may push another screen without disturbing this entry.
    OpenScreen top = std::move(state().open.back());
    state().open.pop_back();
    state().spentFrame = Time::frameCount();
    if (top.close) top.close();
    return true;
}

bool BackKey::spentThisFrame() {
    return state().spentFrame == Time::frameCount();
}

bool BackKey::anyOpen() {
    forgetClosed();
    return !state().open.empty();
}

void BackKey::reset() {
    state() = State();
}

} // namespace platform
