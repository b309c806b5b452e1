#include "game/scenes/home/shops.hpp"

#include "game/content/meshLibrary.hpp"
#include "game/language/translatedText.hpp"
#include "game/saves/savedState.hpp"
#include "game/scenes/home/catalogue.hpp"
#include "game/scenes/uiKit.hpp"
#include "game/score/numberForms.hpp"
#include "game/shops/ballSkinItem.hpp"
#include "game/shops/ballSkinShop.hpp"
#include "game/shops/ballSkinShowcase.hpp"
#include "game/shops/showcaseModel.hpp"
#include "game/shops/worldTypeItem.hpp"
#include "game/shops/worldTypeShop.hpp"
#include "game/wallet/wallet.hpp"
#include "platform/render/meshRenderer.hpp"
#include "platform/ui/image.hpp"

#include <string>

namespace game {

namespace {

// ---- Shop tuning -----------------------------------------------------------------------------
// Skins: 3 x 2 items a page (two pages for twelve skins); worlds: 2 x 2 (two pages for six).
constexpr int skinColumns = 3;
constexpr int skinRows = 2;
// As wide as the window allows: the longest one-word name ("Watermelon") fits on one line.
constexpr glm::vec2 skinItemSize{300.f, 470.f};
constexpr float skinItemGap = 20.f;
constexpr int worldColumns = 2;
constexpr int worldRows = 2;
constexpr glm::vec2 worldItemSize{420.f, 520.f};
// The paged view spans the whole screen width, so neighbouring pages wait off the screen
// (nothing clips the pages to the card).
constexpr float pageViewWidth = 1080.f;
constexpr float pageViewHeight = 1100.f;
constexpr float worldItemGap = 30.f;
// Room under the price for the note a player short of the price sees.
constexpr glm::vec2 dialogSize{860.f, 1040.f};
// The chosen item's marker pulses between a warm gold and the resting colour; the turn-arounds
// read the red component, so the two differ clearly in red.
const std::vector<Color> highlightColors{{1.f, 0.78f, 0.25f, 1.f}, {0.8f, 0.85f, 0.93f, 1.f}};
constexpr float highlightTransitionSpeed = 4.f;
// Showcase: the model turns a little with every drag, and the ball idles at 7 degrees a second.
constexpr float showcaseBallRadius = 0.5f;

// The parts an item of either shop shows.
struct ItemParts {
    GameObject* item = nullptr;
    Button* button = nullptr;
    Image* marker = nullptr;
    GameObject* cost = nullptr;
    GameObject* status = nullptr;
    Text* statusText = nullptr;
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
    GameObject& cost =
        group(card.transform(), "Cost", centered({size.x - 20.f, 80.f}, {0.f, -size.y / 2.f + 60.f}));
    icon(cost.transform(), "Coin", icons::coin, at({0.f, 0.5f}, {14.f, 0.f}, {60.f, 60.f}), palette::gold);
    label(cost.transform(), "Price", thousandsForm(price),
          at({1.f, 0.5f}, {-10.f, 0.f}, {size.x - 110.f, 70.f}), smallSize, palette::ink, TextAlign::right);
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
    const float controlsY = -pageViewHeight / 2.f - 20.f;
    view.previousButton = Ref<Button>(roundButton(content, "Previous", icons::left, 120.f, {0.5f, 0.5f},
                                                  {-300.f, controlsY}, palette::secondary));
    view.nextButton = Ref<Button>(roundButton(content, "Next", icons::right, 120.f, {0.5f, 0.5f},
                                              {300.f, controlsY}, palette::secondary));
    view.previousButton->onClick.add(&view, &ScrollSnapRect::previousPage);
    view.nextButton->onClick.add(&view, &ScrollSnapRect::nextPage);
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
    artSlot = &group(card, "Art", centered({300.f, 300.f}, {0.f, 215.f})).transform();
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
    const int page = Store::active().getInt(currentKey) / perPage;
    return page >= 0 && page < pageCount ? page : 0;
}

Image& skinIcon(Transform& parent, const catalogue::BallSkin& skin, glm::vec2 size, glm::vec2 position) {
    Image& art = ui::circle(parent, "skin_Image", ui::centered(size, position), skin.iconColor);
    art.sprite.gradient = GradientDirection::radial;
    art.sprite.gradientColor = skin.iconAccent;
    art.raycastTarget = false;
    return art;
}

} // namespace

void SkinShopWindow::setShowcase(BallSkinShowcase* showcase) {
    if (shop) shop->ballSkinShowcase = Ref<BallSkinShowcase>(showcase);
    for (BallSkinItem* item : items)
        item->ballSkinShowcase = Ref<BallSkinShowcase>(showcase);
}

SkinShopWindow buildSkinShopWindow(Transform& canvas, Wallet* wallet, SoundEffectGate* sfx) {
    SkinShopWindow built;
    built.window = buildHomeWindow(canvas, "Ball skin shop", "BALL SKINS", "shops.skinShopTitle", sfx);
    BallSkinShop& shop = built.window.window->addComponent<BallSkinShop>();
    shop.wallet = Ref<Wallet>(wallet);
    built.shop = &shop;

    const auto skins = catalogue::ballSkins();
    const int perPage = skinColumns * skinRows;
    const int pageCount = (static_cast<int>(skins.size()) + perPage - 1) / perPage;
    PagedView paged = buildPagedView(*built.window.content, pageCount);
    paged.view->startingPage = pageOfChosen(keys::currentBallSkin, perPage, pageCount);
    built.pages = paged.view;
    for (int id = 0; id < static_cast<int>(skins.size()); ++id) {
        const catalogue::BallSkin& skin = skins[static_cast<size_t>(id)];
        Transform& page = *paged.pages[static_cast<size_t>(id / perPage)];
        const glm::vec2 position =
            gridPosition(id % perPage, skinColumns, skinRows, skinItemSize, skinItemGap);
        ItemParts parts = buildItemCard(page, position, skinItemSize, {220.f, 220.f}, 80.f, skin.name,
                                        skin.textKey, skin.price, true);
        skinIcon(parts.item->transform(), skin, {170.f, 170.f}, {0.f, 80.f});
        BallSkinItem& item = parts.item->addComponent<BallSkinItem>();
        item.skinId = id;
        item.cost = skin.price;
        item.statusTextView = Ref<GameObject>(parts.status);
        item.costObject = Ref<GameObject>(parts.cost);
        item.statusText = Ref<Text>(parts.statusText);
        item.statusTexts = parts.statusTexts;
        item.marker = Ref<Image>(parts.marker);
        item.highlightColors = highlightColors;
        item.highlightTransitionSpeed = highlightTransitionSpeed;
        item.ballSkinShop = Ref<BallSkinShop>(shop);
        parts.button->onClick.add(&item, &BallSkinItem::onSelectButtonClick);
        built.items.push_back(&item);
    }

    Transform* art = nullptr;
    Text* price = nullptr;
    built.dialog = buildPurchaseDialog(built.window.window->transform(), "Skin purchase", "BUY THIS SKIN?",
                                       "shops.buySkinTitle", sfx, art, price);
    Image& icon = skinIcon(*art, skins[0], {260.f, 260.f}, {0.f, 0.f});
    shop.ballSkinPurchaseDialog = Ref<GameObject>(built.dialog.frame.dialog);
    shop.costLabelObject = Ref<Text>(price);
    shop.shortOfCoinsNote = Ref<GameObject>(built.dialog.shortOfCoinsNote);
    shop.ballSkinInFocusIcon = Ref<Image>(icon);
    built.dialog.buyButton->onClick.add(&shop, &BallSkinShop::purchaseSkinClicked);
    built.dialog.cancelButton->onClick.add(&shop, &BallSkinShop::cancelSkinPurchase);
    return built;
}

WorldShopWindow buildWorldShopWindow(Transform& canvas, Wallet* wallet, SoundEffectGate* sfx) {
    using namespace ui;
    WorldShopWindow built;
    built.window = buildHomeWindow(canvas, "World type shop", "WORLDS", "shops.worldShopTitle", sfx);
    WorldTypeShop& shop = built.window.window->addComponent<WorldTypeShop>();
    shop.wallet = Ref<Wallet>(wallet);
    built.shop = &shop;

    const auto worlds = catalogue::worldTypes();
    const int perPage = worldColumns * worldRows;
    const int pageCount = (static_cast<int>(worlds.size()) + perPage - 1) / perPage;
    PagedView paged = buildPagedView(*built.window.content, pageCount);
    paged.view->startingPage = pageOfChosen(keys::currentWorldType, perPage, pageCount);
    built.pages = paged.view;
    for (int id = 0; id < static_cast<int>(worlds.size()); ++id) {
        const catalogue::WorldType& world = worlds[static_cast<size_t>(id)];
        Transform& page = *paged.pages[static_cast<size_t>(id / perPage)];
        const glm::vec2 position =
            gridPosition(id % perPage, worldColumns, worldRows, worldItemSize, worldItemGap);
        ItemParts parts = buildItemCard(page, position, worldItemSize, {380.f, 300.f}, 85.f, world.name,
                                        world.textKey, world.price, false);
        // A small view of the world: its sky, a box on it and a landing ring.
        Image& sky = panel(parts.item->transform(), "world_Image", centered({340.f, 260.f}, {0.f, 85.f}),
                           world.skyHorizon, 30.f);
        sky.sprite.gradient = GradientDirection::vertical;
        sky.sprite.gradientColor = world.skyTop;
        sky.raycastTarget = false;
        panel(sky.transform(), "Box", centered({150.f, 44.f}, {0.f, -60.f}), world.boxLook.color, 12.f)
            .raycastTarget = false;
        Image& ring = circle(sky.transform(), "Ring", centered({120.f, 120.f}, {0.f, 30.f}), world.ringColor);
        ring.sprite.shape = SpriteShape::ring;
        ring.sprite.thickness = 14.f;
        ring.raycastTarget = false;
        WorldTypeItem& item = parts.item->addComponent<WorldTypeItem>();
        item.worldTypeId = id;
        item.cost = world.price;
        item.statusTextView = Ref<GameObject>(parts.status);
        item.costObject = Ref<GameObject>(parts.cost);
        item.statusText = Ref<Text>(parts.statusText);
        item.statusTexts = parts.statusTexts;
        item.marker = Ref<Image>(parts.marker);
        item.highlightColors = highlightColors;
        item.highlightTransitionSpeed = highlightTransitionSpeed;
        item.worldTypeShop = Ref<WorldTypeShop>(shop);
        parts.button->onClick.add(&item, &WorldTypeItem::onSelectButtonClick);
        built.items.push_back(&item);
    }

    Transform* art = nullptr;
    Text* price = nullptr;
    built.dialog = buildPurchaseDialog(built.window.window->transform(), "World purchase", "BUY THIS WORLD?",
                                       "shops.buyWorldTitle", sfx, art, price);
    icon(*art, "World", icons::globe, centered({240.f, 240.f}), palette::secondary);
    shop.worldTypePurchaseDialog = Ref<GameObject>(built.dialog.frame.dialog);
    shop.costLabelObject = Ref<Text>(price);
    shop.shortOfCoinsNote = Ref<GameObject>(built.dialog.shortOfCoinsNote);
    built.dialog.buyButton->onClick.add(&shop, &WorldTypeShop::purchaseWorldTypeClicked);
    built.dialog.cancelButton->onClick.add(&shop, &WorldTypeShop::cancelWorldTypePurchase);
    return built;
}

SkinShowcase buildSkinShowcase(Scene& scene, glm::vec3 position, float scale, Transform* homeCamera) {
    SkinShowcase built;
    GameObject& root = scene.createGameObject("Skin showcase");
    root.transform().setLocalPosition(position);
    root.transform().setLocalScale(glm::vec3(scale));
    built.root = &root;
    BallSkinShowcase& skinShowcase = root.addComponent<BallSkinShowcase>();
    built.skinShowcase = &skinShowcase;
    const auto skins = catalogue::ballSkins();
    for (size_t id = 0; id < skins.size(); ++id) {
        GameObject& holder =
            scene.createGameObject("Showcase " + std::string(skins[id].name), &root.transform());
        GameObject& ball = scene.createGameObject("Ball", &holder.transform());
        ball.transform().setLocalScale(glm::vec3(2.f * showcaseBallRadius));
        // Tilted so the idle spin about the ball's own axis shows its pattern going round.
        ball.transform().setLocalEulerAngles({-70.f, 0.f, 0.f});
        ball.addComponent<MeshRenderer>(MeshLibrary::get(MeshId::ball), skins[id].look);
        holder.addComponent<ShowcaseModel>().homeCamera = Ref<Transform>(homeCamera);
        holder.setActive(false);
        built.models.push_back(&holder);
        skinShowcase.allBallSkinsForShowcase.push_back(Ref<GameObject>(holder));
    }
    return built;
}

} // namespace game
