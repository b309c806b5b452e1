#pragma once
// A paged horizontal scroll view. The pages are the children of `content` (by default the first
// child of this object), laid side by side one viewport width apart. A drag moves the pages
// with the finger; on release the view eases to the nearest page, or to the neighbouring page
// in the swipe's direction when the swipe was fast (shorter than `fastSwipeThresholdTime` and
// longer than `fastSwipeThresholdDistance`). The previous/next buttons (set before the view
// starts) turn one page and are not interactable at the ends; the page indicators show the
// current page in `selectedIndicatorColor`. Runs on real time, so it works while the game is
// paused. Until the first layout gives it its width the pages lie on top of each other, so they
// are not drawn until they have been laid out.

#include "platform/core/fields.hpp"
#include "platform/core/gameObject.hpp"
#include "platform/core/ref.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/uiBehaviour.hpp"

#include <vector>

namespace platform {

class ScrollSnapRect : public UiBehaviour {
  public:
    ScrollSnapRect() : UiBehaviour(roleDragHandler | roleRaycastArea) {}

    Ref<GameObject> content;
    int startingPage = 0;
    float fastSwipeThresholdTime = 0.3f;      // seconds
    float fastSwipeThresholdDistance = 100.f; // canvas units
    float decelerationRate = 10.f;            // how fast the view eases to its page (per second)
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    RefList<Image> pageIndicators;
    glm::vec4 unselectedIndicatorColor{1.f, 1.f, 1.f, 0.35f};
    glm::vec4 selectedIndicatorColor{1.f};

    int currentPage() const { return page_; }
    int pageCount() const;
    // Turns to `page` (clamped), easing there unless `animate` is false.
    void setPage(int page, bool animate = true);
    void nextPage() { setPage(page_ + 1); }
    void previousPage() { setPage(page_ - 1); }

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;
    void onBeginDrag(const PointerEvent& event) override;
    void onDrag(const PointerEvent& event) override;
    void onEndDrag(const PointerEvent& event) override;

  private:
    Transform* contentTransform() const;
    float pageWidth() const;
    float contentX() const;
    void setContentX(float x);
    int nearestPage(float x) const;
    bool initialise();
    void refreshControls();
    glm::vec2 toLocal(glm::vec2 screenVector) const;

    int page_ = 0;
    bool initialised_ = false;
    Ref<CanvasGroup> veil_; // hides the pages until they are laid side by side
    bool easing_ = false;
    bool dragging_ = false;
    float targetX_ = 0.f;
    float dragStartX_ = 0.f;
    float dragStartTime_ = 0.f;
    int dragStartPage_ = 0;

    HOPLINE_FIELDS(content, startingPage, fastSwipeThresholdTime, fastSwipeThresholdDistance,
                   decelerationRate, previousButton, nextButton, pageIndicators, unselectedIndicatorColor,
                   selectedIndicatorColor, page_, initialised_, veil_, easing_, dragging_, targetX_,
                   dragStartX_, dragStartTime_, dragStartPage_)
};

} // namespace platform
