// Box groups are reused as a run goes on: a group laid again must look, play and score exactly as
// a newly built one, and the groups on the track never hold one another's pieces.

#include "game/autoplay/autoplayer.hpp"
#include "game/world/boxGlow.hpp"
#include "game/world/boxObstacle.hpp"
#include "game/world/iCoinPickup.hpp"
#include "game/world/innerRingBumper.hpp"
#include "game/world/powerUpPickup.hpp"
#include "platform/physics/collider.hpp"
#include "tests/support/runFixture.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <utility>

using namespace runTest;

namespace {

bool shown(const platform::Transform* t, const char* child) {
    const platform::Transform* c = t->find(child);
    return c && c->gameObject().activeSelf();
}

// What a box that was just laid out carries, as a player would see it: nothing used up, nothing
// lit, nothing left over from an earlier pass. Empty when all is as built.
std::string staleOn(const LandingBox& box, int ownChildren) {
    const int carried = box.transform().childCount() - ownChildren;
    if (!box.gameObject().activeSelf()) return carried == 0 ? "" : "a hidden box carries something";
    const InnerRingBumper& ring = *box.innerRingBumper;
    if (ring.startBumpAnimation || ring.count != 2 || ring.transform().localScale() != ring.initialScale)
        return "ring not at rest";
    const BoxGlow& glow = *box.getComponent<BoxGlow>();
    if (glow.fadeInActivated || glow.fadeOutActivated || glow.scaleInActivated) return "glow still running";
    if (glow.boxTouchGlow->activeSelf()) return "glow shown";
    if (const platform::Material* m = glow.currentGlowSurfaceMaterial(); m && m->color.a != 0.f)
        return "glow not clear";
    const platform::Transform& sign = *glow.collisionSignGraphicTransform;
    if (sign.gameObject().activeSelf() || sign.localScale() != glm::vec3(1.f)) return "sign not as built";
    if (carried > 1) return "more than one piece on a box";
    if (carried == 0) return "";
    const platform::GameObject& piece = box.transform().getChild(ownChildren)->gameObject();
    if (!piece.activeSelf()) return "its piece is hidden";
    if (piece.getComponent<ICoinPickup>() || piece.getComponent<PowerUpPickup>()) {
        const char* body = piece.getComponent<ICoinPickup>() ? "Coin Body" : "Gem Spin";
        if (!piece.getComponent<platform::Collider>()->enabled() || !shown(&piece.transform(), body) ||
            !shown(&piece.transform(), "Glow") || shown(&piece.transform(), "Burst"))
            return "pickup not whole";
    } else if (const auto* obstacle = piece.getComponent<BoxObstacle>()) {
        const platform::GameObject& sliding = *obstacle->innerBox;
        if (obstacle->done || obstacle->sparked || sliding.activeSelf() ||
            std::abs(std::abs(sliding.transform().localPosition().x) - 6.f) > 1e-4f)
            return "obstacle already slid";
    } else {
        return "an unknown piece: " + piece.name();
    }
    return "";
}

TEST(BoxGroupReuse, ARecycledGroupLooksPlaysAndScoresLikeANewOne) {
    RunFixture run;
    run.game.store().setInt(keys::iCoinsAvailable, 0);
    run.load();
    Autoplayer player({.seed = 3, .missProbability = 0.0, .replay = false});
    run.startGroups();
    int ownChildren = 100; // what a box is built with: the fewest any box holds
    for (const BoxGroup* g : run.groups())
        for (const Ref<LandingBox>& box : {g->leftBox, g->rightBox})
            ownChildren = std::min(ownChildren, box->transform().childCount());

    std::map<const BoxGroup*, int> passes;
    std::map<const BoxGroup*, bool> carriedObstacle;
    std::set<std::pair<const platform::GameObject*, int>> coinsTaken; // a coin on one pass of its group
    int reusedLays = 0;
    int obstacleRerolls = 0;
    int coinsOnReusedGroups = 0;
    int bumpsOnReusedGroups = 0;
    for (const BoxGroup* g : run.groups())
        passes[g] = 1;
    const platform::GameObject* newest = run.spawner().newBoxGroupObject.get();
    BoxGroup* toCheck = nullptr;
    Ref<InnerRingBumper> landedRing;
    int framesSinceLanding = -1;
    bool wasFlying = true;

    while (run.counter().countedScore < 150) {
        ASSERT_TRUE(player.runs().empty()) << "lost at " << run.counter().countedScore;
        player.beforeFrame();
        run.game.step();

        // The group laid last frame has chosen its layout in this one.
        if (toCheck) {
            for (const Ref<LandingBox>& box : {toCheck->leftBox, toCheck->rightBox})
                ASSERT_EQ(staleOn(*box, ownChildren), "")
                    << "pass " << passes[toCheck] << " at z " << toCheck->transform().position().z;
            const bool obstacle = static_cast<bool>(toCheck->obstacleGameObject);
            EXPECT_EQ(obstacle, toCheck->spawnedObstacle == spawnableObstacle(boxObstacleKind));
            if (passes[toCheck] > 1 && obstacle != carriedObstacle[toCheck]) ++obstacleRerolls;
            carriedObstacle[toCheck] = obstacle;
            toCheck = nullptr;
        }
        if (run.spawner().newBoxGroupObject.get() != newest) {
            newest = run.spawner().newBoxGroupObject.get();
            toCheck = newest->getComponent<BoxGroup>();
            if (++passes[toCheck] > 1) ++reusedLays;
        }

        // The groups on the track hold only their own pieces, and each piece once.
        std::set<const platform::GameObject*> held;
        const std::vector<BoxGroup*> live = run.groups();
        ASSERT_EQ(live.size(), 15u);
        for (const BoxGroup* g : live) {
            for (const Ref<GameObject>& piece : {g->obstacleGameObject, g->nonObstacleObject}) {
                if (!piece) continue;
                EXPECT_TRUE(piece->transform().isChildOf(g->transform()));
                EXPECT_TRUE(held.insert(piece.get()).second) << "a piece held twice";
            }
            if (const BoxGroup* next = g->boxGroupAfterThis.get()) {
                EXPECT_TRUE(next->gameObject().activeSelf()) << "linked to a group in the pool";
            }
        }
        // Coins are counted from the boxes: a two-box group can carry two, and records the last.
        for (const BoxGroup* g : live)
            for (const Ref<LandingBox>& box : {g->leftBox, g->rightBox})
                for (const platform::Transform* child : box->transform().children()) {
                    const auto* coin = child->gameObject().getComponent<ICoinPickup>();
                    if (coin && !coin->getComponent<platform::Collider>()->enabled() &&
                        coinsTaken.emplace(&coin->gameObject(), passes[g]).second && passes[g] > 1)
                        ++coinsOnReusedGroups;
                }

        // A landing on a reused group's clear box swells its ring again.
        const bool flying = run.ball().canBounce;
        if (wasFlying && !flying) {
            const BoxGroup* landed = run.ball().detectedBoxGroup.get();
            const LandingBox* box = run.ball().detectedBox.get();
            if (landed && box && passes[landed] > 1 &&
                landed->spawnedObstacle == SpawnableObstacle::nothing) {
                landedRing = box->innerRingBumper;
                framesSinceLanding = 0;
            }
        }
        wasFlying = flying;
        if (framesSinceLanding >= 0 && ++framesSinceLanding == 4) {
            EXPECT_GT(landedRing->transform().localScale().x, landedRing->initialScale.x * 1.05f);
            ++bumpsOnReusedGroups;
            framesSinceLanding = -1;
        }
    }

    EXPECT_GT(reusedLays, 100);
    EXPECT_GT(obstacleRerolls, 3) << "a reused group rolls its obstacle anew";
    EXPECT_GT(coinsOnReusedGroups, 5);
    EXPECT_GT(bumpsOnReusedGroups, 20);
    EXPECT_EQ(run.game.store().getInt(keys::iCoinsAvailable), static_cast<int>(coinsTaken.size()))
        << "every coin, new or reused, counts once";
}

} // namespace
