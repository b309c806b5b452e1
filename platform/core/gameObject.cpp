/*
 * Builds an object with its component list, tears it down and searches it through the transform
 * tree. The constructor puts the Transform first, attach appends every later component, and the
 * destructor deletes them from last to first. Searches walk the Transform's children or parents
 * and test components through a match function, so the templates in the header share one walk.
 * Changes of the active flag and lookups by name or tag go to the current Engine.
 */
#include "platform/core/gameObject.hpp"

#include "platform/core/engine.hpp"
#include "platform/core/transform.hpp"

namespace platform {

GameObject::GameObject(std::string name) : Object(true), name_(std::move(name)) {
    // The earlier owner is put back afterwards, not cleared: a component whose constructor creates
    // another object still finds its own owner when that inner build ends.
    GameObject* previous = std::exchange(detail::componentOwnerBeingBuilt, this);
    transform_ = new Transform();
    detail::componentOwnerBeingBuilt = previous;
    detail::ComponentType& transformType = detail::componentTypeOf<Transform>();
    transformType.fieldsKnown = true; // it holds no Refs
    // The Transform does not go through attach, so its type and started flag are set by hand and
    // no componentAttached call is made for it.
    transform_->type_ = &transformType;
    transform_->started_ = true; // nothing to start
    components_.push_back(transform_);
}

GameObject::~GameObject() {
    // Later components may refer to earlier ones (and all to the Transform) while they go.
    for (size_t i = components_.size(); i-- > 0;)
        delete components_[i];
}

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // The flag changes before the engine is told, so the engine sees the new value.
    // activeInHierarchy_ is not touched here.
    activeSelf_ = active;
    Engine::current().activeSelfChanged(*this);
}

void GameObject::attach(Component* component, uint8_t hooks, const detail::ComponentType& type) {
    component->hooks_ = hooks;
    component->type_ = &type;
    // A component without its own start counts as started from the outset.
    if (!(hooks & detail::hookStart)) component->started_ = true;
    // The component joins the list before the engine hears of it, so an awake run from that call
    // can already find it with getComponent.
    components_.push_back(component);
    Engine::current().componentAttached(*component);
}

Component* GameObject::findInChildren(detail::ComponentMatch match, bool includeInactive) const {
    // An inactive object ends the search for its whole branch, not just for itself.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    for (Component* c : components_)
        if (match(c)) return c;
    for (Transform* child : transform_->children())
        if (Component* c = child->gameObject().findInChildren(match, includeInactive)) return c;
    return nullptr;
}

void GameObject::collectInChildren(detail::ComponentMatch match, bool includeInactive,
                                   std::vector<Component*>& out) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (Component* c : components_)
        if (match(c)) out.push_back(c);
    for (Transform* child : transform_->children())
        child->gameObject().collectInChildren(match, includeInactive, out);
}

Component* GameObject::findInParents(detail::ComponentMatch match, bool includeInactive) const {
    for (const Transform* t = transform_; t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        // Upwards, an inactive object is only skipped: the parent of a hidden child may still be
        // active and hold the match.
        if (!includeInactive && !o.activeInHierarchy_) continue;
        for (Component* c : o.components_)
            if (match(c)) return c;
    }
    return nullptr;
}

GameObject* GameObject::find(std::string_view name) {
    return Engine::current().findGameObject(name);
}

GameObject* GameObject::findWithTag(std::string_view tag) {
    return Engine::current().findGameObjectWithTag(tag);
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
    return Engine::current().findGameObjectsWithTag(tag);
}

} // namespace platform
