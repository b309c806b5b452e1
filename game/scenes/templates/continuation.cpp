/*
 * Builds the window that offers the player a way to carry on after a run ends, and the object that
 * runs it. The window is laid out first, then its parts are handed to the offer by reference, the
 * two buttons are bound to the offer's methods, and the offer is registered with the run manager.
 * Prices, colours and the countdown's start are set here as well, so tuning the offer needs no
 * change to its logic.
 */
#include "game/scenes/templates/continuation.hpp"

#include "game/language/savedLanguageText.hpp"
#include "game/run/continuationOffer.hpp"
#include "game/run/runManager.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/score/scoreCounter.hpp"

namespace game {
namespace {

// ---- Offer tuning and layout (canvas units on 1080 x 1920) ------------------------------------
// The countdown starts from 6 so the player reads 5, 4, 3, 2, 1: five seconds to decide.
constexpr float countdownFrom = 6.f;
// The price label below spells out the same 50 as text; change the two together.
constexpr int firstPrice = 50;
constexpr glm::vec2 cardSize{900.f, 1000.f};
constexpr float titleY = 360.f;
// The countdown's box is 360 tall, so it spans y = -90 to 270 and stays 20 clear of the title's
// box, which starts at 290.
constexpr float countdownY = 90.f;
constexpr float countdownSize = 320.f;
constexpr glm::vec2 choiceSize{390.f, 190.f};
// Each button is 390 wide, so it spans 15 to 405 from the centre: a gap of 30 between the two, and
// 45 left to the card's edge at 450.
constexpr float choiceX = 210.f; // the pay button alone moves to the centre
constexpr float choiceY = -300.f;
constexpr float priceIconSize = 56.f;
constexpr glm::vec4 priceAffordable = ui::palette::white;
constexpr glm::vec4 priceTooHigh{1.f, 0.78f, 0.74f, 1.f}; // pale red on the coral button
// -------------------------------------------------------------------------------------------------

} // namespace

ContinuationOffer& buildContinuationOffer(Transform& canvas, RunManager& manager, ScoreCounter& counter) {
    GameObject& menu = createGameObject("Continuation Menu", &canvas);
    ui::stretch(menu.transform());
    ui::shade(menu.transform());
    Image& card = ui::panel(menu.transform(), "Card", ui::centered(cardSize), ui::palette::paper);
    Transform& face = card.transform();
    ui::label(face, "Title", savedLanguageText("run.continue", "Continue?"),
              ui::centered({820.f, 140.f}, {0.f, titleY}), ui::titleSize);
    Text& countdown = ui::label(face, "Countdown", "5", ui::centered({500.f, 360.f}, {0.f, countdownY}),
                                countdownSize, ui::palette::primary);

    // The button's own caption stays empty, since the coin and the price are laid on its face as
    // separate children.
    Button& pay = ui::button(face, "Pay To Continue", "", ui::centered(choiceSize, {-choiceX, choiceY}));
    Transform& payFace = pay.transform();
    ui::icon(payFace, "Coin", ui::icons::coin, ui::centered({priceIconSize, priceIconSize}, {-110.f, 0.f}),
             ui::palette::gold);
    ui::label(payFace, ContinuationOffer::priceTextName, "50", ui::centered({220.f, 120.f}, {40.f, 0.f}),
              ui::titleSize * 0.8f, priceAffordable);

    Button& watch = ui::button(face, "Watch Ad To Continue", "", ui::centered(choiceSize, {choiceX, choiceY}),
                               ui::palette::secondary);
    ui::icon(watch.transform(), "Film", ui::icons::film, ui::centered({90.f, 90.f}, {-100.f, 0.f}));
    ui::label(watch.transform(), "Caption", savedLanguageText("run.watch", "Watch"),
              ui::centered({200.f, 120.f}, {50.f, 0.f}), ui::bodySize, ui::palette::white);

    // On an object of its own: hiding the window must not stop the advert routine.
    auto& offer = createGameObject("Game Continuation Manager").addComponent<ContinuationOffer>();
    offer.scoreCounter = Ref<ScoreCounter>(counter);
    offer.continuationMenu = Ref<GameObject>(menu);
    offer.payToContinueButton = Ref<Button>(pay);
    // Passed as a whole object, so switching it off takes the film icon and the caption with it.
    offer.watchAdToContinueButton = Ref<GameObject>(watch.gameObject());
    offer.iCoinsEnoughColour = priceAffordable;
    offer.iCoinsExhaustedColour = priceTooHigh;
    offer.countdownTextGraphic = Ref<Text>(countdown);
    // Copied as it stands now: the manager's canvas must be set before this call, or the offer
    // keeps an empty reference.
    offer.loadingScreenCanvas = manager.loadingScreenCanvas;
    offer.countdownFrom = countdownFrom;
    offer.price = firstPrice;
    // Both buttons keep the offer's plain address, so the offer must live as long as they can be
    // pressed.
    pay.onClick.add<&ContinuationOffer::payToContinue>(&offer);
    watch.onClick.add<&ContinuationOffer::playAds>(&offer);
    manager.continuationOffer = Ref<ContinuationOffer>(offer);
    return offer;
}

} // namespace game
