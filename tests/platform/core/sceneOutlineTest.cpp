// The scene outline lists a component's Ref fields without code in the component: members,
// members of members, std::array elements and RefList members, in declaration order, found from the first
// object of a class and read at the same offsets in every later one.

#include "platform/core/sceneOutline.hpp"

#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"

#include <array>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class Target : public Component {};

// The int keeps the two Refs apart, so the outline cannot rely on them lying side by side.
struct Links {
    Ref<GameObject> first;
    int between = 0;
    Ref<Target> second;
};

// Component is not the first base, so field offsets must be taken from the Component part.
struct Padding {
    // The virtual destructor and the double give this base a size of its own, so the Component
    // part of a Linker does not start at the object's address.
    virtual ~Padding() = default;
    double weight = 1.0;
};

// Lists no fields, so its links appear without names. One object gives six lines in this order:
// target, links.first, links.second, pair[0], pair[1] and flags as a single bracketed list.
class Linker : public Padding, public Component {
  public:
    Linker() {
        // This Ref exists while the component is being built but lies outside it; taken for a
        // field, it would add a seventh line.
        Ref<GameObject> scratch; // a local: not a field
        (void)scratch;
    }
    Ref<Target> target;
    Links links;
    std::array<Ref<GameObject>, 2> pair{};
    RefList<GameObject> flags;
};

// Has no Ref and lists no fields, so the outline shows its class name and nothing beneath it.
class Plain : public Component {
  public:
    int value = 0;
};

// A class that lists its members: the outline names its links, prints the values the scene
// changed and says whom its event calls.
struct Reach {
    Ref<GameObject> end;
    float weight = 1.f;
    // Because this struct lists its own members, the outline can join the names with a dot, as in
    // reach.end and reach.weight.
    HOPLINE_FIELDS(end, weight)
};

class Listener : public Component {
  public:
    // Has an empty body because the test never fires the event; only the function's name matters,
    // as it is printed after the listener.
    void heard() {}
};

// The initial values matter to the test: a listed value is printed only where an object differs
// from them. Changing a default here can therefore add or remove lines in the expected text.
class Named : public Component {
  public:
    Ref<Target> target;
    RefList<GameObject> flags;
    float speed = 1.f;
    int count = 3;
    std::string label = "a";
    bool on = false;
    glm::vec3 at{0.f};
    std::array<float, 2> span{0.f, 1.f};
    Reach reach;
    Event<> clicked;
    Ref<GameObject> unlisted; // left out of the list below: found, but unnamed

    // The outline does not keep strictly to this order: links come first, then the unlisted Ref
    // without a name, then changed values, then event calls.
    HOPLINE_FIELDS(target, flags, speed, count, label, on, at, span, reach, clicked)
};

std::string outlineOf(Engine& engine) {
    return sceneOutline(engine.rootObjects());
}

TEST(SceneOutline, ListsEveryRefFieldOfEveryObjectOfAClass) {
    Engine engine;
    auto& goal = createGameObject("Goal");
    goal.setTag("Finish");
    goal.setLayer(5);
    Target& target = goal.addComponent<Target>();
    // A child is shown by its path, Goal/Flag, straight after its parent's components and before
    // the next root object.
    auto& child = createGameObject("Flag", &goal.transform());
    child.setActive(false);

    auto& a = createGameObject("A");
    Linker& first = a.addComponent<Linker>();
    // links.first and pair[0] are left unset on purpose: an empty Ref must still take its line as
    // "none", or the later links would seem to move up.
    first.target = target;
    first.links.second = target;
    first.pair[1] = child;
    first.flags = {child, goal};
    auto& b = createGameObject("B");
    // Sets other fields than the first Linker does, so its lines can only be right if they are
    // read from this object and not repeated from the first.
    Linker& second = b.addComponent<Linker>();
    second.links.first = goal;
    second.pair[0] = goal;
    second.setEnabled(false);
    b.addComponent<Plain>();

    // A Ref to a component prints the object's path with the class in brackets, while a Ref to a
    // GameObject prints the path alone. An empty RefList reads [] and not "none".
    EXPECT_EQ(outlineOf(engine), "Goal  tag Finish, layer 5, active\n"
                                 "  Transform\n"
                                 "  Target\n"
                                 "Goal/Flag  tag Untagged, layer 0, inactive\n"
                                 "  Transform\n"
                                 "A  tag Untagged, layer 0, active\n"
                                 "  Transform\n"
                                 "  Linker\n"
                                 "    -> Goal (Target)\n"
                                 "    -> none\n"
                                 "    -> Goal (Target)\n"
                                 "    -> none\n"
                                 "    -> Goal/Flag\n"
                                 "    -> [Goal/Flag, Goal]\n"
                                 "B  tag Untagged, layer 0, active\n"
                                 "  Transform\n"
                                 "  Linker (disabled)\n"
                                 "    -> none\n"
                                 "    -> Goal\n"
                                 "    -> none\n"
                                 "    -> Goal\n"
                                 "    -> none\n"
                                 "    -> []\n"
                                 "  Plain\n");
}

TEST(SceneOutline, ReferenceToADestroyedObjectReadsNone) {
    Engine engine;
    auto& gone = createGameObject("Gone");
    Target& target = gone.addComponent<Target>();
    Linker& linker = createGameObject("A").addComponent<Linker>();
    linker.target = target;
    linker.links.first = gone;
    destroy(gone);
    // The destruction takes place during this tick, so neither gone nor target may be used
    // afterwards.
    engine.tick(1.f / 60.f);

    const std::string outline = outlineOf(engine);
    // The name must be missing both as an object's heading and as the target of a link, so the
    // whole text is searched.
    EXPECT_EQ(outline.find("Gone"), std::string::npos) << outline;
    EXPECT_NE(outline.find("  Linker\n    -> none\n    -> none\n"), std::string::npos) << outline;
}

TEST(SceneOutline, ANamedClassShowsFieldNamesChangedValuesAndHookUps) {
    // Called before the first Named object is made, as the expected text relies on the class's
    // defaults being kept for comparison.
    keepDefaultsForOutline();
    Engine engine;
    auto& goal = createGameObject("Goal");
    Target& target = goal.addComponent<Target>();
    Listener& listener = createGameObject("Ear").addComponent<Listener>();

    Named& set = createGameObject("Set").addComponent<Named>();
    set.target = target;
    set.flags = {goal};
    set.speed = 2.5f;
    // The quotes and the line break must come out escaped, so that the value stays on one line of
    // the outline.
    set.label = "b \"quoted\"\nnext";
    set.at = {1.f, 0.5f, -2.f};
    // Only the first element differs from the default {0, 1}, yet the array is printed whole.
    set.span = {0.25f, 1.f};
    set.reach.end = goal;
    set.reach.weight = 3.f;
    // Three kinds of hook-up follow. A member function is printed by name, a lambda added with a
    // listener shows that listener and "a function", and an owner that is a plain int shows "not
    // an object".
    set.clicked.add<&Listener::heard>(&listener);
    set.clicked.add(&listener, [] {});
    int notAnObject = 0;
    set.clicked.add(&notAnObject, [] {});
    // Keeps every default: its links are still listed, as none or [], but no value or event line
    // appears. On Set, count and on are missing for the same reason.
    createGameObject("Untouched").addComponent<Named>();

    EXPECT_EQ(outlineOf(engine), "Goal  tag Untagged, layer 0, active\n"
                                 "  Transform\n"
                                 "  Target\n"
                                 "Ear  tag Untagged, layer 0, active\n"
                                 "  Transform\n"
                                 "  Listener\n"
                                 "Set  tag Untagged, layer 0, active\n"
                                 "  Transform\n"
                                 "  Named\n"
                                 "    target -> Goal (Target)\n"
                                 "    flags -> [Goal]\n"
                                 "    reach.end -> Goal\n"
                                 "    -> none\n"
                                 "    speed = 2.5\n"
                                 "    label = \"b \\\"quoted\\\"\\nnext\"\n"
                                 "    at = (1, 0.5, -2)\n"
                                 "    span = [0.25, 1]\n"
                                 "    reach.weight = 3\n"
                                 "    clicked => Ear (Listener).heard\n"
                                 "    clicked => Ear (Listener) (a function)\n"
                                 "    clicked => (not an object) (a function)\n"
                                 "Untouched  tag Untagged, layer 0, active\n"
                                 "  Transform\n"
                                 "  Named\n"
                                 "    target -> none\n"
                                 "    flags -> []\n"
                                 "    reach.end -> none\n"
                                 "    -> none\n");
}

// GCC writes "[with T = ...]" and Clang "[T = ...]", so both forms must be understood. In
// ui::Pool<game::Box> only the outer namespace goes; cutting at the last "::" would leave "Box>".
TEST(SceneOutline, TypeNamesLoseTheirNamespacesButKeepTemplateArguments) {
    EXPECT_EQ(detail::typeNameFromSignature("X& f() [with T = game::run::Ball]"), "Ball");
    EXPECT_EQ(detail::typeNameFromSignature("X& f() [T = (anonymous namespace)::Linker]"), "Linker");
    EXPECT_EQ(detail::typeNameFromSignature("X& f() [with T = ui::Pool<game::Box>]"), "Pool<game::Box>");
}

} // namespace
