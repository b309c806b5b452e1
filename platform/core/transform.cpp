/*
 * Stores local position, rotation and scale as the source of truth and derives the world matrix
 * and world rotation from them on demand. Setters write local values and call markDirty, which
 * flags the subtree; world getters call refresh, which recomputes through the parents and clears
 * the flag. World setters first convert into the parent's space, so they end in local values too.
 * setParent changes both ends of the parent and child link, flags the moved subtree and then tells
 * the engine.
 */
#include "platform/core/transform.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/mathUtil.hpp"

#include <algorithm>
#include <climits>
#include <glm/gtc/matrix_transform.hpp>

namespace platform {
namespace {

// Scaling the rotation's columns equals translation * rotation * scale: a point is scaled first,
// then turned, then moved.
glm::mat4 composeLocal(glm::vec3 position, glm::quat rotation, glm::vec3 scale) {
    glm::mat4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = glm::vec4(position, 1.f);
    return m;
}

// A zero parent scale cannot be divided out; keep the wanted world scale as it is then.
float divideScale(float world, float parent) {
    return parent != 0.f ? world / parent : world;
}

} // namespace

Transform::~Transform() = default;

void Transform::markDirty() {
    if (dirty_) return; // its descendants are dirty already
    dirty_ = true;
    for (Transform* child : children_)
        child->markDirty();
}

void Transform::refresh() const {
    if (!dirty_) return;
    const glm::mat4 local = composeLocal(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // The parent goes first because its world values are read next. Cleaning from the top down
        // also keeps the rule markDirty relies on: a dirty object never has a clean descendant.
        parent_->refresh();
        world_ = parent_->world_ * local;
        // Rotation is carried apart from the matrix, whose columns also hold scale; normalizing
        // stops rounding errors from growing down a deep hierarchy.
        worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::setLocalPosition(glm::vec3 position) {
    localPosition_ = position;
    markDirty();
}

void Transform::setLocalRotation(glm::quat rotation) {
    localRotation_ = glm::normalize(rotation);
    markDirty();
}

void Transform::setLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    markDirty();
}

glm::vec3 Transform::localEulerAngles() const {
    return eulerFromQuat(localRotation_);
}
void Transform::setLocalEulerAngles(glm::vec3 degrees) {
    setLocalRotation(quatFromEuler(degrees));
}

glm::vec3 Transform::position() const {
    refresh();
    return glm::vec3(world_[3]);
}

void Transform::setPosition(glm::vec3 position) {
    // Under an unrotated parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    localPosition_ = parent_ ? parent_->inverseTransformPoint(position) : position;
    markDirty();
}

glm::quat Transform::rotation() const {
    refresh();
    return worldRotation_;
}

void Transform::setRotation(glm::quat rotation) {
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation);
    markDirty();
}

glm::vec3 Transform::eulerAngles() const {
    return eulerFromQuat(rotation());
}
void Transform::setEulerAngles(glm::vec3 degrees) {
    setRotation(quatFromEuler(degrees));
}

void Transform::setPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    setPosition(position);
    setRotation(rotation);
}

glm::vec3 Transform::lossyScale() const {
    refresh();
    // Undoing the world rotation leaves the scale on the diagonal; skew lands off the diagonal and
    // is dropped. worldRotation_ is built from rotations alone, so a mirrored axis keeps its minus
    // sign.
    const glm::mat3 scaleOnly = glm::mat3_cast(glm::inverse(worldRotation_)) * glm::mat3(world_);
    return {scaleOnly[0][0], scaleOnly[1][1], scaleOnly[2][2]};
}

const glm::mat4& Transform::localToWorldMatrix() const {
    refresh();
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1.f, 0.f, 0.f);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0.f, 1.f, 0.f);
}
glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0.f, 0.f, 1.f);
}

void Transform::translate(glm::vec3 offset, Space relativeTo) {
    // transformDirection ignores scale, so a self offset of (0, 0, 1) moves one world unit along
    // forward even when the object is scaled by 2.
    setPosition(position() + (relativeTo == Space::self ? transformDirection(offset) : offset));
}

void Transform::rotate(glm::vec3 eulerDegrees, Space relativeTo) {
    const glm::quat turn = quatFromEuler(eulerDegrees);
    // A turn multiplied on the right acts about the object's own axes, on the left about the
    // world's.
    if (relativeTo == Space::self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Transform::rotate(glm::vec3 axis, float degrees, Space relativeTo) {
    const glm::quat turn = angleAxis(degrees, axis);
    if (relativeTo == Space::self)
        setLocalRotation(localRotation_ * turn);
    else
        setRotation(turn * rotation());
}

void Transform::lookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
    const glm::vec3 direction = worldPoint - position();
    // A point at the object's own position gives no direction, so the rotation then stays as it
    // is.
    if (glm::dot(direction, direction) > 0.f) setRotation(lookRotation(direction, worldUp));
}

glm::vec3 Transform::transformPoint(glm::vec3 localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 worldPoint) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1.f));
}

glm::vec3 Transform::transformDirection(glm::vec3 localDirection) const {
    return rotation() * localDirection;
}

glm::vec3 Transform::inverseTransformDirection(glm::vec3 worldDirection) const {
    return glm::inverse(rotation()) * worldDirection;
}

glm::vec3 Transform::transformVector(glm::vec3 localVector) const {
    return glm::mat3(localToWorldMatrix()) * localVector;
}

bool Transform::isChildOf(const Transform& ancestor) const {
    // The walk starts at this object, so it counts as its own child; setParent needs that to
    // refuse parenting under itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return *t;
}

void Transform::detachFromParent() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (gameObject().destroying_ || (parent && parent->gameObject().destroying_)) {
        // Moving out of a hierarchy that is being destroyed would leave a half-destroyed object
        // behind; moving into one would destroy an object without its onDisable / onDestroy.
        Log::error("setParent: \"" + gameObject().name() + "\" cannot move while its hierarchy is destroyed");
        return;
    }
    // Such a link would close a loop, and every walk up the parents, root() included, would never
    // end.
    if (parent && parent->isChildOf(*this)) {
        Log::error("setParent: \"" + gameObject().name() + "\" cannot go under itself or its own child");
        return;
    }
    // World values must be read before the links change, since they are computed through parent_.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    Transform* oldParent = parent_;
    detachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->inverseTransformPoint(worldPosition);
            localRotation_ = glm::normalize(glm::inverse(parent->rotation()) * worldRotation);
            const glm::vec3 parentScale = parent->lossyScale();
            localScale_ = {divideScale(worldScale.x, parentScale.x), divideScale(worldScale.y, parentScale.y),
                           divideScale(worldScale.z, parentScale.z)};
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
    }
    // Force the walk: this subtree may be clean while its new parent is dirty.
    dirty_ = false;
    markDirty();
    // Called last, so the engine sees the links and local values of the finished move.
    Engine::current().parentChanged(gameObject(), oldParent);
}

Transform* Transform::getChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::find(std::string_view name) const {
    // For "a/b/c", first is "a" and "b/c" is passed on to that child; without a slash, first is
    // the whole name.
    const size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    for (Transform* child : children_) {
        if (child->gameObject().name() != first) continue;
        if (slash == std::string_view::npos) return child;
        // Siblings may share a name, so a failed descent goes on to the next match instead of
        // giving up.
        if (Transform* found = child->find(name.substr(slash + 1))) return found;
    }
    return nullptr;
}

namespace {

// The index counts positions after the item is taken out: in [A, B, C], moving A to 1 gives [B, A,
// C]. Negative values mean the front, values past the end mean last, and an item not in the list
// changes nothing.
template <class T>
void moveWithin(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) return;
    list.erase(it);
    const size_t at = std::min(static_cast<size_t>(std::max(index, 0)), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
}

} // namespace

int Transform::siblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    // Objects without a parent take their order from the engine's root list.
    const auto& roots = Engine::current().roots_;
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    return static_cast<int>(it - roots.begin());
}

void Transform::setSiblingIndex(int index) {
    if (parent_)
        moveWithin(parent_->children_, this, index);
    else
        moveWithin(Engine::current().roots_, &gameObject(), index);
}

void Transform::setAsLastSibling() {
    // moveWithin clamps this to the end of the list.
    setSiblingIndex(INT_MAX);
}

} // namespace platform
