#pragma once
// A named thing in a scene: a tag, a layer, an active flag, a Transform (its first component)
// and an ordered list of components. Created with createGameObject / Scene::createGameObject or
// by instantiating a template; owned by the engine; removed with destroy().

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform {

class Component;
class Engine;
class Transform;

namespace detail {

// The object a component under construction belongs to, so that a component's constructor can
// already reach its gameObject().
inline GameObject* componentOwnerBeingBuilt = nullptr;

enum ComponentHook : uint8_t { hookUpdate = 1, hookLateUpdate = 2, hookFixedUpdate = 4, hookStart = 8 };

// A class that inherits a call unchanged from Component gives &T::call the type of Component's
// own member; anything else (an override, or a name we cannot see) counts as overridden, so at
// worst a component is called for nothing.
template <class T>
concept inheritsUpdate = std::is_same_v<decltype(&T::update), void (Component::*)()>;
template <class T>
concept inheritsLateUpdate = std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
template <class T>
concept inheritsFixedUpdate = std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;

template <class T>
concept inheritsStart = std::is_same_v<decltype(&T::start), void (Component::*)()>;

template <class T>
constexpr uint8_t componentHooks() {
    uint8_t hooks = 0;
    if constexpr (!inheritsUpdate<T>) hooks |= hookUpdate;
    if constexpr (!inheritsLateUpdate<T>) hooks |= hookLateUpdate;
    if constexpr (!inheritsFixedUpdate<T>) hooks |= hookFixedUpdate;
    if constexpr (!inheritsStart<T>) hooks |= hookStart;
    return hooks;
}

using ComponentMatch = bool (*)(const Component*);

template <class T>
bool componentIs(const Component* c) {
    return dynamic_cast<const T*>(c) != nullptr;
}

} // namespace detail

class GameObject final : public Object {
  public:
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // False when this object or any of its ancestors is inactive.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Show or hide. Hiding calls onDisable on the components below and stops their routines.
    void setActive(bool active);

    Transform& transform() const { return *transform_; }
    Ref<GameObject> ref() { return Ref<GameObject>(*this); }
    // Kept across scene loads (dontDestroyOnLoad).
    bool isKept() const { return kept_; }

    // Adds a component built from `args`. Outside a scene or template build its awake and
    // onEnable run before this returns (when the object is active).
    template <class T, class... Args>
    T& addComponent(Args&&... args);

    // The first component of class T (or derived from it), in the order they were added.
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    // Depth first through this object and its descendants; inactive objects are skipped unless
    // includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parent and so on up.
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

    const std::vector<Component*>& components() const { return components_; }

    // The first active object of this name in all loaded scenes; a path "a/b/c" walks from a
    // root object named "a" through children. Null when none.
    static GameObject* find(std::string_view name);
    static GameObject* findWithTag(std::string_view tag);
    static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

  private:
    friend class Engine;
    friend class Transform;
    friend class Component;

    explicit GameObject(std::string name);
    void attach(Component* component, uint8_t hooks, const detail::ComponentType& type);
    Component* findInChildren(detail::ComponentMatch match, bool includeInactive) const;
    void collectInChildren(detail::ComponentMatch match, bool includeInactive,
                           std::vector<Component*>& out) const;
    Component* findInParents(detail::ComponentMatch match, bool includeInactive) const;

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool constructing_ = false; // built by a scene or template builder that has not finished yet
    bool destroying_ = false;
    bool kept_ = false;
    Transform* transform_ = nullptr;
    std::vector<Component*> components_; // owned; the Transform is the first
    size_t engineIndex_ = 0;             // position in the engine's object list
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "addComponent needs a Component class");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    struct OwnerScope {
        GameObject* previous;
        explicit OwnerScope(GameObject* owner)
            : previous(std::exchange(detail::componentOwnerBeingBuilt, owner)) {}
        ~OwnerScope() { detail::componentOwnerBeingBuilt = previous; }
    };
    T* component;
    {
        OwnerScope scope(this);
        component = detail::constructComponent<T>(std::forward<Args>(args)...);
    }
    attach(component, detail::componentHooks<T>(), detail::componentTypeOf<T>());
    return *component;
}

template <class T>
T* GameObject::getComponent() const {
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> out;
    for (Component* c : components_)
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    return dynamic_cast<T*>(findInChildren(&detail::componentIs<T>, includeInactive));
}

template <class T>
std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<Component*> found;
    collectInChildren(&detail::componentIs<T>, includeInactive, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found)
        out.push_back(dynamic_cast<T*>(c));
    return out;
}

template <class T>
T* GameObject::getComponentInParent(bool includeInactive) const {
    return dynamic_cast<T*>(findInParents(&detail::componentIs<T>, includeInactive));
}

// Component's lookups forward to its object; defined here so both classes are complete.
template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}
template <class T>
T* Component::getComponentInChildren(bool includeInactive) const {
    return gameObject_->getComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::getComponentInParent(bool includeInactive) const {
    return gameObject_->getComponentInParent<T>(includeInactive);
}

} // namespace platform
