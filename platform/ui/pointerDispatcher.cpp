/*
 * Turns the frame's touches into pointer calls on UI objects, keeping one record per pressed
 * finger in `presses_` from its press to its release. dispatch sends a new touch to press, which
 * picks the receiver, a held one to follow, which may start a drag, and a finished one to release,
 * which decides whether it counts as a click. Records hold Refs because a target can be destroyed
 * while the finger is down. tap bypasses the records and the hit test.
 */
#include "platform/ui/pointerDispatcher.hpp"

#include "platform/core/component.hpp"
#include "platform/core/gameObject.hpp"
#include "platform/ui/dropdown.hpp"
#include "platform/ui/uiBehaviour.hpp"
#include "platform/ui/uiLayout.hpp"

#include <algorithm>

namespace platform {

namespace {

PointerEvent eventFor(const Touch& touch, glm::vec2 pressPosition) {
    PointerEvent e;
    e.position = touch.position;
    e.delta = touch.deltaPosition;
    e.pressPosition = pressPosition;
    e.fingerId = touch.fingerId;
    return e;
}

bool isOver(TouchPhase phase) {
    return phase == TouchPhase::ended || phase == TouchPhase::cancelled;
}

UiBehaviour* dragHandlerOn(const UiNode& node) {
    for (UiBehaviour* b = node.behaviours; b; b = b->nextOnSameObject())
        if (b->takesDrags() && b->layoutNode() == &node) return b; // laid out = enabled this frame
    return nullptr;
}

} // namespace

// The result points into `presses_`, so adding or erasing a record invalidates it.
PointerDispatcher::Press* PointerDispatcher::find(int fingerId) {
    for (Press& p : presses_)
        if (p.fingerId == fingerId) return &p;
    return nullptr;
}

void PointerDispatcher::collectReceivers(GameObject& object) {
    // Copied first: a handler may add components to the object while we call them.
    receivers_.clear();
    for (Component* c : object.components())
        if (c && c->isActiveAndEnabled()) receivers_.push_back(c);
}

void PointerDispatcher::deliverDown(GameObject& object, const PointerEvent& event) {
    collectReceivers(object);
    for (size_t i = 0; i < receivers_.size(); ++i)
        receivers_[i]->onPointerDown(event);
}

void PointerDispatcher::deliverUp(GameObject& object, const PointerEvent& event) {
    collectReceivers(object);
    for (size_t i = 0; i < receivers_.size(); ++i)
        receivers_[i]->onPointerUp(event);
}

void PointerDispatcher::tap(GameObject& target, glm::vec2 position) {
    PointerEvent event;
    event.position = position;
    event.pressPosition = position;
    event.fingerId = -1; // no finger of the platform's
    // The down handlers may destroy the target, so it is looked up again before the release is
    // delivered.
    Ref<GameObject> kept(&target);
    deliverDown(target, event);
    event.eligibleForClick = true;
    if (GameObject* still = kept.get()) deliverUp(*still, event);
}

void PointerDispatcher::press(const Touch& touch) {
    Press p;
    p.fingerId = touch.fingerId;
    p.pressPosition = touch.position;

    if (Dropdown* open = Dropdown::expandedOne()) {
        // An open list is modal: a press either lands on one of its options or closes it.
        p.option = open->optionAt(touch.position);
        if (p.option >= 0) {
            p.list = Ref<Dropdown>(open);
        } else {
            open->hide();
            p.swallowed = true;
        }
        // Recorded even when swallowed, so a repeated began for this finger is ignored instead of
        // pressing what lay under the list.
        presses_.push_back(p);
        return;
    }

    const int hit = UiLayout::hitTest(touch.position);
    if (hit < 0) return;
    const UiNode* target = UiLayout::node(UiLayout::pressTargetFor(hit));
    p.target = Ref<GameObject>(target->object);
    if (const UiNode* drag = UiLayout::node(UiLayout::dragTargetFor(hit)))
        if (UiBehaviour* handler = dragHandlerOn(*drag)) p.dragHandler = Ref<UiBehaviour>(handler);
    // The threshold is in canvas units but touches are in pixels: 20 units at a scale of 0.5
    // become 10 pixels.
    p.dragThresholdPixels = dragThreshold * UiLayout::scaleOf(hit);
    // Stored before the handlers run, so a handler that calls clear() drops this press too.
    presses_.push_back(p);
    deliverDown(*target->object, eventFor(touch, p.pressPosition));
}

void PointerDispatcher::follow(Press& p, const Touch& touch) {
    UiBehaviour* handler = p.dragHandler.get();
    if (!handler) return;
    const PointerEvent event = eventFor(touch, p.pressPosition);
    // Measured in a straight line from the press point, not along the path. Once set, `dragging`
    // stays set even if the finger comes back.
    if (!p.dragging && glm::length(touch.position - p.pressPosition) >= p.dragThresholdPixels) {
        p.dragging = true;
        handler->onBeginDrag(event);
    }
    if (p.dragging && touch.phase == TouchPhase::moved) handler->onDrag(event);
}

void PointerDispatcher::release(const Press& p, const Touch& touch) {
    const bool completed = touch.phase == TouchPhase::ended;
    if (p.option >= 0) {
        Dropdown* list = p.list.get();
        // The list may have closed or been destroyed since the press, and sliding to another
        // option picks nothing.
        if (completed && list && list->isExpanded() && list->optionAt(touch.position) == p.option) {
            // Closed first, so onValueChanged handlers run with the list already gone.
            list->hide();
            list->setValue(p.option);
        }
        return;
    }
    if (p.swallowed) return;

    PointerEvent event = eventFor(touch, p.pressPosition);
    GameObject* target = p.target.get();
    if (completed && !p.dragging && target) {
        // Tested afresh, so an element that now covers the target prevents the click. Comparing
        // press targets lets a finger that went down on a button and came up on its label still
        // click.
        const int hit = UiLayout::hitTest(touch.position);
        const UiNode* over = UiLayout::node(hit < 0 ? -1 : UiLayout::pressTargetFor(hit));
        event.eligibleForClick = over && over->object == target;
    }
    if (p.dragging)
        if (UiBehaviour* handler = p.dragHandler.get()) handler->onEndDrag(event);
    // Sent after drags and cancelled touches as well, with `eligibleForClick` false, so the
    // element can end its pressed state.
    if (target) deliverUp(*target, event);
}

void PointerDispatcher::dispatch(const std::vector<Touch>& touches) {
    for (const Touch& touch : touches) {
        if (touch.phase == TouchPhase::began) {
            if (!find(touch.fingerId)) press(touch);
            continue;
        }
        Press* p = find(touch.fingerId);
        if (!p) continue;
        if (!isOver(touch.phase)) {
            follow(*p, touch);
            continue;
        }
        // A flick whose whole motion came with the release still turns into a drag (and a swipe).
        if (touch.phase == TouchPhase::ended) follow(*p, touch);
        // Copied because the record is erased before any release handler runs; the erase also
        // shifts elements, so its test must not read through `p`.
        const Press done = *p;
        std::erase_if(presses_, [&](const Press& q) { return q.fingerId == done.fingerId; });
        release(done, touch);
    }
    // Fingers that vanished without an end (input reset) leave no stale press behind.
    std::erase_if(presses_, [&](const Press& q) {
        // Relies on `touches` listing a held finger every frame, even one at rest; left out once,
        // it loses its press.
        return std::none_of(touches.begin(), touches.end(),
                            [&](const Touch& t) { return t.fingerId == q.fingerId; });
    });
}

} // namespace platform
