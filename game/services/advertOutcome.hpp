#pragma once
// How the latest advert ended. Undefined means "no outcome yet": whoever waits for an advert
// waits while the wrapper's result still reads Undefined.

#include <cstdint>

namespace game {

enum class AdvertOutcome : int32_t { Undefined = 0, Failed = 1, Skipped = 2, Finished = 3 };

} // namespace game
