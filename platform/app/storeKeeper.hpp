#pragma once
// The saved state's side of the frame: the store syncs its writes to the disk at the quiet
// moments (a scene load, losing focus; quitting closes it), never in the middle of play. And
// while the store cannot write, each scene shows a line saying so, for the player would
// otherwise only learn at the next start that nothing was kept.

#include "platform/core/engineModule.hpp"

#include <string>

namespace platform {

class InputModule;

class StoreKeeper : public EngineModule {
  public:
    // The line shown while the saved state is kept for this session only.
    static constexpr const char* notSavingText = "Progress is not being saved (see the log)";
    static constexpr const char* noticeObjectName = "StoreNotice";
    // The line in the player's language, which only the game knows: it hands the engine a
    // function that gives the text. Without one the line is notSavingText.
    using TextSource = std::string (*)();
    static void setNotSavingText(TextSource source);

    // Add it to the engine after `input`, whose focus changes of the frame it reads.
    explicit StoreKeeper(const InputModule& input) : input_(input) {}

    void processInput() override;
    void sceneLoaded() override;

  private:
    const InputModule& input_;
};

} // namespace platform
