#pragma once
// The runner's hook for --autoplay: before each frame the Autoplayer acts, and every finished run
// prints one line (score, iCoins, continues, power-ups, the kind of loss) on stdout.

#include "game/autoplay/autoplayer.hpp"
#include "platform/app/gameRunner.hpp"

#include <cstdint>
#include <string>

namespace game {

class AutoplaySession : public platform::GameSession {
  public:
    explicit AutoplaySession(uint64_t seed);

    void beforeFrame(platform::EngineHost& host) override;
    // The runs' count, median and best score.
    std::string summary() const override;

  private:
    Autoplayer player_;
    bool sentToRun_ = false;
};

} // namespace game
