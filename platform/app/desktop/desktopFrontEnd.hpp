#pragma once
// The desktop front end: a real window drawn with GL, OpenAL sound (or silence when there is no
// sound device), mouse and touch input, frames timed by the monotonic clock.

#include "platform/app/gameRunner.hpp"

namespace platform {

// Runs the game in a window until it is closed or the game quits. With --screenshot FILE it runs
// --seconds S (2 s by default) of real frames, writes the next frame to FILE and exits.
int runDesktop(const Options& options, const GameDefinition& game);

} // namespace platform
