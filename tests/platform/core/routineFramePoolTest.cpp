// Routine frames come back from a free list once their routine ends. What must hold: frames alive
// at the same time never share memory, whatever their size, and a game that keeps starting and
// ending routines stops taking frames from the heap after its first round.

#include "tests/support/callRecorder.hpp"

#include <algorithm>
#include <array>
#include <cstddef>
#include <gtest/gtest.h>

using namespace platform;
using namespace coreTest;

namespace {

struct Tally {
    int intact = 0;
    int damaged = 0;
};

// Fills its frame with its own mark, waits a few frames while the others do the same, then checks
// that nothing else wrote over it.
template <std::size_t Bytes>
Routine holdMark(unsigned char mark, Tally& tally) {
    std::array<unsigned char, Bytes> mine;
    mine.fill(mark);
    co_await nextFrame();
    co_await nextFrame();
    const bool kept = std::all_of(mine.begin(), mine.end(), [mark](unsigned char b) { return b == mark; });
    ++(kept ? tally.intact : tally.damaged);
}

// One round: 40 routines of mixed frame sizes (small, several size classes, and one beyond the
// largest class), half of them stopped in their wait by their object's destruction.
void playRound(Engine& engine, Tally& tally) {
    Component* keep = &createGameObject("keep").addComponent<CallRecorder>("keep");
    GameObject& doomed = createGameObject("doomed");
    Component* lose = &doomed.addComponent<CallRecorder>("lose");
    for (int i = 0; i < 20; ++i) {
        const auto mark = static_cast<unsigned char>(i + 1);
        for (Component* owner : {keep, lose}) {
            switch (i % 4) {
            case 0:
                owner->startRoutine(holdMark<8>(mark, tally));
                break;
            case 1:
                owner->startRoutine(holdMark<300>(mark, tally));
                break;
            case 2:
                owner->startRoutine(holdMark<2000>(mark, tally));
                break;
            default:
                owner->startRoutine(holdMark<6000>(mark, tally));
                break;
            }
        }
    }
    destroy(doomed); // at the end of the next frame, between the routines' two waits
    engine.tick(frame);
    engine.tick(frame);
    destroy(keep->gameObject());
    engine.tick(frame);
}

TEST(RoutineFrames, LiveFramesNeverOverlapAndEndedOnesAreReusedNotRegrown) {
    Engine engine;
    Tally tally;
    playRound(engine, tally);
    EXPECT_EQ(tally.intact, 20) << "the routines that were not stopped all ran to their end";
    EXPECT_EQ(tally.damaged, 0);
    const routineFrames::Counts afterFirst = routineFrames::counts();
    EXPECT_GT(afterFirst.waiting, 0u) << "ended routines' frames wait on the lists";

    for (int round = 0; round < 50; ++round)
        playRound(engine, tally);
    EXPECT_EQ(tally.intact, 20 * 51);
    EXPECT_EQ(tally.damaged, 0);
    EXPECT_EQ(routineFrames::counts().fromHeap, afterFirst.fromHeap) << "no frame taken anew";
    EXPECT_EQ(routineFrames::counts().waiting, afterFirst.waiting);
}

} // namespace
