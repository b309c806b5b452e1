#pragma once
// A headless engine with the input and UI modules on a 1080 x 1920 screen (one pixel per canvas
// unit, canvas origin at the screen centre), and helpers that build UI elements and drive touches.

#include "platform/core/core.hpp"
#include "platform/input/input.hpp"
#include "platform/input/inputModule.hpp"
#include "platform/render/drawList.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/uiDrawing.hpp"
#include "platform/ui/uiModule.hpp"

#include <gtest/gtest.h>

namespace uiTest {

using namespace platform;

// Counts the presses and releases that reach its object.
class PointerRecorder : public Component {
  public:
    int downs = 0;
    int ups = 0;
    void onPointerDown(const PointerEvent&) override { ++downs; }
    void onPointerUp(const PointerEvent&) override { ++ups; }
};

class UiScene : public ::testing::Test {
  public:
    static constexpr glm::vec2 screen{1080.f, 1920.f};
    static constexpr glm::vec2 centre = screen * 0.5f;

    void SetUp() override {
        Input::reset();
        Input::setScreenSize(glm::ivec2(screen));
        engine.addModule(&input);
        engine.addModule(&ui);
    }

    GameObject& makeCanvas(int sortOrder = 0) {
        GameObject& object = createGameObject("Canvas");
        object.addComponent<Canvas>().sortOrder = sortOrder;
        return object;
    }

    // A centre-anchored element with the given size at `position` (canvas units from the parent's centre).
    GameObject& makeElement(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size) {
        GameObject& object = createGameObject(name, &parent.transform());
        object.transform().anchoredPosition = position;
        object.transform().sizeDelta = size;
        return object;
    }
    Image& makeImage(GameObject& parent, const char* name, glm::vec2 position, glm::vec2 size) {
        return makeElement(parent, name, position, size).addComponent<Image>();
    }

    void frame() { engine.tick(1.f / 60.f); }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }
    void push(InputEvent::Type type, glm::vec2 at, int finger) {
        InputEvent e;
        e.type = type;
        e.fingerId = finger;
        e.position = at;
        Input::pushEvent(e);
    }
    // Each helper pushes its event and runs one frame.
    void press(glm::vec2 at, int finger = 0) {
        push(InputEvent::Type::touchDown, at, finger);
        frame();
    }
    void moveTo(glm::vec2 at, int finger = 0) {
        push(InputEvent::Type::touchMove, at, finger);
        frame();
    }
    void release(glm::vec2 at, int finger = 0) {
        push(InputEvent::Type::touchUp, at, finger);
        frame();
    }
    void cancel(glm::vec2 at, int finger = 0) {
        push(InputEvent::Type::touchCancel, at, finger);
        frame();
    }
    void tap(glm::vec2 at) {
        press(at);
        release(at);
    }

    FrameDrawList drawn() {
        FrameDrawList list;
        list.screenSize = glm::ivec2(screen);
        appendUi(list);
        return list;
    }

    // The modules outlive the engine, which may still call them while it tears down.
    InputModule input;
    UiModule ui;
    Engine engine;
};

} // namespace uiTest
