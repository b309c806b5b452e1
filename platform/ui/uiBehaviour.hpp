#pragma once
// Base of every UI component (canvas, graphics, groups, controls). UiLayout finds them through
// the list of live ones once per rebuild instead of asking every object for its components,
// and records where each one was laid out this frame.
//
// The list is kept here rather than through Tracked<>: Tracked's constructor converts `this`
// to the derived class before that class is built, which the sanitizer build rejects for
// classes with virtual functions. Registering in this constructor's body needs no conversion.

#include "platform/core/component.hpp"
#include "platform/ui/pointerEvent.hpp"

#include <cstdint>
#include <vector>

namespace platform {

struct UiNode;

class UiBehaviour : public Component {
  public:
    ~UiBehaviour() override;

    // Every live UI component; order is not kept across removals.
    static const std::vector<UiBehaviour*>& all();

    // The node this component's object got in the latest layout; null when it is hidden or not
    // under a canvas.
    const UiNode* layoutNode() const;
    // The next UI component on the same object (as of the latest layout), in creation order.
    UiBehaviour* nextOnSameObject() const { return nextOnObject_; }
    bool takesDrags() const { return (roles_ & roleDragHandler) != 0; }
    bool isGraphic() const { return (roles_ & roleGraphic) != 0; }

    // Drag notifications, for controls that take drags (the paged scroll view).
    virtual void onBeginDrag(const PointerEvent& event) { (void)event; }
    virtual void onDrag(const PointerEvent& event) { (void)event; }
    virtual void onEndDrag(const PointerEvent& event) { (void)event; }

  protected:
    enum Role : uint8_t {
        roleCanvas = 1,
        roleGraphic = 2,
        roleGroup = 4,
        rolePointerHandler = 8, // owns presses that land on it or on its children
        roleDragHandler = 16,
        roleRaycastArea = 32, // takes pointer input over its whole rect even without a graphic
        roleAfterLayout = 64, // overrides afterLayout
    };
    explicit UiBehaviour(uint8_t roles);

  private:
    friend class UiLayout;
    // Called after each rebuild on the laid-out components with roleAfterLayout (a button applies
    // its tint).
    virtual void afterLayout() {}
    static std::vector<UiBehaviour*>& list();
    static inline uint64_t membershipVersion_ = 0; // changes whenever a UI component comes or goes
    size_t listIndex_ = 0;
    uint8_t roles_;
    uint64_t serial_; // creation order, to keep a stable order on one object
    UiBehaviour* nextOnObject_ = nullptr;
    int node_ = -1;
    uint32_t nodeStamp_ = 0; // node_ belongs to the layout with this stamp
};

} // namespace platform
