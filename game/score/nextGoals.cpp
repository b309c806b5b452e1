/*
 * Writes the game-end card's three lines each time the card is enabled. onEnable gathers the run's
 * figures and the saved state, and linesFor turns them into text without touching either, so its
 * result depends only on its arguments and the scene data.
 */
#include "game/score/nextGoals.hpp"

#include "game/saves/indexList.hpp"
#include "game/saves/savedState.hpp"
#include "game/score/numberForms.hpp"
#include "game/score/scoreCounter.hpp"
#include "platform/core/textUtil.hpp"

#include <algorithm>

namespace game {

NextGoals::Lines NextGoals::linesFor(int score, int best, bool newBest, int iCoins,
                                     std::string_view owned) const {
    Lines lines;
    // This must be tested first: a run that set the best has already stored it, so score and best
    // are equal and the last branch would ask for 1 more. That branch adds 1 because a tie does
    // not beat the best: 100 against 120 needs 21.
    if (newBest)
        lines.best = newBestText;
    else if (score > best)
        lines.best = steerForBestText; // the run was never steered: it sets no best
    else
        lines.best = fillIn(toBestText, {thousandsForm(best - score + 1)});

    // Counts the thresholds the best has met, which must ascend. With 0, 50 and 100 and a best of
    // 60, next ends at 2 and 40 points are lacking.
    size_t next = 0;
    while (next < rankThresholds.size() && rankThresholds[next] <= static_cast<float>(best))
        ++next;
    if (next < rankThresholds.size() && next < rankNames.size()) {
        // The cast drops a fraction, so a threshold of 100.5 with a best of 100 would give 0; the
        // max below keeps it at 1.
        const int more = static_cast<int>(rankThresholds[next]) - best;
        lines.rank = fillIn(nextRankText, {thousandsForm(std::max(1, more)), rankNames[next]});
    } else {
        lines.rank = topRankText;
    }

    const Offer* cheapest = nullptr;
    for (size_t i = 0; i < skins.size(); ++i) {
        if (indexListContains(owned, static_cast<int>(i))) continue;
        // The strict comparison keeps the earlier skin when two cost the same.
        if (!cheapest || skins[i].price < cheapest->price) cheapest = &skins[i];
    }
    if (!cheapest)
        lines.skin = allSkinsText;
    else if (iCoins >= cheapest->price)
        lines.skin = fillIn(skinReadyText, {cheapest->name});
    else
        lines.skin = fillIn(skinShortText, {thousandsForm(cheapest->price - iCoins), cheapest->name});
    return lines;
}

void NextGoals::onEnable() {
    const ScoreCounter* counter = scoreCounter.get();
    if (!counter) return;
    const Lines lines = linesFor(counter->countedScore, ScoreCounter::highScore(), counter->highScorePassed,
                                 counter->iCoinCount, savedState().unlockedBallSkins());
    if (Text* t = bestLine.get()) t->text = lines.best;
    if (Text* t = rankLine.get()) t->text = lines.rank;
    if (Text* t = skinLine.get()) t->text = lines.skin;
}

} // namespace game
