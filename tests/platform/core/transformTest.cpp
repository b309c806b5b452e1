/*
 * Checks how transforms turn local values into world values through their parents, how they keep
 * their children in order and how a hierarchy is destroyed. The tests set one side, local or
 * world, and read the other, with the expected numbers worked out by hand. Each builds its objects
 * in an Engine of its own. The vectors are compared with a small tolerance because rotations and
 * scales in float leave rounding errors.
 */
#include "tests/support/callRecorder.hpp"

#include <gtest/gtest.h>

using namespace platform;
using namespace coreTest;

namespace {

void expectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(Transforms, WorldValuesComeThroughParentsWithRotationAndScale) {
    Engine engine;
    auto& parent = createGameObject("parent").transform();
    parent.setLocalPosition({10.f, 0.f, 0.f});
    parent.setLocalRotation(quatFromEuler({0.f, 90.f, 0.f})); // forward turns to +x
    parent.setLocalScale({2.f, 2.f, 2.f});
    auto& child = createGameObject("child", &parent).transform();
    child.setLocalPosition({0.f, 1.f, 1.f});
    child.setLocalScale({1.f, 3.f, 1.f});

    expectNear(parent.forward(), {1.f, 0.f, 0.f});
    expectNear(parent.right(), {0.f, 0.f, -1.f});
    // The child's local (0, 1, 1) is doubled to (0, 2, 2), turned to (2, 2, 0) and moved by 10
    // along x.
    expectNear(child.position(), {12.f, 2.f, 0.f});
    expectNear(child.lossyScale(), {2.f, 6.f, 2.f});
    expectNear(child.transformPoint({0.f, 0.f, 1.f}), {14.f, 2.f, 0.f});
    expectNear(child.inverseTransformPoint({14.f, 2.f, 0.f}), {0.f, 0.f, 1.f});
    expectNear(glm::vec3(child.localToWorldMatrix()[3]), child.position());

    // A move of the parent is seen by the child (the cached world value is refreshed).
    parent.setPosition({0.f, 0.f, 0.f});
    expectNear(child.position(), {2.f, 2.f, 0.f});
    child.setPosition({0.f, 0.f, 5.f});
    // The parent's right is world -z, so 5 along +z is -5 along its local x, and the scale of 2
    // halves that to -2.5.
    expectNear(child.localPosition(), {-2.5f, 0.f, 0.f});
}

TEST(Transforms, SetParentKeepsWorldValuesOrLocalValues) {
    Engine engine;
    auto& parent = createGameObject("parent").transform();
    parent.setPosition({0.f, 5.f, 0.f});
    parent.setRotation(quatFromEuler({0.f, 0.f, 90.f}));
    auto& a = createGameObject("a").transform();
    a.setPosition({1.f, 0.f, 0.f});
    a.setParent(&parent);
    expectNear(a.position(), {1.f, 0.f, 0.f});
    EXPECT_TRUE(approximately(a.rotation(), glm::quat(1.f, 0.f, 0.f, 0.f)));

    auto& b = createGameObject("b").transform();
    b.setPosition({1.f, 0.f, 0.f});
    // With false the local values stay: (1, 0, 0) is turned to (0, 1, 0) by the parent and raised
    // by 5, so the object moves in the world.
    b.setParent(&parent, false);
    expectNear(b.localPosition(), {1.f, 0.f, 0.f});
    expectNear(b.position(), {0.f, 6.f, 0.f});

    // Under itself or its own descendant is refused.
    parent.setParent(&a);
    EXPECT_EQ(parent.parent(), nullptr);
    EXPECT_TRUE(Log::contains(LogLevel::error, "setParent"));
}

TEST(Transforms, ChildrenKeepTheirOrder) {
    Engine engine;
    auto& root = createGameObject("root").transform();
    for (const char* name : {"a", "b", "c"})
        createGameObject(name, &root);
    EXPECT_EQ(root.childCount(), 3);
    // The order goes from abc to bca here, and moving c to the front then gives cba.
    root.getChild(0)->setAsLastSibling();
    root.find("c")->setSiblingIndex(0);
    std::string order;
    for (int i = 0; i < root.childCount(); ++i)
        order += root.getChild(i)->gameObject().name();
    EXPECT_EQ(order, "cba");
    // An index past the last child gives null.
    EXPECT_EQ(root.getChild(3), nullptr);
    EXPECT_EQ(root.find("b")->siblingIndex(), 1);
}

TEST(Transforms, RotateAboutLocalAndWorldAxes) {
    Engine engine;
    auto& t = createGameObject("t").transform();
    t.rotate({1.f, 0.f, 0.f}, 90.f); // pitch: forward goes down
    expectNear(t.forward(), {0.f, -1.f, 0.f});
    t.rotate({0.f, 1.f, 0.f}, 90.f, Space::self); // about its own up, which now points forward
    expectNear(t.up(), {0.f, 0.f, 1.f});
    expectNear(t.forward(), {1.f, 0.f, 0.f});

    auto& w = createGameObject("w").transform();
    w.rotate({1.f, 0.f, 0.f}, 90.f);
    w.rotate({0.f, 1.f, 0.f}, 90.f, Space::world);
    expectNear(w.forward(), {0.f, -1.f, 0.f}); // turning about world up leaves a downward forward
    expectNear(w.up(), {1.f, 0.f, 0.f});

    auto& look = createGameObject("look").transform();
    look.setPosition({1.f, 1.f, 1.f});
    // Takes a point and not a direction: from (1, 1, 1) to (1, 1, -4) is 5 units along -z.
    look.lookAt({1.f, 1.f, -4.f});
    expectNear(look.forward(), {0.f, 0.f, -1.f});
    expectNear(look.up(), {0.f, 1.f, 0.f});
}

} // namespace

namespace {

// Tries to rescue its child from the destruction of its own object.
struct Rescuer : Component {
    // Called while the parent is being destroyed. If setParent worked then, the child would move
    // to the root and outlive its parent.
    void onDisable() override {
        if (transform().childCount() > 0) transform().getChild(0)->setParent(nullptr);
    }
};

TEST(Transforms, AHierarchyBeingDestroyedKeepsItsChildren) {
    Engine engine;
    auto& parent = createGameObject("parent");
    parent.addComponent<Rescuer>();
    // Held as a Ref because it tests as false once the object is gone, where a plain reference
    // would dangle.
    Ref<GameObject> child = createGameObject("child", &parent.transform()).ref();
    destroy(parent);
    engine.tick(frame);
    EXPECT_FALSE(child) << "the child goes with its parent, not left half-destroyed at the root";
    EXPECT_TRUE(engine.rootObjects().empty());
}

} // namespace
