/*
 * Rebuilds a flat list of nodes from the active canvases and answers touch queries on it. Within a
 * canvas a parent comes before its children and canvases follow their sort order, so a higher
 * index is drawn later and lies on top; the hit tests rely on this. A node starts from its
 * parent's alpha and input flags, then its own components adjust them. Nodes, their indices and
 * pointers to them last only until the next rebuild, and the stamp tells components which rebuild
 * their index belongs to.
 */
#include "platform/ui/uiLayout.hpp"

#include "platform/core/gameObject.hpp"
#include "platform/core/transform.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/text.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>

namespace platform {

namespace {

// Objects -> their UI components, refilled from the live list when a UI component comes or goes. Open
// addressing over a power-of-two table that only ever grows, so steady frames do not allocate.
class ObjectMap {
  public:
    void reset(size_t count) {
        // Keeps the table less than half full: 10 components ask for 21, rounded up to 32 slots.
        // Probing therefore always meets an empty slot and ends.
        const size_t wanted = std::max<size_t>(16, std::bit_ceil(count * 2 + 1));
        if (slots_.size() < wanted) slots_.resize(wanted);
        std::fill(slots_.begin(), slots_.end(), Slot{});
        // Works as a mask only because the size is a power of two.
        mask_ = slots_.size() - 1;
    }
    // Claims a slot for the object if it has none yet, and returns its chain head by reference so
    // the caller can link into it.
    UiBehaviour*& headFor(const GameObject* object) {
        size_t i = hash(object) & mask_;
        while (slots_[i].key && slots_[i].key != object)
            i = (i + 1) & mask_;
        slots_[i].key = object;
        return slots_[i].head;
    }
    UiBehaviour* find(const GameObject* object) const {
        // Stops at the first empty slot, which is sound because single entries are never removed,
        // only the whole table cleared.
        for (size_t i = hash(object) & mask_; slots_[i].key; i = (i + 1) & mask_)
            if (slots_[i].key == object) return slots_[i].head;
        return nullptr;
    }

  private:
    struct Slot {
        const GameObject* key = nullptr;
        UiBehaviour* head = nullptr;
    };
    static size_t hash(const GameObject* p) {
        // Drops the low address bits, which alignment makes nearly constant, and multiplies to
        // spread the rest; the index is then taken from higher, better mixed bits.
        const uint64_t x = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p) >> 4) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(x >> 20);
    }
    std::vector<Slot> slots_;
    size_t mask_ = 0;
};

struct LayoutState {
    uint32_t stamp = 0;
    // Starts unequal to the initial version of 0, so the first rebuild fills the map, even with no
    // components, and find() has a table to search.
    uint64_t membershipVersion = ~0ull; // of the behaviour map below
    std::vector<UiNode> nodes;
    std::vector<UiBehaviour*> afterLayout;
    std::vector<UiLayout::CanvasEntry> canvases;
    std::vector<Canvas*> roots;
    ObjectMap behaviours;
};

LayoutState& state() {
    static LayoutState s;
    return s;
}

RectAnchoring rectSpecOf(const Transform& t) {
    return RectAnchoring{t.anchorMin, t.anchorMax, t.pivot, t.anchoredPosition, t.sizeDelta};
}

} // namespace

const std::vector<UiNode>& UiLayout::nodes() {
    return state().nodes;
}
const std::vector<UiLayout::CanvasEntry>& UiLayout::canvases() {
    return state().canvases;
}

// Gives null for an index outside the current layout, -1 included.
const UiNode* UiLayout::node(int index) {
    const auto& nodes = state().nodes;
    return index >= 0 && index < static_cast<int>(nodes.size()) ? &nodes[static_cast<size_t>(index)]
                                                                : nullptr;
}

// Pointer arithmetic: `node` must be an element of the current nodes(), not a copy of one.
int UiLayout::indexOf(const UiNode& node) {
    return static_cast<int>(&node - state().nodes.data());
}

uint32_t UiLayout::stamp() {
    return state().stamp;
}

void UiLayout::collectBehaviours() {
    // Components never move between objects, so the map only changes when one comes or goes.
    LayoutState& s = state();
    if (s.membershipVersion == UiBehaviour::membershipVersion_) return;
    s.membershipVersion = UiBehaviour::membershipVersion_;
    const auto& all = UiBehaviour::all();
    s.behaviours.reset(all.size());
    for (UiBehaviour* b : all) {
        b->nextOnObject_ = nullptr;
        // Keep one object's components in creation order (the live list is not ordered).
        UiBehaviour** at = &s.behaviours.headFor(&b->gameObject());
        // Inserts by walking links rather than components: with 3 and 7 in the chain, 5 stops at
        // the link from 3 to 7, then takes it over. An empty chain or a new first entry needs no
        // special case.
        while (*at && (*at)->serial_ < b->serial_)
            at = &(*at)->nextOnObject_;
        b->nextOnObject_ = *at;
        *at = b;
    }
}

void UiLayout::collectRootCanvases() {
    LayoutState& s = state();
    s.roots.clear();
    for (UiBehaviour* b : UiBehaviour::all()) {
        if (!(b->roles_ & UiBehaviour::roleCanvas)) continue;
        auto* canvas = static_cast<Canvas*>(b);
        if (!canvas->enabled() || !canvas->gameObject().activeInHierarchy()) continue;
        bool nested = false;
        // A canvas below another enabled canvas is no root; it is visited as an ordinary node of
        // the outer one, and a second root would lay it out twice.
        for (Transform* up = canvas->transform().parent(); up && !nested; up = up->parent())
            for (UiBehaviour* b = s.behaviours.find(&up->gameObject()); b; b = b->nextOnObject_)
                if ((b->roles_ & UiBehaviour::roleCanvas) && b->enabled()) nested = true;
        if (!nested) s.roots.push_back(canvas);
    }
    // Equal sort orders fall back to creation order, since the live list changes order on removals
    // and canvases could otherwise swap places.
    std::sort(s.roots.begin(), s.roots.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortOrder != b->sortOrder ? a->sortOrder < b->sortOrder : a->serial_ < b->serial_;
    });
}

// Expects the node to be in the list already, holding its parent's values, and must run before the
// children are visited, as they copy the result.
void UiLayout::adoptBehaviours(int index) {
    LayoutState& s = state();
    UiNode& node = s.nodes[static_cast<size_t>(index)];
    node.behaviours = s.behaviours.find(node.object);
    size_t uiComponents = 1; // the Transform
    for (UiBehaviour* b = node.behaviours; b; b = b->nextOnObject_) {
        ++uiComponents;
        // Skipped after being counted: a disabled UI component has no effect on the node, yet must
        // not pass for a game behaviour below.
        if (!b->enabled()) continue;
        b->node_ = index;
        b->nodeStamp_ = s.stamp;
        const uint8_t roles = b->roles_;
        if (roles & UiBehaviour::roleGroup) {
            const auto* group = static_cast<const CanvasGroup*>(b);
            // Nested groups multiply: 0.5 inside 0.5 shows at 0.25. The two flags below can only
            // be turned off on the way down, never back on.
            node.alpha *= std::clamp(group->alpha, 0.f, 1.f);
            node.blocksRaycasts = node.blocksRaycasts && group->blocksRaycasts;
            node.interactable = node.interactable && group->interactable;
        }
        if ((roles & UiBehaviour::roleGraphic) && static_cast<const Graphic*>(b)->raycastTarget)
            node.raycastTarget = true;
        if (roles &
            (UiBehaviour::rolePointerHandler | UiBehaviour::roleDragHandler | UiBehaviour::roleRaycastArea))
            node.raycastTarget = true;
        if (roles & UiBehaviour::rolePointerHandler) node.pointerHandler = true;
        if (roles & UiBehaviour::roleDragHandler) node.dragHandler = true;
        if (roles & UiBehaviour::roleAfterLayout) s.afterLayout.push_back(b);
    }
    // Counting instead of casting keeps this cheap; which game behaviour handles the press is
    // theirs to say (the base calls do nothing).
    node.hasOtherComponents = node.object->components().size() > uiComponents;
}

void UiLayout::visit(Transform& transform, int parentIndex) {
    GameObject& object = transform.gameObject();
    // Leaves out the whole subtree, so its components keep an old stamp.
    if (!object.activeSelf()) return;
    LayoutState& s = state();
    // Built aside and appended whole: the append may move the parent, which is read here first.
    const UiNode& parent = s.nodes[static_cast<size_t>(parentIndex)];

    // Anchors are resolved against the parent's rectangle, and the node's own space then has its
    // origin at the pivot, which is where rotation and scale apply.
    const RectPlacement placement = placeRect(parent.rect, rectSpecOf(transform));
    const glm::vec3 scale = transform.localScale();
    const Affine2 local = Affine2::translateRotateScale(
        placement.pivotInParent, zRotationCosSin(transform.localRotation()), {scale.x, scale.y});

    UiNode node;
    node.object = &object;
    node.parent = parentIndex;
    node.canvas = parent.canvas;
    node.toScreen = parent.toScreen * local;
    // A scale of 0 leaves no inverse; the flag must be checked before fromScreen is used.
    node.invertible = node.toScreen.tryInverse(node.fromScreen);
    node.rect = placement.rect;
    node.alpha = parent.alpha;
    node.blocksRaycasts = parent.blocksRaycasts;
    node.interactable = parent.interactable;
    const int index = static_cast<int>(s.nodes.size());
    s.nodes.push_back(node);
    // Passes the index, not a reference, because the list may have moved during the append.
    adoptBehaviours(index);

    for (Transform* child : transform.children())
        visit(*child, index);
}

void UiLayout::layOutCanvas(Canvas& canvas, glm::vec2 screenPixels) {
    LayoutState& s = state();
    UiLayout::CanvasEntry entry;
    entry.canvas = &canvas;
    entry.scale = canvas.scaleFactorFor(screenPixels);
    entry.firstNode = static_cast<int>(s.nodes.size());

    // The canvas covers the screen; its own space has the origin at the screen's centre.
    UiNode root;
    root.object = &canvas.gameObject();
    // Read before the entry is appended, so it is the index this canvas is about to get.
    root.canvas = static_cast<int>(s.canvases.size());
    root.toScreen = Affine2::uniformScale(entry.scale);
    root.toScreen.offset = screenPixels * 0.5f;
    root.invertible = root.toScreen.tryInverse(root.fromScreen);
    // At 1920 x 1080 pixels and scale 2 the canvas measures 960 x 540 units, from (-480, -270);
    // that corner maps to -480 * 2 + 960 = 0 on the screen.
    const glm::vec2 size = screenPixels / entry.scale;
    root.rect = Rect{-size * 0.5f, size};
    s.nodes.push_back(root);
    adoptBehaviours(entry.firstNode);

    for (Transform* child : canvas.transform().children())
        visit(*child, entry.firstNode);

    // One past the last node, so the canvas owns the range from firstNode up to but not including
    // endNode.
    entry.endNode = static_cast<int>(s.nodes.size());
    s.canvases.push_back(entry);
}

void UiLayout::rebuild(glm::vec2 screenPixels) {
    LayoutState& s = state();
    s.nodes.clear();
    s.canvases.clear();
    s.afterLayout.clear();
    if (++s.stamp == 0) s.stamp = 1; // 0 is what a component that was never laid out holds
    // The order matters from here: label sizes are fixed for the whole layout, and the search for
    // nested canvases reads the map that collectBehaviours() fills.
    Text::refreshSizeScale();
    collectBehaviours();
    collectRootCanvases();
    for (Canvas* canvas : s.roots)
        layOutCanvas(*canvas, screenPixels);
    // Runs once all canvases are done, when the node list no longer grows and node pointers stay
    // put.
    for (UiBehaviour* b : s.afterLayout)
        b->afterLayout();
}

namespace {

float& minimumTouch() {
    static float pixels = 0.f;
    return pixels;
}

// Screen pixels from `screenPoint` to the control's rectangle, or a negative number when the
// point is beyond the rectangle grown to `minimum` screen pixels a side.
float touchDistance(const UiNode& n, glm::vec2 screenPoint, float minimum) {
    if (!n.pointerHandler || !n.interactable || !n.blocksRaycasts || !n.invertible) return -1.f;
    // Length of each axis on screen gives pixels per unit, whatever the rotation.
    const glm::vec2 perUnit{glm::length(n.toScreen.linear[0]), glm::length(n.toScreen.linear[1])};
    if (perUnit.x <= 0.f || perUnit.y <= 0.f) return -1.f;
    const glm::vec2 p = n.fromScreen.apply(screenPoint);
    // Half of what is missing goes to each side: 20 units at 2 pixels per unit with a minimum of
    // 88 pixels need 44 - 20 = 24 more, so 12 a side. A control that is large enough grows by 0.
    const glm::vec2 grow = glm::max(glm::vec2(minimum) / perUnit - n.rect.size, glm::vec2(0.f)) * 0.5f;
    // Zero on an axis where the point is within the rectangle, so a point inside has distance 0.
    const glm::vec2 outside = glm::max(glm::max(n.rect.min - p, p - n.rect.max()), glm::vec2(0.f));
    if (outside.x > grow.x || outside.y > grow.y) return -1.f;
    // Back in pixels, so that controls of differently scaled canvases can be compared.
    return glm::length(outside * perUnit);
}

} // namespace

void UiLayout::setMinimumTouchSize(float pixels) {
    minimumTouch() = std::max(pixels, 0.f);
}

float UiLayout::minimumTouchSize() {
    return minimumTouch();
}

int UiLayout::hitTest(glm::vec2 screenPoint) {
    const auto& nodes = state().nodes;
    int exact = -1;
    // From the last node down, so the first hit is the topmost one.
    for (int i = static_cast<int>(nodes.size()) - 1; i >= 0 && exact < 0; --i)
        if (nodes[static_cast<size_t>(i)].hitBy(screenPoint)) exact = i;
    // The enlarged areas are skipped when the minimum is 0 or when the press already belongs to a
    // control, so a neighbour's margin cannot take a direct hit.
    const float minimum = minimumTouch();
    if (minimum <= 0.f || (exact >= 0 && nodes[static_cast<size_t>(pressTargetFor(exact))].pointerHandler))
        return exact;
    // Only controls drawn above what the press landed on: a window's shade keeps the menu
    // below it from being pressed through it.
    int nearest = exact;
    float nearestDistance = std::numeric_limits<float>::max();
    for (int i = static_cast<int>(nodes.size()) - 1; i > exact; --i) {
        const float distance = touchDistance(nodes[static_cast<size_t>(i)], screenPoint, minimum);
        // Strictly smaller, so of two controls at the same distance the one on top, met first,
        // keeps the press.
        if (distance >= 0.f && distance < nearestDistance) {
            nearest = i;
            nearestDistance = distance;
        }
    }
    return nearest;
}

// Climbs to the closest node that may handle a press, so a touch on a button's caption reaches the
// button. With no such ancestor the node itself is returned, and a negative index comes back
// unchanged.
int UiLayout::pressTargetFor(int index) {
    const auto& nodes = state().nodes;
    for (int i = index; i >= 0; i = nodes[static_cast<size_t>(i)].parent) {
        const UiNode& n = nodes[static_cast<size_t>(i)];
        if (n.pointerHandler || n.hasOtherComponents) return i;
    }
    return index;
}

// Unlike pressTargetFor(), gives -1 when no node on the way up takes drags.
int UiLayout::dragTargetFor(int index) {
    const auto& nodes = state().nodes;
    for (int i = index; i >= 0; i = nodes[static_cast<size_t>(i)].parent)
        if (nodes[static_cast<size_t>(i)].dragHandler) return i;
    return -1;
}

// Screen pixels per unit of the node's canvas, without the scales of the objects between; 1 for an
// index outside the layout.
float UiLayout::scaleOf(int index) {
    const UiNode* n = node(index);
    return n ? state().canvases[static_cast<size_t>(n->canvas)].scale : 1.f;
}

} // namespace platform
