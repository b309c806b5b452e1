#pragma once
// A wait in game time that a component checks in its own update: the stand-in for a timed
// routine where one runs many times a minute in the middle of a flight, since starting a routine
// allocates and this does not. It falls due in the same frame a routine's wait would end.

namespace game {

class GameTimeDelay {
  public:
    void start(float seconds);
    void cancel() { running_ = false; }
    bool running() const { return running_; }
    // True once, in the first frame whose game time has reached the end of the wait.
    bool fallsDue();

  private:
    double due_ = 0.0;
    bool running_ = false;
};

} // namespace game
