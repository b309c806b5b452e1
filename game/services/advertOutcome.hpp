#pragma once
// How the latest advert ended. Undefined means "no outcome yet": whoever waits for an advert
// waits while the wrapper's result still reads Undefined.

#include <cstdint>

namespace game {

enum class AdvertOutcome : int32_t { undefined = 0, failed = 1, skipped = 2, finished = 3 };

} // namespace game
