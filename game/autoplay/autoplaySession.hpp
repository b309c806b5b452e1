#pragma once
// The runner's hook for --autoplay: before each frame the autoplayer acts, and every finished run
// prints one line (score, iCoins, continues, power-ups, the kind of loss) on stdout.

#include "game/autoplay/autoplayer.hpp"
#include "platform/app/gameRunner.hpp"

#include <cstdint>
#include <string>

namespace game {

class autoplaySession : public platform::GameSession {
  public:
    explicit autoplaySession(uint64_t seed);

    void beforeFrame(platform::EngineHost& host) override;
    // The runs' count, median and best score.
    std::string summary() const override;

  private:
    autoplayer player_;
    bool sentToRun_ = false;
};

} // namespace game
