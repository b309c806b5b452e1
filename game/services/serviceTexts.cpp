/*
 * Puts the local advert card and the local games screens into the saved language. It tests the
 * concrete type of each active service, fills a set of texts by key and hands it over whole; a
 * service of another type is left as it is, and neither half depends on the other.
 */
#include "game/services/serviceTexts.hpp"

#include "game/language/savedLanguageText.hpp"
#include "game/replay/replayAdverts.hpp"
#include "platform/services/localAdverts.hpp"
#include "platform/services/localGamesService.hpp"
#include "platform/services/services.hpp"

namespace game {

void giveLocalServicesTheirTexts() {
    // A run being recorded sees the adverts through the recorder, which stands in front of them.
    platform::Adverts* service = &platform::Services::adverts();
    // The cast below has to test the service behind the recorder. If real() gives null, the
    // pointer stays on the recorder.
    if (auto* recorded = dynamic_cast<ReplayAdverts*>(service); recorded && recorded->real())
        service = recorded->real();
    if (auto* adverts = dynamic_cast<platform::LocalAdverts*>(service)) {
        // The default-built texts supply the second argument of each lookup before its result
        // replaces them.
        platform::LocalAdverts::CardTexts texts;
        texts.badge = savedLanguageText("ads.badge", texts.badge);
        texts.rewardedBadge = savedLanguageText("ads.rewardedBadge", texts.rewardedBadge);
        texts.skip = savedLanguageText("ads.skip", texts.skip);
        texts.close = savedLanguageText("ads.close", texts.close);
        texts.skipIn = savedLanguageText("ads.skipIn", texts.skipIn);
        texts.rewardIn = savedLanguageText("ads.rewardIn", texts.rewardIn);
        // These two keys end differently from the fields they fill; in the other lookups the last
        // part of the key is the field's name.
        texts.plainTitle = savedLanguageText("ads.thanksTitle", texts.plainTitle);
        texts.plainMessage = savedLanguageText("ads.thanksMessage", texts.plainMessage);
        adverts->setCardTexts(std::move(texts));
    }
    // This runs whatever the adverts turned out to be, and its `service` is a new variable that
    // hides the advert pointer.
    if (auto* service = dynamic_cast<platform::LocalGamesService*>(&platform::Services::gamesService())) {
        platform::LocalGamesService::ScreenTexts texts;
        texts.achievements = savedLanguageText("services.achievements", texts.achievements);
        texts.unlockedOf = savedLanguageText("services.unlockedOf", texts.unlockedOf);
        texts.leaderboard = savedLanguageText("services.leaderboard", texts.leaderboard);
        texts.leaderboardSubtitle =
            savedLanguageText("services.leaderboardSubtitle", texts.leaderboardSubtitle);
        texts.noScore = savedLanguageText("services.noScore", texts.noScore);
        texts.close = savedLanguageText("services.close", texts.close);
        service->setScreenTexts(std::move(texts));
    }
}

} // namespace game
