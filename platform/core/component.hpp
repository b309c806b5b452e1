#pragma once
// Base of every behaviour attached to a game object. Override the calls you need; the engine
// makes them in the order of the frame (see engine.hpp):
//   awake       once, when the object is first active (at creation if it is active)
//   onEnable    after awake and on every later activation (object shown or component enabled)
//   start       once, at the beginning of the update phase of the frame after it was enabled
//   fixedUpdate every fixed step (0.02 s of game time); update and lateUpdate every frame
//   onDisable   on every deactivation and before destruction; onDestroy at destruction
// Inactive objects and disabled components get no update, lateUpdate, fixedUpdate or contacts.
// Components are created only by GameObject::addComponent.

#include "platform/core/componentType.hpp"
#include "platform/core/object.hpp"
#include "platform/core/ref.hpp"
#include "platform/core/routine.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Collider;
struct Collision;
struct PointerEvent;
class GameObject;
class Transform;
class Engine;

class Component : public Object {
  public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;
    // The object's name and tag (components have no names of their own).
    const std::string& name() const;
    const std::string& tag() const;
    bool compareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    Ref<Component> ref() { return Ref<Component>(*this); }

    // The class's name without namespaces ("Transform"), and where its Ref fields are.
    const detail::ComponentType& componentType() const { return *type_; }

    // Component lookups on the same object and its relatives (see GameObject).
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;

    // Runs the routine at once up to its first wait, then resumes it across frames. The routine
    // belongs to this component's object: deactivating or destroying the object stops it;
    // disabling this component does not. On an inactive object nothing starts (a warning is
    // logged) and the handle is empty.
    RoutineHandle startRoutine(Routine routine);
    void stopRoutine(RoutineHandle handle);
    void stopAllRoutines();
    bool isRoutineRunning(RoutineHandle handle) const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void onApplicationPause(bool paused) { (void)paused; }
    virtual void onPointerDown(const PointerEvent& event) { (void)event; }
    virtual void onPointerUp(const PointerEvent& event) { (void)event; }

  protected:
    Component();

  private:
    friend class Engine;
    friend class GameObject;
    friend class RoutineScheduler;

    GameObject* gameObject_ = nullptr;
    const detail::ComponentType* type_ = nullptr;
    bool enabled_ = true;
    // Engine bookkeeping.
    bool awoken_ = false;
    bool live_ = false; // onEnable delivered and not yet followed by onDisable
    bool started_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    uint8_t hooks_ = 0; // which of update / lateUpdate / fixedUpdate / start the class overrides
    uint32_t listIndex_[3] = {UINT32_MAX, UINT32_MAX, UINT32_MAX};
    uint32_t routineCount_ = 0;
    uint64_t creationSerial_ = 0; // pending starts run in creation order
};

} // namespace platform

// GameObject completes the template lookups above.
#include "platform/core/gameObject.hpp"
