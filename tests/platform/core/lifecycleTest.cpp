/*
 * Tests the order in which the engine wakes, starts, updates, disables and destroys components,
 * and in which frame each call comes. Recorders append "name.method" to one shared list, and
 * takeCalls returns what was added since it was last called, so a bare takeCalls discards the
 * setup. Creating an object outside a scene builder wakes it at once, while start waits for a
 * tick. Destroy requests and scene loads wait for later steps of a frame. Tests construct their
 * Engine before creating objects, because the free functions take no engine argument and rely on
 * shared state.
 */
#include "tests/support/callRecorder.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace platform;
using namespace coreTest;
using ::testing::ElementsAre;

namespace {

TEST(Lifecycle, StartRunsInTheFrameAfterAwakeAndBeforeTheFirstUpdate) {
    Engine engine;
    auto& object = createGameObject("a");
    object.addComponent<CallRecorder>("a");
    // Both calls have already happened inside addComponent, before any tick.
    EXPECT_THAT(takeCalls(), ElementsAre("a.awake", "a.onEnable"));

    engine.tick(frame);
    EXPECT_THAT(takeCalls(), ElementsAre("a.start", "a.update", "a.lateUpdate"));
    engine.tick(frame);
    EXPECT_THAT(takeCalls(), ElementsAre("a.update", "a.lateUpdate"));
}

// A component created while others update gets awake at once, start and update next frame.
class Spawner : public Component {
  public:
    void update() override {
        // Spawns once only. In the second frame this returns without recording, which leaves just
        // the calls of "late" in the list.
        if (spawned_) return;
        spawned_ = true;
        calls().push_back("spawner.update");
        createGameObject("late").addComponent<CallRecorder>("late");
        // Marks the return from addComponent: awake and onEnable land before it, so they ran
        // inside the call and were not queued.
        calls().push_back("spawner.afterSpawn");
    }

  private:
    bool spawned_ = false;
};

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    Engine engine;
    createGameObject("spawner").addComponent<Spawner>();
    engine.tick(frame);
    EXPECT_THAT(takeCalls(),
                ElementsAre("spawner.update", "late.awake", "late.onEnable", "spawner.afterSpawn"));
    engine.tick(frame);
    EXPECT_THAT(takeCalls(), ElementsAre("late.start", "late.update", "late.lateUpdate"));
}

TEST(Lifecycle, SceneIsBuiltWholeBeforeAnyAwakeInHierarchyOrderThenStartsInCreationOrder) {
    Engine engine;
    engine.loadSceneNow([&](Scene& scene) {
        auto& root = scene.createGameObject("root");
        root.addComponent<CallRecorder>("root");
        auto& other = scene.createGameObject("other");
        other.addComponent<CallRecorder>("other");
        // Created after "other" but placed under "root", so the two orders differ: awake goes
        // root, child, other by hierarchy, and start goes root, other, child by creation.
        auto& child = scene.createGameObject("child", &root.transform());
        child.addComponent<CallRecorder>("child");
        auto& hidden = scene.createGameObject("hidden");
        hidden.addComponent<CallRecorder>("hidden");
        // Switched off before the builder ends, so loading the scene skips its awake.
        hidden.setActive(false);
        EXPECT_TRUE(calls().empty()) << "no awake while the builder runs";
    });
    EXPECT_THAT(takeCalls(), ElementsAre("root.awake", "root.onEnable", "child.awake", "child.onEnable",
                                         "other.awake", "other.onEnable"));
    engine.tick(frame);
    auto firstFrame = takeCalls();
    // Keeps the three start calls and drops the updates that follow them in the same frame.
    firstFrame.resize(3);
    EXPECT_THAT(firstFrame, ElementsAre("root.start", "other.start", "child.start"));

    // The inactive object wakes at its first activation.
    GameObject* hidden = nullptr;
    // GameObject::find sees only active objects, so the hidden one is looked up among the scene's
    // roots.
    for (GameObject* o : engine.activeScene().rootObjects())
        if (o->name() == "hidden") hidden = o;
    ASSERT_NE(hidden, nullptr);
    hidden->setActive(true);
    EXPECT_THAT(takeCalls(), ElementsAre("hidden.awake", "hidden.onEnable"));
}

TEST(Lifecycle, InactiveObjectsAndDisabledComponentsGetNoFrameCalls) {
    Engine engine;
    auto& parent = createGameObject("parent");
    auto& child = createGameObject("child", &parent.transform());
    auto& recorder = child.addComponent<CallRecorder>("child");
    auto& other = createGameObject("other").addComponent<CallRecorder>("other");
    engine.tick(0.02f);
    takeCalls();

    // Switches off the child through its parent, while the next line switches off a component on
    // an object that stays active. Both paths have to give onDisable and stop the frame calls.
    parent.setActive(false);
    other.setEnabled(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag is untouched, which is why it comes back when the parent does.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_THAT(takeCalls(), ElementsAre("child.onDisable", "other.onDisable"));
    engine.tick(0.02f);
    EXPECT_TRUE(takeCalls().empty());

    parent.setActive(true);
    other.setEnabled(true);
    EXPECT_THAT(takeCalls(), ElementsAre("child.onEnable", "other.onEnable"));
    EXPECT_TRUE(recorder.isActiveAndEnabled());
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheUpdatePhase) {
    Engine engine;
    auto& victim = createGameObject("victim");
    victim.addComponent<CallRecorder>("victim");
    auto& child = createGameObject("child", &victim.transform());
    // A Ref does not keep its object alive. It turns false once the object is destroyed, so it can
    // be tested afterwards where a plain reference would dangle.
    Ref<GameObject> victimRef = victim.ref();
    Ref<CallRecorder> childRecorder{child.addComponent<CallRecorder>("child")};
    // A late-updating watcher sees the object still there after the destroy request.
    struct Killer : Component {
        Ref<GameObject> target;
        // Written anew each frame. The target is still empty in the first tick, so a true value
        // can only come from the frame of the destroy request.
        bool seenInLateUpdate = false;
        void update() override {
            if (target) destroy(*target);
        }
        void lateUpdate() override { seenInLateUpdate = static_cast<bool>(target); }
    };
    auto& killer = createGameObject("killer").addComponent<Killer>();
    engine.tick(frame); // starts
    takeCalls();
    killer.target = victimRef;
    engine.tick(frame);
    EXPECT_TRUE(killer.seenInLateUpdate);
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRecorder) << "children go with their parent";
    // The frame runs to its end for both objects first. Then the whole hierarchy gets onDisable
    // before any of it gets onDestroy, so a component being destroyed has already seen its
    // children disabled.
    EXPECT_THAT(takeCalls(),
                ElementsAre("victim.update", "child.update", "victim.lateUpdate", "child.lateUpdate",
                            "victim.onDisable", "child.onDisable", "victim.onDestroy", "child.onDestroy"));
    EXPECT_EQ(GameObject::find("victim"), nullptr);
}

TEST(Lifecycle, DelayedDestroyWaitsForGameTime) {
    Engine engine;
    auto& object = createGameObject("a");
    Ref<GameObject> ref = object.ref();
    destroy(object, 0.1f);
    // Five steps of 0.02 add up to the delay, so rounding in the sum must not push the destruction
    // into a sixth frame.
    for (int i = 0; i < 5; ++i)
        engine.tick(0.02f); // 0.1 s exactly at the fifth frame
    EXPECT_FALSE(ref);

    auto& frozen = createGameObject("b");
    Ref<GameObject> frozenRef = frozen.ref();
    destroy(frozen, 0.1f);
    // The delay counts scaled time, which now stands still: 20 frames are 0.4 s of real time, four
    // times the delay, and the object remains.
    Time::setTimeScale(0.f);
    for (int i = 0; i < 20; ++i)
        engine.tick(0.02f);
    EXPECT_TRUE(frozenRef);
}

TEST(Lifecycle, DestroyingAComponentLeavesTheObject) {
    Engine engine;
    auto& object = createGameObject("a");
    auto& recorder = object.addComponent<CallRecorder>("a");
    takeCalls();
    // Requested before the component has started, yet it still gets start and one full frame
    // before onDisable and onDestroy.
    destroy(recorder);
    destroy(object.transform()); // refused: a Transform goes only with its object
    engine.tick(frame);
    EXPECT_THAT(takeCalls(),
                ElementsAre("a.start", "a.update", "a.lateUpdate", "a.onDisable", "a.onDestroy"));
    EXPECT_EQ(object.getComponent<CallRecorder>(), nullptr);
    EXPECT_NE(object.getComponent<Transform>(), nullptr);
    // The refusal is not silent: it logs an error naming the component type.
    EXPECT_TRUE(Log::contains(LogLevel::error, "Transform"));
}

// The pattern of the three process-wide objects: keep the first, drop any later copy.
class Keeper : public Component {
  public:
    // Being a Ref, it turns false when the kept object is destroyed, so a later first copy can
    // take its place.
    static inline Ref<Keeper> instance;
    int copyNumber = 0;
    void awake() override {
        // Destruction is deferred, so this component lives on for a while after asking for it. The
        // return keeps it from replacing the first instance or marking itself to be kept.
        if (instance && instance.get() != this) {
            destroy(gameObject());
            return;
        }
        instance = Ref<Keeper>(*this);
        dontDestroyOnLoad(gameObject());
    }
};

void buildKeeperScene(Scene& scene) {
    // The counter lasts as long as the process and is not reset by a scene load, so a copyNumber
    // of 1 means the object from the very first build.
    static int copies = 0;
    scene.createGameObject("keeper").addComponent<Keeper>().copyNumber = ++copies;
    scene.createGameObject("plain").addComponent<CallRecorder>("plain");
}

TEST(Lifecycle, SceneLoadKeepsKeptObjectsAndASecondCopyRemovesItself) {
    Engine engine;
    engine.registerScene("Keeping", buildKeeperScene);
    engine.loadSceneNow("Keeping");
    engine.tick(frame);
    takeCalls();
    EXPECT_EQ(engine.activeScene().name(), "Keeping");

    // Only requests the load, unlike loadSceneNow above, so the current scene still gets its whole
    // next frame.
    engine.loadScene("Keeping");
    EXPECT_TRUE(engine.isSceneLoadPending());
    engine.tick(frame); // the load happens at the end of this frame
    // The old scene's "plain" is destroyed before the new one wakes, so the two never overlap. The
    // new one has not started yet.
    EXPECT_THAT(takeCalls(), ElementsAre("plain.update", "plain.lateUpdate", "plain.onDisable",
                                         "plain.onDestroy", "plain.awake", "plain.onEnable"));
    // The copy asked for its destruction in awake, during the load that ended the previous frame.
    // That was too late for that frame's destroy step, so it survives until this one.
    engine.tick(frame); // the copy's destroy runs in this frame's step 8

    const auto keepers = findObjectsOfType<Keeper>();
    ASSERT_EQ(keepers.size(), 1u);
    EXPECT_EQ(keepers[0]->copyNumber, 1);
    // The survivor is the first object itself, carried across the load.
    EXPECT_TRUE(keepers[0]->gameObject().isKept());
    EXPECT_EQ(findObjectsOfType<CallRecorder>().size(), 1u);
}

TEST(Lifecycle, UnknownSceneIsLoggedAndChangesNothing) {
    Engine engine;
    engine.loadSceneNow([](Scene& s) { s.createGameObject("stays"); }, "First");
    engine.loadScene("NoSuchScene");
    engine.tick(frame);
    EXPECT_TRUE(Log::contains(LogLevel::error, "NoSuchScene"));
    // A failed load leaves the old scene active with its objects, because nothing is torn down for
    // a name that is not registered.
    EXPECT_EQ(engine.activeScene().name(), "First");
    EXPECT_NE(GameObject::find("stays"), nullptr);
}

// A template that remembers the world position its root had when awake ran.
class PositionProbe : public Component {
  public:
    // The starting value differs from the position used in the test, so an awake that never ran
    // cannot pass.
    glm::vec3 atAwake{-1.f};
    void awake() override { atAwake = transform().position(); }
};

// A template is a function that builds its objects into the given scene and returns their root,
// which instantiate then places.
GameObject& probeTemplate(Scene& scene) {
    auto& root = scene.createGameObject("probe");
    root.addComponent<PositionProbe>();
    scene.createGameObject("part", &root.transform()).transform().setLocalPosition({0.f, 1.f, 0.f});
    return root;
}

TEST(Lifecycle, InstantiatePlacesTheHierarchyBeforeItsAwake) {
    Engine engine;
    auto& holder = createGameObject("holder");
    // Shows that the given position is in world space: taken as local to this holder, x would come
    // out as 10 + 1 = 11 instead of 1.
    holder.transform().setPosition({10.f, 0.f, 0.f});
    GameObject& made =
        instantiate(probeTemplate, {1.f, 2.f, 3.f}, quatFromEuler({0.f, 90.f, 0.f}), &holder.transform());
    EXPECT_TRUE(approximately(made.getComponent<PositionProbe>()->atAwake, glm::vec3(1.f, 2.f, 3.f)));
    EXPECT_EQ(made.transform().parent(), &holder.transform());
    // The path starts at the holder's child and leaves out the holder's own name.
    EXPECT_EQ(&holder.transform().find("probe/part")->gameObject(),
              &made.transform().getChild(0)->gameObject());
}

TEST(Lifecycle, LookupsSeeOnlyActiveObjects) {
    Engine engine;
    auto& root = createGameObject("Canvas");
    auto& panel = createGameObject("Panel", &root.transform());
    panel.setTag("Window");
    panel.addComponent<CallRecorder>("panel");
    EXPECT_EQ(GameObject::find("Panel"), &panel);
    // A path with slashes walks down from a root object, while a bare name also finds objects
    // below the roots.
    EXPECT_EQ(GameObject::find("Canvas/Panel"), &panel);
    EXPECT_EQ(GameObject::findWithTag("Window"), &panel);
    EXPECT_EQ(root.getComponentInChildren<CallRecorder>(), panel.getComponent<CallRecorder>());
    EXPECT_EQ(panel.getComponentInParent<Transform>(), &panel.transform());

    // Only the root is switched off, yet the panel below it disappears from the lookups too.
    root.setActive(false);
    EXPECT_EQ(GameObject::find("Panel"), nullptr);
    EXPECT_EQ(GameObject::find("Canvas/Panel"), nullptr);
    EXPECT_EQ(findObjectOfType<CallRecorder>(), nullptr);
    EXPECT_EQ(root.getComponentInChildren<CallRecorder>(), nullptr);
    // The true argument includes inactive objects in the search.
    EXPECT_NE(root.getComponentInChildren<CallRecorder>(true), nullptr);
}

TEST(Lifecycle, FixedStepsFollowScaledTime) {
    Engine engine;
    // Recorders leave fixedUpdate out unless asked, which keeps it out of the other tests' lists.
    createGameObject("a").addComponent<CallRecorder>("a").recordFixedUpdate = true;
    // A frame of zero length lets start run without adding time towards a fixed step.
    engine.tick(0.f); // start
    takeCalls();
    // takeCalls empties the list, so each count covers only the ticks since the previous one.
    auto fixedSteps = [] {
        int n = 0;
        for (const auto& c : takeCalls())
            n += c == "a.fixedUpdate";
        return n;
    };
    // With fixed steps of 0.02 s this gives two steps and leaves 0.01 s, which carries over into
    // the next tick.
    engine.tick(0.05f);
    EXPECT_EQ(fixedSteps(), 2);
    engine.tick(0.01f); // 0.01 left over + 0.01
    EXPECT_EQ(fixedSteps(), 1);
    Time::setTimeScale(0.f);
    engine.tick(0.1f);
    EXPECT_EQ(fixedSteps(), 0);
    Time::setTimeScale(2.f);
    engine.tick(1.f); // capped at 1/3 s of real time, scaled to 2/3 s
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 3.f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 2.f / 3.f);
    // 0.6667 / 0.02 is 33.3, so 33 whole steps run in this one frame. Without the cap, 2 s of
    // scaled time would have asked for 100.
    EXPECT_EQ(fixedSteps(), 33);
}

TEST(Lifecycle, ModulesAreCalledAtTheirFrameSteps) {
    // Declared before the engine, so it is destroyed after it: the engine is given only a pointer
    // to the module.
    struct Probe : EngineModule {
        void fixedStep(float) override { calls().push_back("module.fixedStep"); }
        void processInput() override { calls().push_back("module.processInput"); }
        void render() override { calls().push_back("module.render"); }
        void sceneLoaded() override { calls().push_back("module.sceneLoaded"); }
    } probe;
    Engine engine;
    engine.addModule(&probe);
    createGameObject("a").addComponent<CallRecorder>("a").recordFixedUpdate = true;
    takeCalls();
    // An empty scene, requested here and loaded at the end of the tick. That puts the removal of
    // "a" and the sceneLoaded call after render in the same list.
    engine.loadScene([](Scene&) {});
    // Exactly one fixed step long, so each fixed call appears once, the component's before the
    // module's.
    engine.tick(0.02f);
    EXPECT_THAT(takeCalls(), ElementsAre("a.start", "a.fixedUpdate", "module.fixedStep",
                                         "module.processInput", "a.update", "a.lateUpdate", "module.render",
                                         "a.onDisable", "a.onDestroy", "module.sceneLoaded"));
}

TEST(Lifecycle, ApplicationPauseReachesEnabledComponents) {
    struct Pausable : Component {
        std::vector<bool> seen;
        void onApplicationPause(bool paused) override { seen.push_back(paused); }
    };
    Engine engine;
    auto& awakeOne = createGameObject("on").addComponent<Pausable>();
    auto& hiddenObject = createGameObject("off");
    auto& hiddenOne = hiddenObject.addComponent<Pausable>();
    hiddenObject.setActive(false);
    // No tick has run, so the broadcast reaches components at once, even before their start.
    engine.broadcastApplicationPause(true);
    engine.broadcastApplicationPause(false);
    EXPECT_THAT(awakeOne.seen, ElementsAre(true, false));
    EXPECT_TRUE(hiddenOne.seen.empty());
}

} // namespace
