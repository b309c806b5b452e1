#include "game/scenes/home/shops.hpp"

#include "game/language/translatedText.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/score/numberForms.hpp"
#include "game/shops/ballSkinShowcase.hpp"
#include "game/shops/shop.hpp"
#include "game/shops/shopItem.hpp"
#include "game/wallet/wallet.hpp"
#include "platform/ui/image.hpp"

#include <functional>
#include <string>

namespace game {

namespace {

// ---- Shop tuning -----------------------------------------------------------------------------
// The paged view spans the whole screen width, so neighbouring pages wait off the screen
// (nothing clips the pages to the card).
constexpr float pageViewWidth = 1080.f;
constexpr float pageViewHeight = 1100.f;
// Room under the price for the note a player short of the price sees.
constexpr glm::vec2 dialogSize{860.f, 1040.f};
// The chosen item's marker pulses between a warm gold and the resting colour; the turn-arounds
// read the red component, so the two differ clearly in red.
const std::vector<Color> highlightColors{{1.f, 0.78f, 0.25f, 1.f}, {0.8f, 0.85f, 0.93f, 1.f}};
constexpr float highlightTransitionSpeed = 4.f;
constexpr float skinPictureSize = 180.f; // a skin's ball on its card

// The parts an item of either shop shows.
struct ItemParts {
    GameObject* item = nullptr;
    Button* button = nullptr;
    Image* marker = nullptr;
    GameObject* cost = nullptr;
    GameObject* status = nullptr;
    Text* statusText = nullptr;
    Text* name = nullptr;
    Text* price = nullptr;
    ShopItemStatusTexts statusTexts;
};

// Card, marker, the name, the price (coin and amount, shown while locked) and the status label
// ("SELECT" / "IN USE", shown once owned), in that drawing order. The art goes between marker
// and name and is the caller's.
ItemParts buildItemCard(Transform& page, glm::vec2 position, glm::vec2 size, glm::vec2 markerSize,
                        float markerY, std::string_view name, std::string_view nameKey, int price,
                        bool roundMarker) {
    using namespace ui;
    ItemParts parts;
    Image& card = panel(page, std::string(name), centered(size, position), palette::white, 36.f);
    parts.item = &card.gameObject();
    Button& button = card.gameObject().addComponent<Button>();
    button.targetGraphic = Ref<Graphic>(static_cast<Graphic&>(card));
    parts.button = &button;
    Image& marker = roundMarker ? circle(card.transform(), "Marker", centered(markerSize, {0.f, markerY}),
                                         highlightColors[1])
                                : panel(card.transform(), "Marker", centered(markerSize, {0.f, markerY}),
                                        highlightColors[1], 40.f);
    marker.raycastTarget = false;
    parts.marker = &marker;
    const float nameY = -size.y / 2.f + 150.f;
    Text& title = label(card.transform(), "Name", std::string(name),
                        centered({size.x - 8.f, 70.f}, {0.f, nameY}), smallSize);
    TranslatedText::attach(title, std::string(nameKey));
    parts.name = &title;
    GameObject& cost =
        group(card.transform(), "Cost", centered({size.x - 20.f, 80.f}, {0.f, -size.y / 2.f + 60.f}));
    icon(cost.transform(), "Coin", icons::coin, at({0.f, 0.5f}, {14.f, 0.f}, {60.f, 60.f}), palette::gold);
    parts.price = &label(cost.transform(), "Price", thousandsForm(price),
                         at({1.f, 0.5f}, {-10.f, 0.f}, {size.x - 110.f, 70.f}), smallSize, palette::ink,
                         TextAlign::right);
    parts.cost = &cost;
    const Placement statusPlacement = centered({size.x - 20.f, 80.f}, {0.f, -size.y / 2.f + 60.f});
    Text& status = label(card.transform(), "Status", "SELECT", statusPlacement, smallSize, palette::positive);
    parts.status = &status.gameObject();
    parts.statusText = &status;
    status.gameObject().setActive(false);
    // Hidden, sized as the status line: the translations it shows.
    const auto hiddenText = [&](const char* objectName, const char* text, const char* key) {
        Text& hidden = label(card.transform(), objectName, text, statusPlacement, smallSize);
        TranslatedText::attach(hidden, key);
        hidden.gameObject().setActive(false);
        return Ref<Text>(hidden);
    };
    parts.statusTexts.inUse = hiddenText("In Use Text", "IN USE", "shops.inUse");
    parts.statusTexts.select = hiddenText("Select Text", "SELECT", "shops.select");
    return parts;
}

glm::vec2 gridPosition(int indexOnPage, int columns, int rows, glm::vec2 itemSize, float itemGap) {
    const int column = indexOnPage % columns;
    const int row = indexOnPage / columns;
    const float x = (static_cast<float>(column) - (columns - 1) / 2.f) * (itemSize.x + itemGap);
    const float y = ((rows - 1) / 2.f - static_cast<float>(row)) * (itemSize.y + itemGap);
    return {x, y};
}

struct PagedView {
    ScrollSnapRect* view = nullptr;
    std::vector<Transform*> pages;
};

// The paged view over the window's content, with page dots and previous / next arrows below it.
PagedView buildPagedView(Transform& content, int pageCount) {
    using namespace ui;
    PagedView built;
    GameObject& viewport = group(content, "Pages", centered({pageViewWidth, pageViewHeight}, {0.f, 60.f}));
    // The view takes drags over its whole rectangle, cards or not.
    Image& touchArea = viewport.addComponent<Image>();
    touchArea.color = palette::clear;
    GameObject& strip = group(viewport.transform(), "Strip",
                              {{0.f, 0.f}, {0.f, 0.f}, {pageViewWidth, pageViewHeight}, {0.f, 0.f}});
    ScrollSnapRect& view = viewport.addComponent<ScrollSnapRect>();
    view.content = Ref<GameObject>(strip);
    for (int i = 0; i < pageCount; ++i) {
        GameObject& page = group(strip.transform(), "Page" + std::to_string(i),
                                 {{0.f, 0.f}, {0.f, 0.f}, {pageViewWidth, pageViewHeight}, {0.f, 0.f}});
        built.pages.push_back(&page.transform());
    }
    // Far enough below the pages that the arrows' fingertip reach stays clear of the cards.
    const float controlsY = -pageViewHeight / 2.f - 40.f;
    view.previousButton = Ref<Button>(roundButton(content, "Previous", icons::left, 120.f, {0.5f, 0.5f},
                                                  {-300.f, controlsY}, palette::secondary));
    view.nextButton = Ref<Button>(roundButton(content, "Next", icons::right, 120.f, {0.5f, 0.5f},
                                              {300.f, controlsY}, palette::secondary));
    view.previousButton->onClick.add<&ScrollSnapRect::previousPage>(&view);
    view.nextButton->onClick.add<&ScrollSnapRect::nextPage>(&view);
    for (int i = 0; i < pageCount; ++i) {
        const float x = (static_cast<float>(i) - (pageCount - 1) / 2.f) * 60.f;
        Image& dot = circle(content, "Dot" + std::to_string(i), centered({34.f, 34.f}, {x, controlsY}),
                            palette::muted);
        dot.raycastTarget = false;
        view.pageIndicators.push_back(Ref<Image>(dot));
    }
    view.unselectedIndicatorColor = palette::muted;
    view.selectedIndicatorColor = palette::primary;
    built.view = &view;
    return built;
}

// Title, the item's art slot, price row, buy and cancel, above the whole window.
PurchaseDialog buildPurchaseDialog(Transform& window, std::string name, std::string title,
                                   std::string titleKey, SoundEffectGate* sfx, Transform*& artSlot,
                                   Text*& priceLabel) {
    using namespace ui;
    PurchaseDialog built;
    built.frame =
        buildDialogFrame(window, std::move(name), std::move(title), std::move(titleKey), dialogSize, sfx);
    Transform& card = *built.frame.card;
    artSlot = &group(card, "Art", centered({300.f, 240.f}, {0.f, 250.f})).transform();
    built.itemName = &label(card, "Item Name", "", centered({760.f, 70.f}, {0.f, 98.f}), bodySize);
    // The coin just before the amount, the pair centred: reads as one price.
    GameObject& price = group(card, "Price", centered({420.f, 110.f}, {0.f, 5.f}));
    icon(price.transform(), "Coin", icons::coin, at({0.f, 0.5f}, {0.f, 0.f}, {96.f, 96.f}), palette::gold);
    priceLabel = &label(price.transform(), "Cost", "0", at({0.f, 0.5f}, {120.f, 0.f}, {300.f, 110.f}),
                        titleSize, palette::ink, TextAlign::left);
    Text& shortNote = label(card, "Short Of Coins", "NOT ENOUGH iCOINS",
                            centered({760.f, 56.f}, {0.f, -85.f}), smallSize, palette::primary);
    TranslatedText::attach(shortNote, "wallet.notEnough");
    shortNote.gameObject().setActive(false);
    built.shortOfCoinsNote = &shortNote.gameObject();
    Text& notSavedNote = label(card, "Not Saved", "Could not save: try again",
                               centered({760.f, 56.f}, {0.f, -85.f}), smallSize, palette::primary);
    TranslatedText::attach(notSavedNote, "shops.notSaved");
    notSavedNote.gameObject().setActive(false);
    built.notSavedNote = &notSavedNote.gameObject();
    built.buyButton =
        &button(card, "Buy", "BUY", centered({560.f, buttonHeight}, {0.f, -215.f}), palette::primary);
    TranslatedText::attach(
        *built.buyButton->gameObject().transform().find("Label")->gameObject().getComponent<Text>(),
        "shops.buy");
    built.cancelButton =
        &button(card, "Cancel", "CANCEL", centered({560.f, 120.f}, {0.f, -370.f}), palette::muted);
    TranslatedText::attach(
        *built.cancelButton->gameObject().transform().find("Label")->gameObject().getComponent<Text>(),
        "shops.cancel");
    return built;
}

// A shop opens on the page of the item in use, so the player sees their choice first.
int pageOfChosen(std::string_view currentKey, int perPage, int pageCount) {
    const int page = savedState().chosen(currentKey) / perPage;
    return page >= 0 && page < pageCount ? page : 0;
}

// The skin as itself: a lit ball in its colours, wearing its pattern, its glow added in.
GameObject& skinPicture(Transform& parent, const catalogue::BallSkin& skin, glm::vec2 position,
                        float diameter) {
    const Material& look = skin.look;
    Image& ball = ui::panel(parent, "skin_Image", ui::centered({diameter, diameter}, position),
                            glm::min(look.color + glm::vec4(look.emission, 0.f), glm::vec4(1.f)), 0.f);
    ball.sprite.shape = SpriteShape::ball;
    ball.sprite.gradientColor = look.secondaryColor;
    ball.sprite.pattern = static_cast<uint8_t>(look.pattern);
    ball.sprite.patternScale = look.patternScale;
    ball.sprite.gloss = look.gloss;
    ball.raycastTarget = false;
    return ball.gameObject();
}

// What one shop sells and how its window lays it out.
struct ShopLayout {
    const char* windowName;
    const char* title;
    const char* titleKey;
    const char* dialogName;
    const char* dialogTitle;
    const char* dialogTitleKey;
    std::string_view ownedListKey;
    std::string_view chosenKey;
    int columns;
    int rows;
    glm::vec2 itemSize;
    float itemGap;
    glm::vec2 markerSize;
    float markerY;
    bool roundMarker;
    float dialogPictureScale; // the dialog's picture of an item, against its card's
};

// Skins: 3 x 2 items a page (two pages for twelve skins), as wide as the window allows, so the
// longest one-word name ("Watermelon") fits on one line.
const ShopLayout skinShop{.windowName = "Ball skin shop",
                          .title = "BALL SKINS",
                          .titleKey = "shops.skinShopTitle",
                          .dialogName = "Skin purchase",
                          .dialogTitle = "BUY THIS SKIN?",
                          .dialogTitleKey = "shops.buySkinTitle",
                          .ownedListKey = keys::unlockedBallSkinIds,
                          .chosenKey = keys::currentBallSkin,
                          .columns = 3,
                          .rows = 2,
                          .itemSize = {300.f, 470.f},
                          .itemGap = 20.f,
                          .markerSize = {220.f, 220.f},
                          .markerY = 80.f,
                          .roundMarker = true,
                          .dialogPictureScale = 1.f};
// Worlds: 2 x 2 (two pages for six).
const ShopLayout worldShop{.windowName = "World type shop",
                           .title = "WORLDS",
                           .titleKey = "shops.worldShopTitle",
                           .dialogName = "World purchase",
                           .dialogTitle = "BUY THIS WORLD?",
                           .dialogTitleKey = "shops.buyWorldTitle",
                           .ownedListKey = keys::unlockedWorldTypeIds,
                           .chosenKey = keys::currentWorldType,
                           .columns = 2,
                           .rows = 2,
                           .itemSize = {420.f, 520.f},
                           .itemGap = 30.f,
                           .markerSize = {380.f, 300.f},
                           .markerY = 85.f,
                           .roundMarker = false,
                           .dialogPictureScale = 0.7f};

// One row of a catalogue table, as the shop shows it.
struct ShopEntry {
    std::string_view name;
    std::string_view textKey;
    int price = 0;
};

template <class Table>
std::vector<ShopEntry> entriesOf(const Table& table) {
    std::vector<ShopEntry> entries;
    for (const auto& row : table)
        entries.push_back({.name = row.name, .textKey = row.textKey, .price = row.price});
    return entries;
}

// Item `id`'s picture at `position` in `parent`, `scale` times its size on the card.
using ItemPicture = std::function<GameObject&(Transform& parent, int id, glm::vec2 position, float scale)>;

ShopWindow buildShopWindow(Transform& canvas, const ShopLayout& layout, const std::vector<ShopEntry>& entries,
                           const ItemPicture& picture, Wallet* wallet, SoundEffectGate* sfx) {
    ShopWindow built;
    built.window = buildHomeWindow(canvas, layout.windowName, layout.title, layout.titleKey, sfx);
    Shop& shop = built.window.window->addComponent<Shop>();
    shop.ownedListKey = layout.ownedListKey;
    shop.chosenKey = layout.chosenKey;
    shop.wallet = Ref<Wallet>(wallet);
    built.shop = &shop;

    const int perPage = layout.columns * layout.rows;
    const int pageCount = (static_cast<int>(entries.size()) + perPage - 1) / perPage;
    PagedView paged = buildPagedView(*built.window.content, pageCount);
    paged.view->startingPage = pageOfChosen(layout.chosenKey, perPage, pageCount);
    built.pages = paged.view;
    for (int id = 0; id < static_cast<int>(entries.size()); ++id) {
        const ShopEntry& entry = entries[static_cast<size_t>(id)];
        Transform& page = *paged.pages[static_cast<size_t>(id / perPage)];
        const glm::vec2 position =
            gridPosition(id % perPage, layout.columns, layout.rows, layout.itemSize, layout.itemGap);
        ItemParts parts = buildItemCard(page, position, layout.itemSize, layout.markerSize, layout.markerY,
                                        entry.name, entry.textKey, entry.price, layout.roundMarker);
        picture(parts.item->transform(), id, {0.f, layout.markerY}, 1.f);
        ShopItem& item = parts.item->addComponent<ShopItem>();
        item.itemId = id;
        item.cost = entry.price;
        item.statusTextView = Ref<GameObject>(parts.status);
        item.costObject = Ref<GameObject>(parts.cost);
        item.statusText = Ref<Text>(parts.statusText);
        item.statusTexts = parts.statusTexts;
        item.marker = Ref<Image>(parts.marker);
        item.nameLabel = Ref<Text>(parts.name);
        item.priceLabel = Ref<Text>(parts.price);
        item.priceColor = ui::palette::ink;
        item.priceShortColor = ui::palette::muted;
        item.highlightColors = highlightColors;
        item.highlightTransitionSpeed = highlightTransitionSpeed;
        item.shop = Ref<Shop>(shop);
        parts.button->onClick.add<&ShopItem::onSelectButtonClick>(&item);
        built.items.push_back(&item);
    }

    Transform* artSlot = nullptr;
    Text* price = nullptr;
    built.dialog = buildPurchaseDialog(built.window.window->transform(), layout.dialogName,
                                       layout.dialogTitle, layout.dialogTitleKey, sfx, artSlot, price);
    shop.purchaseDialog = Ref<GameObject>(built.dialog.frame.dialog);
    shop.costLabelObject = Ref<Text>(price);
    shop.shortOfCoinsNote = Ref<GameObject>(built.dialog.shortOfCoinsNote);
    shop.notSavedNote = Ref<GameObject>(built.dialog.notSavedNote);
    for (int id = 0; id < static_cast<int>(entries.size()); ++id) {
        GameObject& shown = picture(*artSlot, id, {0.f, 0.f}, layout.dialogPictureScale);
        shown.setActive(false);
        shop.dialogPictures.push_back(Ref<GameObject>(shown));
    }
    shop.itemInFocusName = Ref<Text>(built.dialog.itemName);
    shop.buyFace = Ref<Image>(built.dialog.buyButton->gameObject().getComponent<Image>());
    shop.buyColor = ui::palette::primary;
    // Faded, not grey: it stays the main action's colour and does not read as a second CANCEL.
    shop.buyShortColor = {ui::palette::primary.r, ui::palette::primary.g, ui::palette::primary.b, 0.4f};
    built.dialog.buyButton->onClick.add<&Shop::purchaseClicked>(&shop);
    built.dialog.cancelButton->onClick.add<&Shop::cancelPurchase>(&shop);
    return built;
}

// A small view of the world, `scale` times its size on the card: its sky, hills of its scenery
// colour on the horizon, and one of its boxes with a landing ring on the top.
GameObject& worldPicture(Transform& parent, const catalogue::WorldType& world, glm::vec2 position,
                         float scale) {
    using namespace ui;
    const auto at = [scale](glm::vec2 size, glm::vec2 offset) {
        return centered(size * scale, offset * scale);
    };
    Image& sky = panel(parent, "world_Image", centered(glm::vec2(340.f, 260.f) * scale, position),
                       world.skyHorizon, 30.f * scale);
    sky.sprite.gradient = GradientDirection::vertical;
    sky.sprite.gradientColor = world.skyTop / glm::max(world.skyHorizon, glm::vec4(0.01f));
    sky.raycastTarget = false;
    Transform& view = sky.transform();
    const Color far = glm::mix(world.sceneryColor, world.skyHorizon, 0.35f);
    // Round hills, their feet behind the ground, all inside the picture (nothing clips it).
    for (const auto& [size, offset] : {std::pair{glm::vec2(160.f, 100.f), glm::vec2(-85.f, -55.f)},
                                       std::pair{glm::vec2(170.f, 130.f), glm::vec2(80.f, -55.f)}})
        circle(view, "Hill", at(size, offset), far).raycastTarget = false;
    panel(view, "Ground", at({340.f, 80.f}, {0.f, -90.f}), world.sceneryColor, 30.f * scale).raycastTarget =
        false;
    panel(view, "Box", at({170.f, 46.f}, {0.f, -58.f}), world.boxLook.color, 12.f * scale).raycastTarget =
        false;
    panel(view, "Box Edge", at({170.f, 8.f}, {0.f, -39.f}), world.boxLook.secondaryColor, 4.f * scale)
        .raycastTarget = false;
    Image& ring = circle(view, "Ring", at({110.f, 34.f}, {0.f, -36.f}), world.ringColor);
    ring.sprite.shape = SpriteShape::ring;
    ring.sprite.thickness = 8.f * scale;
    ring.raycastTarget = false;
    return sky.gameObject();
}

} // namespace

void ShopWindow::setShowcase(BallSkinShowcase* showcase) {
    if (shop && showcase) shop->onItemChosen.add<&BallSkinShowcase::showcaseBallSkin>(showcase);
}

ShopWindow buildSkinShopWindow(Transform& canvas, Wallet* wallet, SoundEffectGate* sfx) {
    const auto skins = catalogue::ballSkins();
    return buildShopWindow(
        canvas, skinShop, entriesOf(skins),
        [&](Transform& parent, int id, glm::vec2 position, float scale) -> GameObject& {
            return skinPicture(parent, skins[static_cast<size_t>(id)], position, skinPictureSize * scale);
        },
        wallet, sfx);
}

ShopWindow buildWorldShopWindow(Transform& canvas, Wallet* wallet, SoundEffectGate* sfx) {
    const auto worlds = catalogue::worldTypes();
    return buildShopWindow(
        canvas, worldShop, entriesOf(worlds),
        [&](Transform& parent, int id, glm::vec2 position, float scale) -> GameObject& {
            return worldPicture(parent, worlds[static_cast<size_t>(id)], position, scale);
        },
        wallet, sfx);
}

} // namespace game
