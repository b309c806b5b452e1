/*
 * Pages turn by moving one value, the content's anchored x, between multiples of the negative page
 * width. update() and onBeginDrag() do nothing until initialise() finds a laid-out width, so each
 * of them tries it first. A drag writes the x directly; on release setPage() picks the target and
 * update() eases towards it. dragging_ and easing_ keep the two from writing the x at the same
 * time.
 */
#include "platform/ui/scrollSnapRect.hpp"

#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/uiLayout.hpp"

#include <algorithm>
#include <cmath>

namespace platform {

Transform* ScrollSnapRect::contentTransform() const {
    // An explicit `content` wins over the first child. The result is null when there is neither,
    // so callers check it or fall back to zero.
    if (GameObject* object = content.get()) return &object->transform();
    Transform& own = const_cast<ScrollSnapRect*>(this)->transform();
    return own.childCount() > 0 ? own.getChild(0) : nullptr;
}

int ScrollSnapRect::pageCount() const {
    const Transform* c = contentTransform();
    return c ? c->childCount() : 0;
}

float ScrollSnapRect::pageWidth() const {
    const UiNode* node = layoutNode();
    return node ? node->rect.size.x : 0.f;
}

float ScrollSnapRect::contentX() const {
    const Transform* c = contentTransform();
    return c ? c->anchoredPosition.x : 0.f;
}

void ScrollSnapRect::setContentX(float x) {
    if (Transform* c = contentTransform()) c->anchoredPosition.x = x;
}

int ScrollSnapRect::nearestPage(float x) const {
    const float width = pageWidth();
    const int count = pageCount();
    if (width <= 0.f || count == 0) return 0;
    // The content moves left as the page number grows, hence the minus: with a width of 800, x =
    // -1250 gives 1.56, which rounds to page 2. The clamp keeps an x dragged past either end on
    // the first or last page.
    return std::clamp(static_cast<int>(std::lround(-x / width)), 0, count - 1);
}

glm::vec2 ScrollSnapRect::toLocal(glm::vec2 screenVector) const {
    const UiNode* node = layoutNode();
    // Pixels become the view's own units: at 2 pixels per unit a 300 pixel drag is 150 units. A
    // node whose transform has no inverse yields no movement.
    return node && node->invertible ? node->fromScreen.applyToVector(screenVector) : glm::vec2(0.f);
}

void ScrollSnapRect::awake() {
    Transform* c = contentTransform();
    if (!c) return;
    CanvasGroup* group = c->gameObject().getComponent<CanvasGroup>();
    // A group already on the content keeps its own alpha; veil_ then stays empty and initialise()
    // has nothing to reveal.
    if (!group) {
        group = &c->gameObject().addComponent<CanvasGroup>();
        veil_ = Ref<CanvasGroup>(*group);
        group->alpha = 0.f;
    }
}

void ScrollSnapRect::start() {
    if (Button* b = previousButton.get()) b->onClick.add(this, &ScrollSnapRect::previousPage);
    if (Button* b = nextButton.get()) b->onClick.add(this, &ScrollSnapRect::nextPage);
}

void ScrollSnapRect::onDestroy() {
    if (Button* b = previousButton.get()) b->onClick.removeAll(this);
    if (Button* b = nextButton.get()) b->onClick.removeAll(this);
}

bool ScrollSnapRect::initialise() {
    // Needs the viewport's width, known once the layout has placed this view.
    const float width = pageWidth();
    Transform* c = contentTransform();
    if (width <= 0.f || !c) return false;
    for (int i = 0; i < c->childCount(); ++i)
        c->getChild(i)->anchoredPosition.x = width * static_cast<float>(i);
    initialised_ = true;
    // Jumps rather than eases, so the view opens on its starting page; the veil is lifted only
    // once the pages and the content are in place.
    setPage(startingPage, false);
    if (CanvasGroup* veil = veil_.get()) veil->alpha = 1.f;
    return true;
}

void ScrollSnapRect::setPage(int page, bool animate) {
    const int count = pageCount();
    // Clamping here lets nextPage(), previousPage() and a fast swipe ask for a page beyond either
    // end.
    page_ = count > 0 ? std::clamp(page, 0, count - 1) : 0;
    targetX_ = -pageWidth() * static_cast<float>(page_);
    easing_ = animate;
    if (!animate) setContentX(targetX_);
    refreshControls();
}

void ScrollSnapRect::update() {
    if (!initialised_ && !initialise()) return;
    if (easing_ && !dragging_) {
        // Each frame covers a share of the remaining way: at rate 10 and 0.016 s the share is
        // 0.16, so heading for -800 from 0 the first step reaches -128. The cap at 1 keeps a long
        // frame from overshooting.
        const float t = std::min(1.f, decelerationRate * Time::unscaledDeltaTime());
        float x = contentX() + (targetX_ - contentX()) * t;
        // Ever smaller steps would take long to arrive, so the last half unit is snapped and the
        // easing ends.
        if (std::abs(targetX_ - x) < 0.5f) {
            x = targetX_;
            easing_ = false;
        }
        setContentX(x);
    }
    refreshControls();
}

void ScrollSnapRect::refreshControls() {
    const int count = pageCount();
    if (Button* b = previousButton.get()) b->interactable = page_ > 0;
    if (Button* b = nextButton.get()) b->interactable = page_ < count - 1;
    for (size_t i = 0; i < pageIndicators.size(); ++i)
        if (Image* indicator = pageIndicators[i].get())
            indicator->color =
                static_cast<int>(i) == page_ ? selectedIndicatorColor : unselectedIndicatorColor;
}

void ScrollSnapRect::onBeginDrag(const PointerEvent& event) {
    (void)event;
    if (!initialised_ && !initialise()) return;
    dragging_ = true;
    // Catches a page in mid-turn: the drag continues from wherever the content is now.
    easing_ = false;
    dragStartX_ = contentX();
    dragStartPage_ = nearestPage(dragStartX_);
    dragStartTime_ = Time::unscaledTime();
}

void ScrollSnapRect::onDrag(const PointerEvent& event) {
    if (!dragging_) return;
    // Measured from the press each time instead of summed over events, so errors do not build up.
    setContentX(dragStartX_ + toLocal(event.position - event.pressPosition).x);
}

void ScrollSnapRect::onEndDrag(const PointerEvent& event) {
    if (!dragging_) return;
    dragging_ = false;
    const float distance = toLocal(event.position - event.pressPosition).x;
    setContentX(dragStartX_ + distance);
    // Both limits must hold. With the defaults, -150 units in 0.2 s from page 1 turns to page 2,
    // even though the nearest page may still be 1.
    const bool fast = Time::unscaledTime() - dragStartTime_ < fastSwipeThresholdTime &&
                      std::abs(distance) > fastSwipeThresholdDistance;
    // A swipe to the left brings the next page in from the right.
    setPage(fast ? dragStartPage_ + (distance < 0.f ? 1 : -1) : nearestPage(contentX()));
}

} // namespace platform
