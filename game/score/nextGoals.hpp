#pragma once
// The game-end card's reasons to play again, each a line: how far the run fell short of the best
// (or that it is the best), the next rank and the points still to get to it, and what the iCoins
// in hand still lack for the cheapest skin not owned yet. Written each time the card shows.

#include "game/prelude.hpp"
#include "platform/core/core.hpp"
#include "platform/core/fields.hpp"
#include "platform/ui/text.hpp"

#include <string>
#include <vector>

namespace game {

class ScoreCounter;

class NextGoals : public Component {
  public:
    struct Offer {
        std::string name;
        int price = 0;
    };
    // Scene data: the lines, the rank table, the skins on sale (by skin number) and the texts,
    // in the saved language ("{}" stands for a number or a name).
    Ref<ScoreCounter> scoreCounter;
    Ref<Text> bestLine;
    Ref<Text> rankLine;
    Ref<Text> skinLine;
    std::vector<float> rankThresholds;
    std::vector<std::string> rankNames;
    std::vector<Offer> skins;
    std::string newBestText = "Your best run yet!";
    std::string toBestText = "{} more to beat your best";
    std::string steerForBestText = "Steer to set a best";
    std::string nextRankText = "{} more for {}";
    std::string topRankText = "Top rank reached";
    std::string skinShortText = "{} iCoins short of {}";
    std::string skinReadyText = "{} is yours to buy!";
    std::string allSkinsText = "Every skin is yours";

    void onEnable() override;

    struct Lines {
        std::string best, rank, skin;
    };
    // The three lines for a run of `score` with the saved `best` (which the run made, when
    // `newBest`), `iCoins` in hand and the skins `owned` (the saved index list).
    Lines linesFor(int score, int best, bool newBest, int iCoins, std::string_view owned) const;

    HOPLINE_FIELDS(scoreCounter, bestLine, rankLine, skinLine, rankThresholds, rankNames, skins, newBestText,
                   toBestText, steerForBestText, nextRankText, topRankText, skinShortText, skinReadyText,
                   allSkinsText)
};

} // namespace game
