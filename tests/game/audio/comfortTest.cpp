// The player's comfort settings in a run: vibrations on the strong moments (none when turned off
// or while the app is away), less motion shrinking the shakes to a fifth, and a run that plays
// the same with either.

#include "game/audio/playerComfort.hpp"
#include "game/runScenery/cameraShaker.hpp"
#include "game/runScenery/runCamera.hpp"
#include "platform/app/settings.hpp"
#include "platform/core/application.hpp"
#include "platform/input/haptics.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/canvasGroup.hpp"
#include "tests/support/runFixture.hpp"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

using namespace runTest;
using platform::HapticPattern;
using platform::Haptics;

namespace {

// The haptics player is a plain function with no state of its own, so the patterns it receives are
// kept here. Tests clear the list before each stretch they want to judge alone.
std::vector<HapticPattern> felt;

void record(HapticPattern pattern) {
    felt.push_back(pattern);
}

// Records vibrations for as long as it lives and removes the recorder at the end, so later tests
// do not write into the list. Declared before the RunFixture, it is destroyed after it and still
// hears whatever the run does while closing.
struct Vibrations {
    Vibrations() {
        felt.clear();
        Haptics::setPlayer(&record);
    }
    ~Vibrations() { Haptics::setPlayer(nullptr); }
    static int count(HapticPattern pattern) {
        return static_cast<int>(std::count(felt.begin(), felt.end(), pattern));
    }
};

// Only queues the event; the change of focus is seen once the game has stepped, so callers step
// after each push.
void pushFocus(bool gained) {
    platform::InputEvent e;
    e.type = gained ? platform::InputEvent::Type::focusGained : platform::InputEvent::Type::focusLost;
    platform::Input::pushEvent(e);
}

TEST(Comfort, LandingsTickAPowerUpHasItsPatternAndTheSettingOrTheBackgroundSilencesThem) {
    Vibrations vibrations;
    RunFixture run;
    run.load();
    ASSERT_TRUE(run.revealed());
    ASSERT_TRUE(run.land());
    EXPECT_EQ(Vibrations::count(HapticPattern::tick), 1);
    run.pickUpPowerUp();
    EXPECT_EQ(Vibrations::count(HapticPattern::powerUp), 1);

    felt.clear();
    PlayerComfort::setHapticsOn(false);
    // The key is stored the other way round: 1 means vibrations are off.
    EXPECT_EQ(run.game.store().getInt(keys::hapticsOff), 1);
    ASSERT_TRUE(run.flyTo(0.1f));
    ASSERT_TRUE(run.land());
    EXPECT_TRUE(felt.empty()) << "turned off";
    // Turned on again so that the silence checked next can only come from the lost focus.
    PlayerComfort::setHapticsOn(true);

    pushFocus(false);
    run.game.step();
    EXPECT_TRUE(Haptics::suspended());
    PlayerComfort::feel(HapticPattern::loss);
    pushFocus(true);
    run.game.step();
    // Checked after the focus is back, so a pattern asked for while away must be dropped, not held
    // and played late. The call below then shows that vibration works again.
    EXPECT_TRUE(felt.empty()) << "nothing while the app is away";

    PlayerComfort::feel(HapticPattern::loss);
    EXPECT_EQ(felt, std::vector<HapticPattern>{HapticPattern::loss});
}

TEST(Comfort, HapticPatternsAreShortOnOffTimings) {
    for (HapticPattern p :
         {HapticPattern::tick, HapticPattern::loss, HapticPattern::powerUp, HapticPattern::purchase}) {
        const auto timings = Haptics::timings(p);
        ASSERT_FALSE(timings.empty());
        // Entries alternate between motor on and motor off, beginning with on. An odd count
        // therefore ends on: three entries are on, off, on, and one entry is a single pulse.
        EXPECT_EQ(timings.size() % 2, 1u) << "starts and ends with the motor on";
        int total = 0;
        for (int t : timings) {
            EXPECT_GT(t, 0);
            total += t;
        }
        // The total includes the pauses between the pulses.
        EXPECT_LE(total, 300) << "a vibration never outlasts the moment it marks";
    }
    EXPECT_LT(Haptics::timings(HapticPattern::tick)[0], Haptics::timings(HapticPattern::loss)[0]);
}

// The largest offset a game-over shake gives the camera over its whole course.
float largestShake(RunFixture& run) {
    // The rest position is read before the shake starts, as every offset is measured from it. It
    // is the local position, so the movement of the parent rig does not count as shake. At 60
    // frames a second the 90 frames cover 1.5 seconds.
    CameraShaker& camera = *run.component<CameraShaker>("Game Camera/Main Camera");
    const glm::vec3 rest = camera.transform().localPosition();
    run.component<RunCamera>("Game Camera")->doGameOverCameraShake();
    float largest = 0.f;
    for (int frame = 0; frame < 90; ++frame) {
        run.game.step();
        const glm::vec3 d = camera.transform().localPosition() - rest;
        largest = std::max({largest, std::abs(d.x), std::abs(d.y)});
    }
    return largest;
}

TEST(Comfort, LessMotionShakesAtAFifthAndTheRunPlaysTheSame) {
    float shake[2] = {0.f, 0.f};
    glm::vec3 ballAfter[2];
    int landed[2] = {0, 0};
    for (int reduced = 0; reduced < 2; ++reduced) {
        RunFixture run;
        PlayerComfort::setReducedMotion(false); // the fixture's store is active from here
        // Written straight to the store after the setter has saved false, so the check below also
        // proves that the setting is read afresh and not remembered from the setter.
        run.game.store().setInt(keys::reducedMotion, reduced);
        EXPECT_EQ(PlayerComfort::reducedMotion(), reduced == 1);
        run.load();
        ASSERT_TRUE(run.revealed());
        shake[reduced] = largestShake(run);
        for (int i = 0; i < 4; ++i) {
            ASSERT_TRUE(run.flyTo(0.1f));
            // Steers right, left, right, left, the same in both passes, so that the two final
            // positions can be compared.
            run.game.pushKey(i % 2 ? platform::Key::LeftArrow : platform::Key::RightArrow);
            ASSERT_TRUE(run.land());
            ++landed[reduced];
        }
        ballAfter[reduced] = run.ball().transform().position();
    }
    // Makes sure there is a real shake to compare; two still cameras would satisfy the ratio
    // below.
    EXPECT_GT(shake[0], 0.1f);
    // The tolerance is a twentieth of the full shake, so a full shake of 0.4 allows 0.06 to 0.10.
    EXPECT_NEAR(shake[1], shake[0] * 0.2f, shake[0] * 0.05f);
    EXPECT_EQ(landed[0], landed[1]);
    // Compared exactly: the setting may change only what is seen, and any effect on the ball's
    // movement would show here.
    EXPECT_EQ(ballAfter[0], ballAfter[1]) << "the same run either way";
}

// With less motion the run's curtain stays over the screen and fades where it would sweep, and
// the power-up flight's pull-back is slower; the curtain takes as many frames to go,
// and the same steering gives the ball the same place at every frame.
TEST(Comfort, LessMotionFadesTheCurtainEasesThePullBackAndTheRunPlaysTheSame) {
    struct Seen {
        int revealFrames = 0;
        float widestSweep = 0.f;   // the curtain's furthest place from the middle as drawn
        float lowestOpacity = 1.f; // while it still covers
        bool opacityFalls = true;
        float backAt[3] = {0.f, 0.f,
                           0.f}; // how far the camera has drawn back: after 0.3 s, 0.6 s, at the most
        std::vector<glm::vec3> ball;
    } seen[2];
    for (int reduced = 0; reduced < 2; ++reduced) {
        Seen& s = seen[reduced];
        RunFixture run;
        run.game.store().setInt(keys::reducedMotion, reduced);
        run.load();
        platform::GameObject* curtain = run.game.find("Loading Screen Canvas/Curtain");
        ASSERT_NE(curtain, nullptr);
        auto* group = curtain->getComponent<platform::CanvasGroup>();
        ASSERT_NE(group, nullptr);
        float lastOpacity = 1.f;
        // The frame in which the curtain goes inactive is counted but not measured, as nothing
        // covers the screen any more. The limit of 300 frames keeps a curtain that never leaves
        // from hanging the test.
        while (curtain->activeInHierarchy() && s.revealFrames < 300) {
            run.game.step();
            ++s.revealFrames;
            if (!curtain->activeInHierarchy()) break;
            s.widestSweep = std::max(s.widestSweep, std::abs(curtain->transform().anchoredPosition.x));
            s.lowestOpacity = std::min(s.lowestOpacity, group->alpha);
            s.opacityFalls = s.opacityFalls && group->alpha <= lastOpacity;
            lastOpacity = group->alpha;
        }
        ASSERT_TRUE(run.flyTo(0.1f));
        ASSERT_TRUE(run.land());
        platform::Transform& rig = run.game.find("Game Camera")->transform();
        // The gap between ball and camera rig just after a landing is the zero for the pull-back.
        // If it is 8 here and 10 in the flight, the camera has drawn back by 2.
        const float restGap = run.ball().transform().position().z - rig.position().z;
        ASSERT_TRUE(run.flyTo(0.05f));
        run.pickUpPowerUp();
        for (int frame = 0; frame < 240; ++frame) {
            // Presses a key every 40 frames: left at 20, right at 60, left at 100, and so on,
            // identically in both passes.
            if (frame % 40 == 20)
                run.game.pushKey(frame % 80 == 20 ? platform::Key::LeftArrow : platform::Key::RightArrow);
            run.game.step();
            const float back = run.ball().transform().position().z - rig.position().z - restGap;
            // Frame 17 is the 18th step, which is 0.3 seconds at 60 frames a second; frame 35 is
            // the 36th, 0.6 seconds.
            if (frame == 17) s.backAt[0] = back;
            if (frame == 35) s.backAt[1] = back;
            s.backAt[2] = std::max(s.backAt[2], back);
            s.ball.push_back(run.ball().transform().position());
        }
    }
    for (const Seen& s : seen)
        std::printf(
            "reveal %d frames, sweep %.0f, opacity to %.2f; pull-back %.2f after 0.3 s, %.2f after 0.6 s, "
            "%.2f at most\n",
            s.revealFrames, static_cast<double>(s.widestSweep), static_cast<double>(s.lowestOpacity),
            static_cast<double>(s.backAt[0]), static_cast<double>(s.backAt[1]),
            static_cast<double>(s.backAt[2]));
    EXPECT_EQ(seen[0].revealFrames, seen[1].revealFrames) << "the curtain goes in as many frames";
    EXPECT_GT(seen[0].widestSweep, 500.f) << "a sweep";
    // The ordinary curtain only moves and never fades; the reduced one below does the opposite.
    EXPECT_FLOAT_EQ(seen[0].lowestOpacity, 1.f);
    EXPECT_EQ(seen[1].widestSweep, 0.f) << "a fade stays in the middle";
    EXPECT_LT(seen[1].lowestOpacity, 0.2f);
    EXPECT_TRUE(seen[1].opacityFalls);
    EXPECT_GT(seen[0].backAt[2], 1.f);
    // As far back (a nearer view would put more of the streaming boxes on screen), only slower.
    EXPECT_NEAR(seen[1].backAt[2], seen[0].backAt[2], seen[0].backAt[2] * 0.1f);
    // Compares the share of its own furthest distance each camera has covered after 0.3 seconds,
    // so the small difference allowed above does not blur the result. Reaching 0.6 of 3 is 0.2,
    // slower than 1.5 of 3, which is 0.5.
    EXPECT_LT(seen[1].backAt[0] / seen[1].backAt[2], seen[0].backAt[0] / seen[0].backAt[2]) << "a slower one";
    EXPECT_EQ(seen[0].ball, seen[1].ball) << "the same run either way";
}

// The saved setting stays off throughout, so each source has to be enough by itself. The system's
// wish is withdrawn before the settings file is tried, which leaves the file as the only cause of
// the second yes.
TEST(Comfort, TheSystemOrTheSettingsFileAskForLessMotionToo) {
    RunFixture run;
    EXPECT_FALSE(PlayerComfort::reducedMotion());
    platform::Application::setSystemPrefersReducedMotion(true);
    EXPECT_TRUE(PlayerComfort::reducedMotion());
    EXPECT_FLOAT_EQ(PlayerComfort::shakeScale(), 0.2f);
    platform::Application::setSystemPrefersReducedMotion(false);
    EXPECT_FLOAT_EQ(PlayerComfort::shakeScale(), 1.f);

    // The active settings outlive this fixture, so a copy is kept and put back for the tests that
    // follow. The parse is asserted before anything is replaced, so a failure there leaves them
    // untouched.
    const platform::Settings before = platform::Settings::active();
    const auto file = platform::Settings::parse("reduced_motion = true\n", "settings.ini");
    ASSERT_TRUE(file.settings.has_value()) << file.error;
    platform::Settings::setActive(*file.settings);
    EXPECT_TRUE(PlayerComfort::reducedMotion());
    platform::Settings::setActive(before);
    EXPECT_FALSE(PlayerComfort::reducedMotion());
}

} // namespace
