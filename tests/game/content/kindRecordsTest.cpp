// The records each kind of thing is defined by (worlds, ball skins, obstacle kinds, languages):
// every record is filled in, the names that find them are unique, and the parts built
// from a record carry what it says.

#include "game/content/meshLibrary.hpp"
#include "game/language/languages.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/templates/background.hpp"
#include "game/scenes/templates/obstacles.hpp"
#include "game/world/obstacleKinds.hpp"
#include "game/world/spawnableObstacle.hpp"
#include "tests/support/runFixture.hpp"
#include "tests/support/testGame.hpp"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <string_view>

namespace {

using namespace game;

// The set keeps views and copies no text, so the key must return a view into the record itself; a
// temporary string would leave the set dangling. A repeated key makes insert report false, and the
// loop goes on, so each repeat is named.
template <class Range, class Key>
void expectUnique(const Range& records, Key key, const char* what) {
    std::set<std::string_view> seen;
    for (const auto& record : records)
        EXPECT_TRUE(seen.insert(key(record)).second) << what << " twice: " << key(record);
}

// Alpha must be exactly 1, so even 0.99 counts as see-through.
bool opaque(glm::vec4 colour) {
    return colour.a == 1.f;
}

TEST(KindRecords, EveryWorldIsCompleteAndFoundByItsOwnNames) {
    const auto worlds = catalogue::worldTypes();
    ASSERT_FALSE(worlds.empty());
    EXPECT_EQ(worlds.front().price, 0) << "world type 0 is owned at the first run";
    for (const catalogue::WorldType& world : worlds) {
        SCOPED_TRACE(std::string(world.name));
        EXPECT_FALSE(world.name.empty());
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: a key with other text before "shops.world." gives npos and fails.
        EXPECT_EQ(world.textKey.rfind("shops.world.", 0), 0u) << world.textKey;
        EXPECT_GE(world.price, 0);
        for (glm::vec4 colour : {world.skyTop, world.skyHorizon, world.ringColor, world.sceneryColor,
                                 world.curtain.bottom, world.curtain.top})
            EXPECT_TRUE(opaque(colour)) << "a colour left at its default or see-through";
        EXPECT_NE(world.dress, nullptr) << "no run scenery";
        // Both bounds on the part count are asserts because the loop below indexes the fixed-size
        // parts with it: a count above the array's size would read past its end.
        ASSERT_GE(world.home.partCount, 1) << "no home pieces";
        ASSERT_LE(world.home.partCount, static_cast<int>(world.home.parts.size()));
        for (int i = 0; i < world.home.partCount; ++i) {
            const catalogue::HomePiecePart& part = world.home.parts[static_cast<size_t>(i)];
            // The id is used as a number from 0 up to meshCount, so a value at or past the count
            // names no mesh.
            EXPECT_LT(static_cast<int>(part.mesh), meshCount);
            EXPECT_GT(part.scale, 0.f);
        }
    }
    expectUnique(
        worlds, [](const catalogue::WorldType& w) { return w.name; }, "world name");
    expectUnique(
        worlds, [](const catalogue::WorldType& w) { return w.textKey; }, "world text key");
    // A world added to the catalogue without a run dress makes the two counts differ.
    EXPECT_EQ(makeBackgroundPieceTemplates().size(), worlds.size()) << "one run dress per world";
}

TEST(KindRecords, AWorldNumberNoWorldHasShowsTheFirstAndEveryOtherShowsItsOwn) {
    const auto worlds = catalogue::worldTypes();
    // Addresses are compared, not contents, so two worlds with equal fields could not be mistaken
    // for one another.
    for (size_t n = 0; n < worlds.size(); ++n)
        EXPECT_EQ(&catalogue::savedWorldType(static_cast<int>(n)), &worlds[n]);
    // These are one below the first number, one past the last and one far beyond. With four
    // worlds, for instance, 0 to 3 are valid, and -1, 4 and 1073741824 all give world 0.
    for (int stored : {-1, static_cast<int>(worlds.size()), 1 << 30})
        EXPECT_EQ(&catalogue::savedWorldType(stored), &worlds.front()) << stored;
}

TEST(KindRecords, EveryBallSkinIsCompleteAndFoundByItsOwnNames) {
    const auto skins = catalogue::ballSkins();
    ASSERT_FALSE(skins.empty());
    for (const catalogue::BallSkin& skin : skins) {
        SCOPED_TRACE(std::string(skin.name));
        EXPECT_FALSE(skin.name.empty());
        EXPECT_EQ(skin.textKey.rfind("shops.skin.", 0), 0u) << skin.textKey;
        EXPECT_GE(skin.price, 0);
        // A skin needs an opaque colour of its own, though unlike the worlds no skin is required
        // here to be free.
        EXPECT_TRUE(opaque(skin.look.color));
    }
    expectUnique(
        skins, [](const catalogue::BallSkin& s) { return s.name; }, "skin name");
    expectUnique(
        skins, [](const catalogue::BallSkin& s) { return s.textKey; }, "skin text key");
}

TEST(KindRecords, EveryLanguageHasANameAndACaptionAndTheFirstRunsIsListed) {
    const auto list = languages();
    for (const Language& language : list) {
        EXPECT_FALSE(language.name.empty());
        EXPECT_FALSE(language.caption.empty()) << language.name;
    }
    expectUnique(
        list, [](const Language& l) { return l.name; }, "language name");
    expectUnique(
        list, [](const Language& l) { return l.caption; }, "language caption");
    // On an empty list the loop and both uniqueness checks above pass without testing anything,
    // and front() would be undefined, so emptiness has to stop the test here.
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.front().name, "English") << "the first-run language leads the drop-down";
}

// A template is found by its kind's name, and the ball and the autoplayer know it is lethal by
// its kind's tag: both must be what the template builds.
TEST(KindRecords, EveryObstacleKindIsCompleteAndItsTemplateCarriesItsNameAndTag) {
    // Remembers whether a laid kind was met at all; without one, the check on spares would pass by
    // never running.
    bool anyLaid = false;
    for (const ObstacleKind* kind : obstacleKinds) {
        SCOPED_TRACE(std::string(kind->name));
        EXPECT_FALSE(kind->name.empty());
        EXPECT_FALSE(kind->lethalTag.empty());
        // Only complete invisibility is refused: unlike a world or a skin, an obstacle may be
        // partly see-through.
        EXPECT_GT(kind->colour.a, 0.f);
        if (kind->spawn == ObstacleSpawn::onLandingBoxes) {
            anyLaid = true;
            EXPECT_GT(kind->spares, 0) << "a laid kind keeps spares";
        }
    }
    EXPECT_TRUE(anyLaid);
    // The walk below tells one kind's tag from another's, which works only while no two kinds
    // share one.
    expectUnique(
        obstacleKinds, [](const ObstacleKind* k) { return k->lethalTag; }, "lethal tag");

    testSupport::TestGame game;
    writeFirstRunValues(game.store());
    // The scene is left empty because the obstacles are built straight from their templates.
    game.loadScene([](platform::Scene&) {});
    for (const ObstacleKind* kind : obstacleKinds) {
        SCOPED_TRACE(std::string(kind->name));
        const ObjectTemplate make = makeObstacleTemplate(*kind);
        ASSERT_TRUE(make) << "no template";
        GameObject& root = platform::instantiate(make, nullptr);
        EXPECT_EQ(root.name(), kind->name);
        int tagged = 0;
        // The whole tree is walked with an explicit stack, root first, because the tag may sit on
        // the root or on a child at any depth.
        std::vector<const GameObject*> open{&root};
        while (!open.empty()) {
            const GameObject* o = open.back();
            open.pop_back();
            // This asks for the tag of any kind, and the comparison inside then narrows it to this
            // one. A wrong lethal tag is therefore reported and still counted.
            if (carriesLethalTag(*o)) {
                EXPECT_TRUE(o->compareTag(kind->lethalTag)) << o->name() << " carries another kind's tag";
                ++tagged;
            }
            for (int i = 0; i < o->transform().childCount(); ++i)
                open.push_back(&o->transform().getChild(i)->gameObject());
        }
        // With none the ball would not know the obstacle as lethal; a second tagged object would
        // also fail.
        EXPECT_EQ(tagged, 1) << "one lethal volume";
    }
}

// The run's spawner is handed every kind's template by walking the records, and stocks each laid
// kind's spares from it: a kind added to the list is laid with no other line to write.
TEST(KindRecords, TheRunsSpawnerHoldsEveryKindsTemplateAndStocksEachLaidKindsSpares) {
    // Goes from the record to the spawnable value and back, and must arrive at the same record.
    for (const ObstacleKind* kind : obstacleKinds)
        EXPECT_EQ(obstacleKindOf(spawnableObstacle(*kind)), kind) << kind->name;
    EXPECT_EQ(obstacleKindOf(SpawnableObstacle::nothing), nullptr);
    // The result is dereferenced at once, so the laid list must not hold the value "nothing",
    // which maps to null.
    for (SpawnableObstacle laid : laidObstacles)
        EXPECT_EQ(obstacleKindOf(laid)->spawn, ObstacleSpawn::onLandingBoxes);

    runTest::RunFixture run;
    run.load();
    run.startGroups();
    BoxSpawner& spawner = run.spawner();
    const GameObject* shelf = nullptr; // hidden: found on the spawner, not by a scene-wide look-up
    for (int i = 0; i < spawner.transform().childCount(); ++i)
        if (GameObject& child = spawner.transform().getChild(i)->gameObject(); child.name() == "Spare Pieces")
            shelf = &child;
    // The shelf is dereferenced for each kind below, so a spawner without one ends the test here.
    ASSERT_NE(shelf, nullptr);
    for (const ObstacleKind* kind : obstacleKinds) {
        SCOPED_TRACE(std::string(kind->name));
        const ObjectTemplate& make = spawner.obstacleTemplate(*kind);
        ASSERT_TRUE(make) << "the spawner has no template for the kind";
        // Built with no parent, so this extra piece does not land on the shelf and upset the count
        // of spares below.
        EXPECT_EQ(platform::instantiate(make, nullptr).name(), kind->name);
        int spares = 0;
        // Only the shelf's direct children are counted, so parts inside a spare do not matter even
        // if they share its name.
        for (int i = 0; i < shelf->transform().childCount(); ++i)
            if (shelf->transform().getChild(i)->gameObject().name() == kind->name) ++spares;
        const bool laid = kind->spawn == ObstacleSpawn::onLandingBoxes;
        // The count is exact: a laid kind with 4 spares must have 4 on the shelf after the groups
        // have started, and a kind that is not laid must have none, whatever its spares field
        // says.
        EXPECT_EQ(spares, laid ? kind->spares : 0);
    }
}

} // namespace
