/*
 * Runs a whole engine under a test's control, one fixed-length tick at a time. The constructor
 * installs the harness's own store, settings and scripted services as the process-wide ones and
 * the destructor takes the store and services out again, so two harnesses must not overlap. Input
 * calls only queue events; a later step lets the engine act on them. Taps join the parts: find
 * walks the live object tree, the layout gives the element's centre, and a press and a release are
 * stepped through there.
 */
#include "tests/support/testGame.hpp"

#include "game/scenes/sceneRegistry.hpp"
#include "platform/input/input.hpp"
#include "platform/services/services.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/uiLayout.hpp"

#include <gtest/gtest.h>

namespace testSupport {
namespace {

platform::HostConfig hostConfig(const TestGameConfig& config) {
    platform::HostConfig host;
    host.seed = config.seed;
    host.screenSize = config.screenSize;
    return host;
}

// Searches depth first, testing a child before its descendants and finishing its subtree before
// the next sibling. With children A (holding X) and X, the X inside A is found first. The root
// itself is not tested.
platform::GameObject* findBelow(platform::Transform& root, std::string_view name) {
    for (int i = 0; i < root.childCount(); ++i) {
        platform::Transform* child = root.getChild(i);
        if (child->gameObject().name() == name) return &child->gameObject();
        if (platform::GameObject* found = findBelow(*child, name)) return found;
    }
    return nullptr;
}

// Looks at direct children only; among equal names the first in child order wins.
platform::GameObject* childNamed(platform::Transform& parent, std::string_view name) {
    for (int i = 0; i < parent.childCount(); ++i)
        if (parent.getChild(i)->gameObject().name() == name) return &parent.getChild(i)->gameObject();
    return nullptr;
}

} // namespace

TestGame::TestGame(const TestGameConfig& config)
    : host_(hostConfig(config)), frameTime_(config.frameTime), screenSize_(config.screenSize) {
    // The log is shared by the process, so entries from an earlier test would otherwise satisfy
    // this one's checks.
    platform::Log::clear();
    platform::Store::setActive(&store_);
    platform::Settings::setActive(settings_);
    platform::Services::setAdverts(&adverts_);
    platform::Services::setGamesService(&gamesService_);
    platform::Services::setRemoteSettings(&remoteSettings_);
    if (config.registerGameScenes) game::registerScenes(host_.engine());
}

TestGame::~TestGame() {
    // host_ is declared first and therefore destroyed last, after the store and services.
    // Uninstalling them here keeps anything the engine does while shutting down from reaching
    // members that are already gone.
    platform::Services::setAdverts(nullptr);
    platform::Services::setGamesService(nullptr);
    platform::Services::setRemoteSettings(nullptr);
    platform::Store::setActive(nullptr);
}

void TestGame::setSetting(std::string_view key, std::string_view value) {
    settings_.set(key, value);
    // Installed again after the change, so the active settings are the updated ones.
    platform::Settings::setActive(settings_);
}

void TestGame::loadScene(std::string_view name) {
    // A missing name is recorded as a failure but does not return; the load is still attempted.
    EXPECT_TRUE(engine().hasScene(name)) << "no scene named " << name;
    engine().loadSceneNow(name);
}

void TestGame::loadScene(const platform::SceneBuilder& builder, std::string name) {
    engine().loadSceneNow(builder, std::move(name));
}

void TestGame::step(int frames) {
    for (int i = 0; i < frames; ++i)
        host_.tick(frameTime_);
}

void TestGame::stepSeconds(float seconds) {
    // Rounds up to whole frames: at 1/60 s, 0.02 s is 1.2 frames and gives 2. The small
    // subtraction stops a quotient that rounding left just above a whole number from costing an
    // extra frame.
    const int frames = static_cast<int>(std::ceil(seconds / frameTime_ - 1e-4f));
    step(frames);
}

bool TestGame::stepUntil(const std::function<bool()>& condition, float maxSeconds) {
    float elapsed = 0.f;
    while (!condition()) {
        // The condition is tested before the first step and again after the last, so a limit of 0
        // checks once and steps nothing.
        if (elapsed >= maxSeconds) return false;
        step();
        elapsed += frameTime_;
    }
    return true;
}

platform::GameObject* TestGame::find(std::string_view path) const {
    // The engine accessor is not const; the lookup itself changes nothing.
    auto& engine = const_cast<TestGame*>(this)->host_.engine();
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    platform::GameObject* current = nullptr;
    for (platform::GameObject* root : engine.rootObjects())
        if (root->name() == first) {
            current = root;
            break;
        }
    // For a single name a root wins over a nested object, and the deep search runs only when no
    // root matches.
    if (slash == std::string_view::npos) {
        if (current) return current;
        for (platform::GameObject* root : engine.rootObjects())
            if (platform::GameObject* found = findBelow(root->transform(), first)) return found;
        return nullptr;
    }
    std::string_view rest = path.substr(slash + 1);
    // For "Canvas/Pause Menu/Resume" this looks for "Pause Menu" below Canvas, then "Resume" below
    // that. Each part takes the first match and never goes back to try a namesake, and a missing
    // part ends the walk with null.
    while (current && !rest.empty()) {
        const size_t next = rest.find('/');
        current = childNamed(current->transform(), rest.substr(0, next));
        rest = next == std::string_view::npos ? std::string_view() : rest.substr(next + 1);
    }
    return current;
}

std::optional<glm::vec2> TestGame::screenCenterOf(std::string_view path) const {
    const platform::GameObject* object = find(path);
    if (!object || !object->activeInHierarchy()) return std::nullopt;
    // Laid out afresh, so the position reflects changes made since the last frame.
    platform::UiLayout::rebuild(glm::vec2(screenSize_));
    for (const platform::UiNode& node : platform::UiLayout::nodes())
        if (node.object == object) return node.toScreen.apply(node.rect.center());
    return std::nullopt;
}

bool TestGame::tap(std::string_view path) {
    const std::optional<glm::vec2> at = screenCenterOf(path);
    if (!at) {
        ADD_FAILURE() << "cannot tap " << path << ": it is not on screen";
        return false;
    }
    tapAt(*at);
    return true;
}

void TestGame::tapAt(glm::vec2 screenPoint, int finger) {
    pressAt(screenPoint, finger);
    // Keeps press and release in separate frames.
    step();
    releaseAt(screenPoint, finger);
    step();
}

void TestGame::pressAt(glm::vec2 screenPoint, int finger) {
    platform::Input::pushEvent({platform::InputEvent::Type::touchDown, finger, screenPoint});
}

void TestGame::moveTo(glm::vec2 screenPoint, int finger) {
    platform::Input::pushEvent({platform::InputEvent::Type::touchMove, finger, screenPoint});
}

void TestGame::releaseAt(glm::vec2 screenPoint, int finger) {
    platform::Input::pushEvent({platform::InputEvent::Type::touchUp, finger, screenPoint});
}

void TestGame::swipe(glm::vec2 from, glm::vec2 to, int frames, int finger) {
    // At least one move, which also keeps the division below from dividing by zero.
    frames = std::max(frames, 1);
    pressAt(from, finger);
    step();
    for (int i = 1; i <= frames; ++i) {
        // With 4 frames the moves land at 25, 50, 75 and 100 percent of the way, so the finger is
        // already at the end point before the release. The whole swipe takes frames + 2 steps.
        moveTo(from + (to - from) * (float(i) / float(frames)), finger);
        step();
    }
    releaseAt(to, finger);
    step();
}

void TestGame::pushKey(platform::Key key) {
    platform::InputEvent event;
    event.type = platform::InputEvent::Type::keyDown;
    event.key = key;
    platform::Input::pushEvent(event);
}

void TestGame::setApplicationFocus(bool focused) {
    platform::InputEvent event;
    event.type = focused ? platform::InputEvent::Type::focusGained : platform::InputEvent::Type::focusLost;
    platform::Input::pushEvent(event);
}

} // namespace testSupport
