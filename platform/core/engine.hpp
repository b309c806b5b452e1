#pragma once
// The engine: one live instance per process (Engine::current()), which owns every game object,
// the registered scenes, the routines and the modules, and runs the frame.
//
// Engine::tick(realDelta) runs one frame in this order:
//   1. time: unscaledDeltaTime = min(realDelta, 1/3 s); deltaTime = that * timeScale; frameCount + 1
//   2. pending start calls, in creation order
//   3. fixed steps of 0.02 s from an accumulator of scaled time: fixedUpdate on all, then the
//      modules' fixedStep (physics and its contact calls); none at timeScale 0
//   4. modules' processInput (input becomes readable, UI pointer events)
//   5. update on all
//   6. routines resume (next frame, seconds passed, conditions now holding)
//   7. lateUpdate on all
//   8. deferred destructions
//   9. modules' render
//  10. routines waiting for the end of the frame resume
//  11. a requested scene load happens, then the modules' sceneLoaded

#include "platform/core/engineModule.hpp"
#include "platform/core/gameObject.hpp"
#include "platform/core/routineScheduler.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/transform.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

class Engine {
  public:
    // Becomes the current engine; the clocks start from zero.
    Engine();
    // Destroys every object (kept ones too, with onDisable / onDestroy) and stops all routines.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The live engine. Aborts with a message when there is none.
    static Engine& current();
    static Engine* currentOrNull();

    void tick(float realDelta);

    // The clocks and the fixed-step accumulator between frames: what a frame's timing depends
    // on besides its step, so a run recorded mid-session can be stepped again from where it began.
    struct ClockState {
        double time = 0;
        double unscaledTime = 0;
        double deltaTime = 0;
        double unscaledDeltaTime = 0;
        int64_t frameCount = 0;
        float timeScale = 1.f;
        double fixedAccumulator = 0;
    };
    ClockState clockState() const;
    void setClockState(const ClockState& state);

    // Scenes.
    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    // Takes effect at step 11 of the current (or next) frame. An unknown name is logged as an
    // error and changes nothing.
    void loadScene(std::string_view name);
    // A scene from a builder directly (tests), under the given name; also at step 11.
    void loadScene(SceneBuilder builder, std::string name = "TestScene");
    // Loads at once, as step 11 would (for the first scene of a front end and for tests).
    // Inside a frame or a scene load it falls back to the deferred load.
    void loadSceneNow(std::string_view name);
    void loadSceneNow(SceneBuilder builder, std::string name = "TestScene");
    bool isSceneLoadPending() const { return pendingLoad_.requested; }
    Scene& activeScene() { return scene_; }

    // Modules are called in the order added; not owned.
    void addModule(EngineModule* module);
    void removeModule(EngineModule* module);

    // Calls onApplicationPause on every enabled component of every active object.
    void broadcastApplicationPause(bool paused);

    // Objects. Inside a scene or template builder, creation steps wait for the builder's end.
    GameObject& createGameObject(std::string name, Transform* parent = nullptr);
    // Builds the template; under `parent` its local values are kept.
    GameObject& instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr);
    // Builds the template and places its root at the world position and rotation.
    GameObject& instantiate(const ObjectTemplate& objectTemplate, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    // Deferred to step 8 of the frame (the first one at least `delay` game seconds away).
    // Destroying a Transform is refused (logged); destroy its object instead.
    void destroy(GameObject& object, float delay = 0.f);
    void destroy(Component& component, float delay = 0.f);
    // Keeps a root object (and its children) across scene loads; for a component, its object.
    void dontDestroyOnLoad(GameObject& object);
    void dontDestroyOnLoad(Component& component);

    template <class T>
    T* findObjectOfType() const {
        return dynamic_cast<T*>(findFirstComponent(&detail::componentIs<T>));
    }
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<Component*> found;
        findComponents(&detail::componentIs<T>, found);
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found)
            out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    GameObject* findGameObject(std::string_view nameOrPath) const;
    GameObject* findGameObjectWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;

    // Every root object, kept ones included, in order.
    const std::vector<GameObject*>& rootObjects() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    RoutineScheduler& routines() { return routines_; }
    // True from the start of a frame to its end (loadSceneNow is deferred then).
    bool inFrame() const { return inFrame_; }

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;
    friend class Scene;

    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    struct PendingLoad {
        bool requested = false;
        std::string name;
        SceneBuilder builder;
    };

    // Creation and activation.
    void beginBuild();
    void endBuild();
    void runCreationSteps(std::vector<Ref<GameObject>>& batch);
    void componentAttached(Component& component);
    void refreshComponent(Component& component);
    void refreshObject(GameObject& object);
    void activeSelfChanged(GameObject& object);
    void parentChanged(GameObject& object, Transform* oldParent);
    void updateActiveInHierarchy(GameObject& object, std::vector<GameObject*>& changed);
    void enterLists(Component& component);
    void leaveLists(Component& component);

    // Destruction.
    void destroyNow(GameObject& object);
    void destroyNow(Component& component);
    void runDeferredDestructions();
    void removeFromRoots(GameObject& object);

    // Frame steps.
    void runStarts();
    void runFixedSteps();
    void runList(int list);
    void performSceneLoad();
    void buildScene(const std::string& name, const SceneBuilder& builder);

    Component* findFirstComponent(detail::ComponentMatch match) const;
    void findComponents(detail::ComponentMatch match, std::vector<Component*>& out) const;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    Scene scene_;
    PendingLoad pendingLoad_;
    std::vector<EngineModule*> modules_;

    std::vector<GameObject*> objects_; // owned
    std::vector<GameObject*> roots_;
    int buildDepth_ = 0;
    std::vector<Ref<GameObject>> building_;

    std::vector<Component*> lists_[3]; // update, lateUpdate, fixedUpdate; null where removed
    bool listHasHoles_[3] = {false, false, false};
    std::vector<Component*> pendingStarts_;
    std::vector<Component*> runningStarts_;
    std::vector<PendingDestroy> pendingDestroys_;
    // Lists reused by activeSelfChanged so showing and hiding objects in play allocates nothing;
    // one level per nested call (an onEnable that shows another object), each kept apart.
    struct ActivationScratch {
        std::vector<GameObject*> changed;
        std::vector<Ref<GameObject>> refs;
    };
    std::vector<std::unique_ptr<ActivationScratch>> activationScratch_;
    size_t activationDepth_ = 0;
    RoutineScheduler routines_;
    double fixedAccumulator_ = 0;
    bool inFrame_ = false;
    bool loadingScene_ = false;
};

// The same operations on the current engine, as game code calls them. Each hands its arguments
// on unchanged, so the members above are the one list of parameters and defaults.
template <class... Args>
GameObject& createGameObject(Args&&... args) {
    return Engine::current().createGameObject(std::forward<Args>(args)...);
}
// Spelt out, as callers place the copy with braced positions, which a forwarded argument cannot take.
inline GameObject& instantiate(const ObjectTemplate& objectTemplate, Transform* parent = nullptr) {
    return Engine::current().instantiate(objectTemplate, parent);
}
inline GameObject& instantiate(const ObjectTemplate& objectTemplate, glm::vec3 position, glm::quat rotation,
                               Transform* parent = nullptr) {
    return Engine::current().instantiate(objectTemplate, position, rotation, parent);
}
template <class... Args>
void destroy(Args&&... args) {
    Engine::current().destroy(std::forward<Args>(args)...);
}
template <class... Args>
void dontDestroyOnLoad(Args&&... args) {
    Engine::current().dontDestroyOnLoad(std::forward<Args>(args)...);
}
template <class T>
T* findObjectOfType() {
    return Engine::current().findObjectOfType<T>();
}
template <class T>
std::vector<T*> findObjectsOfType() {
    return Engine::current().findObjectsOfType<T>();
}

} // namespace platform
