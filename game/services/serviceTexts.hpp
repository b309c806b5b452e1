#pragma once
// The local services draw screens of their own (the house adverts' card, the games service's
// achievements and leaderboard): they speak the game's language, in the words of its language
// resource. Given again before each show, so a language chosen since is the one shown.

namespace game {

void giveLocalServicesTheirTexts();

} // namespace game
