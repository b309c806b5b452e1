/*
 * Keeps the game objects and drives them through each frame. tick sets the clock, runs queued
 * starts, fixed steps, updates, routines and late updates, and leaves requested destructions and
 * scene loads to fixed points near the end, so callbacks can ask for either while the loops are
 * running. Activation goes through refreshComponent, which compares the wanted state with the live
 * flag and moves the component on or off the per-frame lists. Those lists are walked by index and
 * hold null for components that left, because callbacks may change them during a walk.
 */
#include "platform/core/engine.hpp"

#include "platform/core/log.hpp"
#include "platform/core/time.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

Engine* currentEngine = nullptr;

// Frame times and delays are floats (0.02f * 5 falls short of 0.1f); due times are compared with
// this much slack so a wait of N frames' worth of time ends in frame N.
constexpr double timeSlack = 1e-6; // a microsecond: far below a frame, far above float rounding

// The values index lists_ and listIndex_, and are also the bit numbers that enterLists tests in
// hooks_.
enum List { updateList = 0, lateUpdateList = 1, fixedUpdateList = 2 };

// A parent comes before its children in the result and inactive objects are included. destroyNow
// relies on this order when it walks the result backwards.
void collectSubtree(GameObject& object, std::vector<GameObject*>& out) {
    out.push_back(&object);
    for (Transform* child : object.transform().children())
        collectSubtree(child->gameObject(), out);
}

} // namespace

Engine::Engine() {
    if (currentEngine) Log::error("a second engine was created; it is now the current one");
    currentEngine = this;
    Time::reset();
    scene_.engine_ = this;
}

Engine::~Engine() {
    // The destroying_ test in the loop below matters when the front root is already being
    // destroyed: destroyNow would return at once and the loop would never end.
    pendingLoad_ = {};
    // Objects created by onDestroy calls on the way out are destroyed too.
    while (!roots_.empty() && !roots_.front()->destroying_)
        destroyNow(*roots_.front());
    routines_.stopEverything();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine& Engine::current() {
    if (!currentEngine) {
        std::fputs("platform::Engine::current(): no engine exists\n", stderr);
        std::abort();
    }
    return *currentEngine;
}

Engine* Engine::currentOrNull() {
    return currentEngine;
}

// ---- frame ----

void Engine::tick(float realDelta) {
    // While this is set, loadSceneNow leaves its request pending for step 11 instead of replacing
    // the scene under the running loops.
    inFrame_ = true;

    // 1. Time. A negative or non-finite delta (a clock going backwards) counts as no time.
    const float real = std::isfinite(realDelta) ? std::clamp(realDelta, 0.f, Time::maximumDeltaTime) : 0.f;
    // A clamped delta of 0.02 at time scale 0.5 moves unscaledTime by 0.02 and time by 0.01. At
    // time scale 0 updates still run, with a deltaTime of 0.
    const float scaled = real * Time::timeScale_;
    Time::unscaledDeltaTime_ = real;
    Time::deltaTime_ = scaled;
    Time::unscaledTime_ += real;
    Time::time_ += scaled;
    ++Time::frameCount_;
    // Modules are called in the order they were added. The index loops stay valid when a call adds
    // another module.
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->frameStarted();

    runStarts();     // 2
    runFixedSteps(); // 3
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->processInput(); // 4
    runList(updateList);             // 5
    routines_.resumeAfterUpdate();   // 6
    runList(lateUpdateList);         // 7
    runDeferredDestructions();       // 8
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->render();                      // 9
    routines_.resumeAtEndOfFrame();                 // 10
    // Last of the numbered steps, so the old scene finishes its frame; the new scene's first
    // starts run in the next tick.
    if (pendingLoad_.requested) performSceneLoad(); // 11

    inFrame_ = false;
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->frameEnded();
}

// The accumulator belongs to the clock: without it, a restored game would take its next fixed step
// at a different moment.
Engine::ClockState Engine::clockState() const {
    ClockState state;
    state.time = Time::time_;
    state.unscaledTime = Time::unscaledTime_;
    state.deltaTime = Time::deltaTime_;
    state.unscaledDeltaTime = Time::unscaledDeltaTime_;
    state.frameCount = Time::frameCount_;
    state.timeScale = Time::timeScale_;
    state.fixedAccumulator = fixedAccumulator_;
    return state;
}

void Engine::setClockState(const ClockState& state) {
    Time::time_ = state.time;
    Time::unscaledTime_ = state.unscaledTime;
    Time::deltaTime_ = state.deltaTime;
    Time::unscaledDeltaTime_ = state.unscaledDeltaTime;
    Time::frameCount_ = state.frameCount;
    Time::setTimeScale(state.timeScale);
    fixedAccumulator_ = state.fixedAccumulator;
}

void Engine::runStarts() {
    // Starts queued while these run (objects made in a start) wait for the next frame.
    runningStarts_.swap(pendingStarts_);
    // Queued in enable order (a scene awakens in hierarchy order); started in creation order.
    // Entries of components destroyed while queued are null and go last.
    std::sort(runningStarts_.begin(), runningStarts_.end(), [](const Component* a, const Component* b) {
        // A null sorts after any component and two nulls compare as equal, which gives the strict
        // ordering std::sort requires.
        if (!a || !b) return a && !b;
        return a->creationSerial_ < b->creationSerial_;
    });
    for (size_t i = 0; i < runningStarts_.size(); ++i) {
        Component* c = runningStarts_[i];
        if (!c) continue; // destroyed while queued
        // Cleared before the live test; otherwise a component disabled since it was queued could
        // never be queued again by refreshComponent.
        c->startQueued_ = false;
        if (c->started_ || !c->live_) continue; // queued again when it is next enabled
        // Set before the call, so a component that disables and enables itself inside start does
        // not queue a second one.
        c->started_ = true;
        c->start();
    }
    runningStarts_.clear();
}

// With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 is carried to the next frame.
// The slack lets 0.0199999 count as a whole step; the tiny negative remainder this leaves is set
// to 0 at the end.
void Engine::runFixedSteps() {
    fixedAccumulator_ += Time::deltaTime_;
    const double step = Time::fixedDeltaTime_;
    while (fixedAccumulator_ + timeSlack >= step) {
        fixedAccumulator_ -= step;
        Time::inFixedStep_ = true;
        runList(fixedUpdateList);
        for (size_t i = 0; i < modules_.size(); ++i)
            modules_[i]->fixedStep(Time::fixedDeltaTime_);
        Time::inFixedStep_ = false;
    }
    if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

void Engine::runList(int which) {
    auto& list = lists_[which];
    // Holes are closed here and not in leaveLists, where shifting entries would make a running
    // walk skip some. [a, null, b] becomes [a, b], and the stored index of b goes from 2 to 1,
    // which leaveLists needs to find it.
    if (listHasHoles_[which]) {
        size_t kept = 0;
        for (Component* c : list) {
            if (!c) continue;
            c->listIndex_[which] = static_cast<uint32_t>(kept);
            list[kept++] = c;
        }
        list.resize(kept);
        listHasHoles_[which] = false;
    }
    // By index: calls may enable components (appended, and called this frame once started)
    // or disable them (their entry becomes null).
    for (size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        // A component enabled during the frame is in the list already, but is passed over until
        // runStarts has started it.
        if (!c || !c->started_) continue;
        switch (which) {
        case updateList:
            c->update();
            break;
        case lateUpdateList:
            c->lateUpdate();
            break;
        default:
            c->fixedUpdate();
            break;
        }
    }
}

// Bit k of hooks_ stands for list k, so a value of 5 (binary 101) enters the update and
// fixedUpdate lists. An index of UINT32_MAX means "not in this list", which makes a repeated call
// add nothing.
void Engine::enterLists(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (!(c.hooks_ & (1u << k)) || c.listIndex_[k] != UINT32_MAX) continue;
        c.listIndex_[k] = static_cast<uint32_t>(lists_[k].size());
        lists_[k].push_back(&c);
    }
}

// The place in the list is given up: a component disabled and enabled again goes to the end and is
// called after those that stayed.
void Engine::leaveLists(Component& c) {
    for (int k = 0; k < 3; ++k) {
        if (c.listIndex_[k] == UINT32_MAX) continue;
        lists_[k][c.listIndex_[k]] = nullptr;
        c.listIndex_[k] = UINT32_MAX;
        listHasHoles_[k] = true;
    }
}

// ---- modules and broadcasts ----

void Engine::addModule(EngineModule* module) {
    // Null and modules already present are ignored. The engine keeps a plain pointer, so a module
    // has to be removed before it is destroyed.
    if (module && std::find(modules_.begin(), modules_.end(), module) == modules_.end())
        modules_.push_back(module);
}

void Engine::removeModule(EngineModule* module) {
    std::erase(modules_, module);
}

void Engine::broadcastApplicationPause(bool paused) {
    // Receivers are gathered before the first call and held as Refs, because a handler may destroy
    // or disable others; those are skipped when their turn comes.
    std::vector<Ref<Component>> receivers;
    for (GameObject* root : roots_) {
        std::vector<GameObject*> subtree;
        collectSubtree(*root, subtree);
        for (GameObject* o : subtree)
            for (Component* c : o->components_)
                if (c->live_) receivers.emplace_back(c);
    }
    for (auto& r : receivers)
        if (Component* c = r.get(); c && c->live_) c->onApplicationPause(paused);
}

// ---- creation ----

GameObject& Engine::createGameObject(std::string name, Transform* parent) {
    auto* object = new GameObject(std::move(name));
    // The object remembers its slot in objects_, so destroyNow can take it out without a search.
    object->engineIndex_ = objects_.size();
    objects_.push_back(object);
    // During a build the object is only noted, which holds back awake until the builder has
    // attached components and arranged the hierarchy.
    if (buildDepth_ > 0) {
        object->constructing_ = true;
        building_.emplace_back(object);
    }
    if (parent) {
        object->transform_->parent_ = parent;
        parent->children_.push_back(object->transform_);
        object->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    } else {
        roots_.push_back(object);
    }
    return *object;
}

void Engine::beginBuild() {
    ++buildDepth_;
}

// Builds nest, and the creation steps run when the outermost one ends: after two beginBuild calls
// the first endBuild brings the depth to 1 and returns.
void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    std::vector<Ref<GameObject>> batch;
    // Taken out first, since an awake below may instantiate something and that inner build then
    // needs an empty building_.
    batch.swap(building_);
    runCreationSteps(batch);
}

void Engine::runCreationSteps(std::vector<Ref<GameObject>>& batch) {
    // Hierarchy order: each object of the batch whose parent is not of the batch, then its
    // batch descendants depth first.
    std::vector<GameObject*> order;
    order.reserve(batch.size());
    auto visit = [&order](auto& self, GameObject& o) -> void {
        order.push_back(&o);
        for (Transform* child : o.transform().children())
            if (child->gameObject().constructing_) self(self, child->gameObject());
    };
    for (auto& ref : batch) {
        GameObject* o = ref.get();
        if (!o || !o->constructing_) continue;
        Transform* parent = o->transform_->parent_;
        if (!parent || !parent->gameObject().constructing_) visit(visit, *o);
    }
    // Cleared for the whole batch before the first callback. refreshComponent ignores objects
    // still under construction, so a change that one awake makes to a later object would otherwise
    // be passed over.
    for (GameObject* o : order)
        o->constructing_ = false;
    std::vector<Ref<GameObject>> refs(order.begin(), order.end());
    // Inactive objects get no calls here; their awake comes when activeSelfChanged reaches them.
    for (auto& ref : refs)
        if (GameObject* o = ref.get(); o && o->activeInHierarchy_) refreshObject(*o);
}

void Engine::componentAttached(Component& component) {
    if (!component.gameObject_->constructing_) refreshComponent(component);
}

// Repeated calls with unchanged flags do nothing. The bookkeeping flags are set before each
// callback, so a callback that toggles its own component or object re-enters here and finds the
// current state.
void Engine::refreshComponent(Component& c) {
    GameObject& o = *c.gameObject_;
    if (o.constructing_ || o.destroying_ || c.destroying_) return;
    if (o.activeInHierarchy_ && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
        if (o.destroying_ || c.destroying_) return;
    }
    // Worked out after awake, which may have disabled the component or hidden the object.
    const bool wanted = o.activeInHierarchy_ && c.enabled_ && c.awoken_;
    if (wanted && !c.live_) {
        // The list entries and the queued start come before onEnable. If onEnable disables the
        // component, the nested call can take it off the lists again, and runStarts skips its
        // start because live_ is false.
        c.live_ = true;
        enterLists(c);
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStarts_.push_back(&c);
        }
        c.onEnable();
    } else if (!wanted && c.live_) {
        c.live_ = false;
        leaveLists(c);
        c.onDisable();
    }
}

void Engine::refreshObject(GameObject& object) {
    // By index, since awake or onEnable may add components. Such a component is refreshed on
    // attachment and again by this loop, where the second call changes nothing.
    for (size_t i = 0; i < object.components_.size(); ++i)
        refreshComponent(*object.components_[i]);
}

void Engine::updateActiveInHierarchy(GameObject& object, std::vector<GameObject*>& changed) {
    const Transform* parent = object.transform_->parent_;
    const bool active = object.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    // An object whose effective state stays the same ends the descent, because its children depend
    // on that state. Hiding a parent therefore leaves an already hidden child and its subtree out
    // of `changed`.
    if (active == object.activeInHierarchy_) return;
    object.activeInHierarchy_ = active;
    changed.push_back(&object);
    for (Transform* child : object.transform_->children_)
        updateActiveInHierarchy(child->gameObject(), changed);
}

void Engine::activeSelfChanged(GameObject& object) {
    // A callback may toggle another object and come back in here, so each nesting level uses its
    // own lists. They are kept for reuse once made.
    if (activationDepth_ == activationScratch_.size()) {
        // Sized for a whole pooled piece with its children, so showing one never grows the lists.
        auto scratch = std::make_unique<ActivationScratch>();
        scratch->changed.reserve(256);
        scratch->refs.reserve(256);
        activationScratch_.push_back(std::move(scratch));
    }
    // The entries are held by unique_ptr, so this reference stays valid when a nested call grows
    // the vector.
    ActivationScratch& scratch = *activationScratch_[activationDepth_++];
    scratch.changed.clear();
    updateActiveInHierarchy(object, scratch.changed);
    // Flags first for the whole subtree, calls after, so every call sees the final state.
    scratch.refs.assign(scratch.changed.begin(), scratch.changed.end());
    for (size_t i = 0; i < scratch.refs.size(); ++i) {
        GameObject* o = scratch.refs[i].get();
        if (!o) continue;
        // Routines depend on the object being active and not on the component's enabled flag, so
        // they are stopped here rather than in refreshComponent, and before onDisable is called.
        if (!o->activeInHierarchy_)
            for (Component* c : o->components_)
                if (c->routineCount_ > 0) routines_.stopAllOf(*c);
        refreshObject(*o);
    }
    --activationDepth_;
}

// Expects the transform to have its new parent already. The last call is needed although
// activeSelf_ did not change, because the new parent may be hidden where the old one was shown, or
// the reverse.
void Engine::parentChanged(GameObject& object, Transform* oldParent) {
    if (!oldParent) removeFromRoots(object);
    if (!object.transform_->parent_) roots_.push_back(&object);
    activeSelfChanged(object);
}

void Engine::removeFromRoots(GameObject& object) {
    // From the back: the usual case is a root made a moment ago being placed under a parent.
    auto it = std::find(roots_.rbegin(), roots_.rend(), &object);
    // The base of a reverse iterator lies one past its element, so stepping on once before base()
    // gives the forward iterator to the object itself.
    if (it != roots_.rend()) roots_.erase(std::next(it).base());
}

GameObject& Engine::instantiate(const ObjectTemplate& objectTemplate, Transform* parent) {
    // The build scope delays awake until the new object has its parent, so it runs with the active
    // state it inherits there.
    beginBuild();
    GameObject& root = objectTemplate(scene_);
    if (parent) root.transform().setParent(parent, false);
    endBuild();
    return root;
}

GameObject& Engine::instantiate(const ObjectTemplate& objectTemplate, glm::vec3 position, glm::quat rotation,
                                Transform* parent) {
    beginBuild();
    GameObject& root = objectTemplate(scene_);
    if (parent) root.transform().setParent(parent, false);
    // Set before endBuild, so that awake already sees the requested placement.
    root.transform().setPositionAndRotation(position, rotation);
    endBuild();
    return root;
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    // performSceneLoad looks at kept_ on roots alone, so the flag would do nothing for a child.
    if (object.transform_->parent_) {
        Log::warning("dontDestroyOnLoad: \"" + object.name() + "\" is not a root object; it is not kept");
        return;
    }
    object.kept_ = true;
}

void Engine::dontDestroyOnLoad(Component& component) {
    dontDestroyOnLoad(component.gameObject());
}

// ---- destruction ----

void Engine::destroy(GameObject& object, float delay) {
    // Queues the request for runDeferredDestructions. The due time is in scaled time, so a delay
    // stands still at time scale 0, and a negative delay counts as 0. A second request for the
    // same object finds its Ref empty and is dropped.
    pendingDestroys_.push_back({Ref<Object>(&object), Time::time_ + std::max(0.f, delay)});
}

void Engine::destroy(Component& component, float delay) {
    // The engine follows an object's transform_ without a null check, so the Transform has to last
    // as long as the object.
    if (dynamic_cast<Transform*>(&component)) {
        Log::error("destroy: a Transform cannot be destroyed; destroy its object \"" + component.name() +
                   "\" instead");
        return;
    }
    pendingDestroys_.push_back({Ref<Object>(&component), Time::time_ + std::max(0.f, delay)});
}

void Engine::runDeferredDestructions() {
    // The slack lets a destruction due at 0.1 happen in a frame whose summed time came to
    // 0.0999999.
    const double now = Time::time_ + timeSlack;
    // By index: onDestroy calls may ask for more destructions, which are taken in this pass.
    for (size_t i = 0; i < pendingDestroys_.size(); ++i) {
        if (pendingDestroys_[i].due > now) continue;
        Object* target = pendingDestroys_[i].target.get();
        // An empty target marks the entry as done for the erase below. The entry is indexed afresh
        // each time because onDestroy may push more requests and move the vector's storage.
        pendingDestroys_[i].target.reset();
        if (!target) continue;
        if (target->isGameObject())
            destroyNow(static_cast<GameObject&>(*target));
        else
            destroyNow(static_cast<Component&>(*target));
    }
    std::erase_if(pendingDestroys_, [](const PendingDestroy& p) { return !p.target.alive(); });
}

namespace {

void forgetStart(std::vector<Component*>& queue, Component* c) {
    // Entries are nulled and not erased, because runStarts may be walking the vector by index.
    for (Component*& queued : queue)
        if (queued == c) queued = nullptr;
}

} // namespace

// The component stays attached to its object through onDisable and onDestroy, and is unlinked and
// deleted after both. onDestroy is sent only if awake was, and the first test stops a callback
// from destroying the component twice.
void Engine::destroyNow(Component& c) {
    if (c.destroying_) return;
    c.destroying_ = true;
    if (c.routineCount_ > 0) routines_.stopAllOf(c);
    if (c.live_) {
        c.live_ = false;
        leaveLists(c);
        c.onDisable();
    }
    if (c.awoken_) c.onDestroy();
    if (c.startQueued_) {
        forgetStart(pendingStarts_, &c);
        forgetStart(runningStarts_, &c);
    }
    std::erase(c.gameObject_->components_, &c);
    delete &c;
}

void Engine::destroyNow(GameObject& object) {
    if (object.destroying_) return;
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    // The whole subtree is marked before the first callback. refreshComponent and the lookups then
    // ignore these objects, and a nested destroyNow on one of them returns at once.
    for (GameObject* o : subtree)
        o->destroying_ = true;
    for (GameObject* o : subtree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroying_ = true;
            if (c.routineCount_ > 0) routines_.stopAllOf(c);
            if (c.live_) {
                c.live_ = false;
                leaveLists(c);
                c.onDisable();
            }
        }
    }
    // A separate pass, so nothing in the subtree has been deleted yet when onDestroy runs and it
    // can still reach its relatives.
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (o->components_[i]->awoken_) o->components_[i]->onDestroy();

    if (object.transform_->parent_)
        object.transform_->detachFromParent();
    else
        removeFromRoots(object);

    // Collected again: the calls above may have added children.
    subtree.clear();
    collectSubtree(object, subtree);
    // Backwards, so children are deleted before their parents.
    for (size_t i = subtree.size(); i-- > 0;) {
        GameObject* o = subtree[i];
        for (Component* c : o->components_) {
            // Repeated for components that the callbacks above added or that started new routines;
            // a leftover list or start entry would point at freed memory.
            if (c->routineCount_ > 0) routines_.stopAllOf(*c);
            if (c->listIndex_[0] != UINT32_MAX || c->listIndex_[1] != UINT32_MAX ||
                c->listIndex_[2] != UINT32_MAX)
                leaveLists(*c);
            if (c->startQueued_) {
                forgetStart(pendingStarts_, c);
                forgetStart(runningStarts_, c);
            }
        }
        // The last object fills the freed slot: with five objects, removing index 1 moves the one
        // at index 4 there and updates its stored index. When o is itself last, the assignments
        // change nothing and pop_back removes it. The order of objects_ is therefore not kept.
        GameObject* last = objects_.back();
        objects_[o->engineIndex_] = last;
        last->engineIndex_ = o->engineIndex_;
        objects_.pop_back();
        delete o;
    }
}

// ---- scenes ----

void Engine::registerScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder.
    scenes_[std::move(name)] = std::move(builder);
}

bool Engine::hasScene(std::string_view name) const {
    return scenes_.find(name) != scenes_.end();
}

void Engine::loadScene(std::string_view name) {
    if (!hasScene(name)) {
        Log::error("loadScene: no scene named \"" + std::string(name) + "\"");
        return;
    }
    // There is a single pending slot, so the latest valid request wins.
    pendingLoad_ = {true, std::string(name), {}};
}

void Engine::loadScene(SceneBuilder builder, std::string name) {
    pendingLoad_ = {true, std::move(name), std::move(builder)};
}

void Engine::loadSceneNow(std::string_view name) {
    loadScene(name);
    // An unknown name makes no request, hence the first test. Inside a frame or another load the
    // request stays pending until step 11 of a tick.
    if (pendingLoad_.requested && !inFrame_ && !loadingScene_) performSceneLoad();
}

void Engine::loadSceneNow(SceneBuilder builder, std::string name) {
    loadScene(std::move(builder), std::move(name));
    if (!inFrame_ && !loadingScene_) performSceneLoad();
}

void Engine::performSceneLoad() {
    PendingLoad load = std::move(pendingLoad_);
    // Emptied before any callback runs, so a load requested by an onDestroy or by the builder
    // becomes a new request instead of being wiped out.
    pendingLoad_ = {};
    loadingScene_ = true;
    // Copied: a builder may register scenes.
    SceneBuilder builder = load.builder ? load.builder : scenes_.find(load.name)->second;

    // Objects made by the old scene's onDestroy calls belong to the old scene too.
    for (int pass = 0; pass < 16; ++pass) {
        // Each pass takes the roots present at that moment. The limit of 16 passes ends the loop
        // even if onDestroy calls keep creating new objects.
        std::vector<Ref<GameObject>> doomed;
        for (GameObject* root : roots_)
            if (!root->kept_) doomed.emplace_back(root);
        if (doomed.empty()) break;
        for (auto& ref : doomed)
            if (GameObject* o = ref.get()) destroyNow(*o);
    }

    // Modules are told once the old objects have been destroyed and before the builder makes new
    // ones.
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->sceneBuilding(load.name);
    buildScene(load.name, builder);
    // Cleared before sceneLoaded, so a loadSceneNow made from there outside a frame runs at once.
    loadingScene_ = false;
    for (size_t i = 0; i < modules_.size(); ++i)
        modules_[i]->sceneLoaded();
}

void Engine::buildScene(const std::string& name, const SceneBuilder& builder) {
    scene_.name_ = name;
    // Awake calls wait for endBuild, when the whole scene exists, so they can look up objects
    // built later than their own. An empty builder leaves the scene with no new objects.
    beginBuild();
    if (builder) builder(scene_);
    endBuild();
}

// ---- lookups ----

namespace {

template <class Visit>
bool walkActive(const std::vector<GameObject*>& roots, Visit&& visit) {
    auto walk = [&visit](auto& self, GameObject& o) -> bool {
        // An inactive object closes its branch, since nothing below it can be active. Otherwise
        // parents are visited before children, and a visit that returns true ends the whole walk.
        if (!o.activeInHierarchy()) return false;
        if (visit(o)) return true;
        for (Transform* child : o.transform().children())
            if (self(self, child->gameObject())) return true;
        return false;
    };
    for (GameObject* root : roots)
        if (walk(walk, *root)) return true;
    return false;
}

// The first active object, in hierarchy order, that `matches`.
template <class Match>
GameObject* firstActive(const std::vector<GameObject*>& roots, Match&& matches) {
    GameObject* found = nullptr;
    walkActive(roots, [&](GameObject& o) {
        if (!matches(o)) return false;
        found = &o;
        return true;
    });
    return found;
}

} // namespace

Component* Engine::findFirstComponent(detail::ComponentMatch match) const {
    Component* found = nullptr;
    walkActive(roots_, [&](GameObject& o) {
        // Objects being destroyed are still in the tree while their callbacks run, so they have to
        // be left out by flag.
        if (o.destroying_) return false;
        for (Component* c : o.components_)
            if (match(c)) {
                found = c;
                return true;
            }
        return false;
    });
    return found;
}

void Engine::findComponents(detail::ComponentMatch match, std::vector<Component*>& out) const {
    walkActive(roots_, [&](GameObject& o) {
        if (o.destroying_) return false;
        for (Component* c : o.components_)
            if (match(c)) out.push_back(c);
        return false;
    });
}

GameObject* Engine::findGameObject(std::string_view nameOrPath) const {
    // A slash makes the text a path from a root: "/A/B/C" loses its leading slash, "A" has to
    // match a root and "B/C" is looked up below it. Roots sharing a name are tried in turn until
    // one leads to an active object.
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        if (path.front() == '/') path.remove_prefix(1);
        const size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (GameObject* root : roots_) {
            if (root->name() != rootName || root->destroying_) continue;
            GameObject* found = root;
            if (slash != std::string_view::npos) {
                Transform* t = root->transform().find(path.substr(slash + 1));
                found = t ? &t->gameObject() : nullptr;
            }
            if (found && found->activeInHierarchy_) return found;
        }
        return nullptr;
    }
    return firstActive(roots_, [&](const GameObject& o) { return !o.destroying_ && o.name() == nameOrPath; });
}

GameObject* Engine::findGameObjectWithTag(std::string_view tag) const {
    return firstActive(roots_, [&](const GameObject& o) { return !o.destroying_ && o.tag() == tag; });
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    walkActive(roots_, [&](GameObject& o) {
        if (!o.destroying_ && o.tag() == tag) out.push_back(&o);
        // Returning false keeps the walk going, so the result lists all matches in hierarchy
        // order.
        return false;
    });
    return out;
}

} // namespace platform
