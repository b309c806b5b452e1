/*
 * Stresses the object system by creating, destroying, moving and toggling objects at random from
 * inside component callbacks. Components share one random generator and one pool of references,
 * which the test must set before any of them runs and keep alive until the engine is gone. After
 * 300 frames per seed, with scene changes between, the hierarchy is checked as a whole.
 */
#include "tests/support/callRecorder.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace coreTest;

namespace {

// A component that, when called, does one random thing to a random object: what game code
// does over a long run, squeezed into a few hundred frames for the sanitizers to watch.
class Churner : public Component {
  public:
    static inline std::vector<Ref<GameObject>>* pool = nullptr;
    static inline Random::Generator* dice = nullptr;

    void update() override { act(); }
    void lateUpdate() override {
        if (dice->below(4) == 0) act();
    }
    void onDisable() override {
        if (dice->below(8) == 0) act();
    }
    void onDestroy() override {
        if (dice->below(8) == 0) act();
    }
    Routine wander() {
        for (int i = 0; i < 5; ++i) {
            // Waits 0 to 0.099 seconds, up to about six frames, so the object may be disabled or
            // destroyed while the routine sleeps.
            co_await waitForSeconds(float(dice->below(100)) / 1000.f);
            act();
        }
    }

  private:
    GameObject* pick() {
        // below() must not be asked to choose from nothing. A result can also be null later on,
        // because references to destroyed objects stay in the pool until the end of the frame.
        if (pool->empty()) return nullptr;
        return (*pool)[dice->below(uint32_t(pool->size()))].get();
    }
    void act() {
        GameObject* target = pick();
        switch (dice->below(9)) {
        case 0:
        case 1: {
            if (Engine::current().objectCount() >= 120) break; // a crowd, not an explosion
            auto& made = createGameObject("made", target && dice->below(2) ? &target->transform() : nullptr);
            made.addComponent<Churner>();
            pool->push_back(made.ref());
            break;
        }
        case 2:
            // Half of these are due at once, the others after 0.05 seconds, about three frames in
            // which the object can still be changed.
            if (target) destroy(*target, dice->below(2) ? 0.f : 0.05f);
            break;
        case 3:
            if (target) target->setActive(!target->activeSelf());
            break;
        case 4:
            // The second pick may be the target itself or one of its descendants, so requests that
            // would form a cycle occur too.
            if (GameObject* other = pick(); target && other)
                target->transform().setParent(dice->below(3) ? &other->transform() : nullptr, dice->below(2));
            break;
        case 5:
            if (target)
                if (auto* c = target->getComponent<Churner>()) c->setEnabled(!c->enabled());
            break;
        case 6:
            if (target && target->activeInHierarchy())
                if (auto* c = target->getComponent<Churner>()) c->startRoutine(c->wander());
            break;
        case 7:
            if (target)
                if (auto* c = target->getComponent<Churner>()) c->stopAllRoutines();
            break;
        default:
            if (target && dice->below(2)) dontDestroyOnLoad(*target);
            break;
        }
    }
};

// Walks down from the roots and compares the total with the engine's count: a lost object or a
// detached cycle makes it too small, an object listed twice too large.
void expectConsistent(const Engine& engine, const std::vector<Ref<GameObject>>& pool) {
    size_t reachable = 0;
    // A lambda cannot name itself, so it receives itself as an argument in order to recurse.
    auto count = [&reachable](auto& self, const GameObject& o) -> void {
        ++reachable;
        for (const Transform* child : o.transform().children())
            self(self, child->gameObject());
    };
    for (const GameObject* root : engine.rootObjects())
        count(count, *root);
    EXPECT_EQ(reachable, engine.objectCount()) << "every object is reachable from a root exactly once";
    for (const auto& ref : pool)
        if (GameObject* o = ref.get()) {
            const Transform* parent = o->transform().parent();
            EXPECT_EQ(o->activeInHierarchy(),
                      o->activeSelf() && (!parent || parent->gameObject().activeInHierarchy()));
        }
}

TEST(Churn, RandomCreationDestructionAndReparentingStayConsistent) {
    for (uint64_t seed : {1u, 2u, 3u}) {
        // Declared before the engine: its destruction still calls onDestroy, which uses them.
        std::vector<Ref<GameObject>> pool;
        Random::Generator dice(seed);
        Engine engine;
        Churner::pool = &pool;
        Churner::dice = &dice;
        for (int i = 0; i < 20; ++i) {
            auto& o = createGameObject("seed");
            o.addComponent<Churner>();
            pool.push_back(o.ref());
        }
        for (int frameIndex = 0; frameIndex < 300; ++frameIndex) {
            engine.tick(frame);
            // Happens on frames 99, 199 and 299. The new scene is empty, so objects kept by
            // dontDestroyOnLoad() are mixed with ones that go.
            if (frameIndex % 100 == 99) engine.loadScene([](Scene&) {});
            std::erase_if(pool, [](const Ref<GameObject>& r) { return !r; });
        }
        expectConsistent(engine, pool);
    }
    // Cleared only after the last engine is gone, since its destruction still reads both; they
    // would otherwise point at locals that no longer exist.
    Churner::pool = nullptr;
    Churner::dice = nullptr;
}

} // namespace
