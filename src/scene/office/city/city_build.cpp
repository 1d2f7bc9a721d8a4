// The city's scene objects: the map with its places and businesses, the bar, the mall,
// the consulting firm and the energizer panel.
#include <string>

#include "core/awards.h"
#include "core/game_manager.h"
#include "engine/animator.h"
#include "scene/office/city/city_business.h"
#include "scene/office/city/city_map.h"
#include "scene/widgets/day_sky.h"
#include "scene/widgets/dock.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using ui::Card;
using ui::Icon;
using ui::Label;
using ui::TopLeft;

namespace {

// A light flash over a view that fades as the view opens; it lets taps through.
SceneObject& Fader(SceneObject& view, const std::string& name) {
    SceneObject& fader = view.CreateChild(name);
    // Stretched over its parent, so a fader made on a dialog's parent covers the whole dialog, not
    // only the card in it.
    fader.rect = RectTransform::Stretch();
    fader.AddComponent<engine::Image>("", engine::Color::Rgb(0xfff3e0)).raycast_target = false;
    // The state is only registered here and nothing in this function plays it. Callers keep the
    // returned object's address in CityMap, which is how the flash can be started later by the
    // name "Show".
    fader.AddComponent<engine::Animator>().AddState(
        "Show", engine::AnimationClip(0.45f).Fade(1.0f, 0.0f, 0.0f, 0.45f));
    return fader;
}

// A price button: a coin or rocket icon and the amount.
engine::Button& PriceButton(SceneObject& parent, const std::string& name, const std::string& icon,
                            const std::string& amount, RectTransform rect) {
    auto& b = ui::MakeButton(parent, name, amount, rect, "button", 32);
    // The caption is found by name and dereferenced at once, so MakeButton must go on calling that
    // child "Label".
    SceneObject& label = *b.object().FindChild("Label");
    // Sizes follow the button's height so that one function serves them all: at height 90 the icon
    // is 74 square, set 16 from the left, and the caption's box starts at 84; at height 100 they
    // are 84 and 94.
    label.rect = ui::Inset(rect.size.y - 6.0f, 0, 6, 0);
    Icon(b.object(), "Icon", icon, ui::LeftMiddle({rect.size.y - 16.0f, rect.size.y - 16.0f}, 16));
    return b;
}

// Builds the map back to front, since later children lie over earlier ones: picture, sky, header
// and back button, place cards, side buttons, the strip of businesses, and the fader last. Each
// click handler holds `city` by reference, so the CityMap must outlive these objects, and the shop
// data is read through GameManager::Instance(), which must exist by now.
void BuildMap(SceneObject& canvas, CityMap& city) {
    SceneObject& map = ui::OnLayer(canvas, ui::Layer::Windows, "Map");
    map.rect = RectTransform::Stretch();
    map.AddComponent<engine::Image>("city/map");
    map.AddComponent<ui::Covers>();
    city.Map = &map;
    // The city at night, under the moon: over the map's picture, under its places.
    const RectTransform moon = TopLeft({1700, 26}, {110, 110});
    // The moon's rectangle is a local passed by address, so it may be read only during this call
    // and not kept.
    ui::DaySky(map, RectTransform::Stretch(), "", &moon);

    SceneObject& head = map.CreateChild("Header");
    head.rect = RectTransform::At({0.5f, 0.0f}, {0.0f, 30.0f}, {560.0f, 96.0f});
    ui::Panel(head, "panel_header", 40.0f);
    ui::KeyLabel(head, "Title", "CITY_TITLE", 48, RectTransform::Stretch(), ui::kCream,
                 HAlign::Center)
        .bold = true;
    ui::EscapeWith(ui::KeyButton(map, "BackButton", "CITY_BACK", TopLeft({40, 32}, {280, 92}),
                                 "button_secondary", 38))
        .OnClick([&city] { city.HideMap(); });

    // One row per place card: `name` is the scene object's name, `title` and `hint` are text keys,
    // `sprite` is the picture.
    struct Place {
        const char* name;
        const char* title;
        const char* hint;
        const char* sprite;
    };
    // Row order matters: the loop picks the click handler by index, so moving a row without its
    // handler would open the wrong dialog.
    const Place places[3] = {
        {"BarButton", "CITY_BAR", "CITY_BAR_HINT", "city/bar"},
        {"MallButton", "CITY_MALL", "CITY_MALL_HINT", "city/mall"},
        {"ConsultButton", "CITY_CONSULT", "CITY_CONSULT_HINT", "city/consult"}};
    for (int i = 0; i < 3; ++i) {
        SceneObject& o = map.CreateChild(places[i].name);
        // Cards step by 420 + 30, so they start at x 60, 510 and 960 and the last ends at 1380, 30
        // short of the side buttons at 1410. They end at y 610, above the strip of businesses at
        // 650.
        o.rect = ui::Cell(i, 3, {60, 170}, {420, 440}, 30);
        ui::Panel(o);
        // The button sits on the card object itself, so the whole card is the target and not a
        // smaller button inside it.
        auto& b = o.AddComponent<engine::Button>();
        Icon(o, "Icon", places[i].sprite, TopLeft({80, 30}, {260, 260}));
        ui::Fit(ui::KeyLabel(o, "Title", places[i].title, 44, ui::Across(300, 60, 10), ui::kInk,
                             HAlign::Center),
                28)
            .bold = true;
        ui::KeyLabel(o, "Hint", places[i].hint, 28, ui::Across(362, 44, 10), ui::kMuted,
                     HAlign::Center);
        // A row added to the table would get no handler until a line for its index is added here.
        if (i == 0) b.OnClick([&city] { city.ShowBar(); });
        if (i == 1) b.OnClick([&city] { city.ShowMall(); });
        if (i == 2) b.OnClick([&city] { city.ShowConsulting(); });
    }

    // Each row holds object name, text key and sprite. Order matters here too: row 0 gets the main
    // button style, and the handlers below go by index.
    const char* side[3][3] = {{"EnergizerButton", "CITY_ENERGIZERS", "office/fast"},
                              {"HeroesHallButton", "CITY_HEROES", "office/star"},
                              {"ContractsButton", "OFFICE_CONTRACTS", "office/contract"}};
    for (int i = 0; i < 3; ++i) {
        auto& b =
            ui::KeyButton(map, side[i][0], side[i][1], ui::Cell(i, 1, {1410, 170}, {340, 130}, 20),
                          i == 0 ? "button" : "button_secondary", 34);
        SceneObject& label = *b.object().FindChild("Label");
        // The icon takes 22 to 102 from the left edge, so the caption starts at 106 to stay clear
        // of it.
        label.rect = ui::Inset(106, 0, 8, 0);
        Icon(b.object(), "Icon", side[i][2], ui::LeftMiddle({80, 80}, 22));
        if (i == 0) b.OnClick([&city] { city.ShowEnergizerPanel(); });
        if (i == 1) b.OnClick([&city] { city.ShowHeroesHall(); });
        if (i == 2) b.OnClick([&city] { city.ShowContracts(); });
    }

    SceneObject& strip = map.CreateChild("Businesses");
    // Runs from x 60 to 1750, the same right edge as the side buttons (1410 + 340).
    strip.rect = TopLeft({60, 650}, {1690, 400});
    ui::Panel(strip);
    ui::KeyLabel(strip, "Title", "CITY_BUSINESSES", 36, TopLeft({40, 18}, {900, 50})).bold = true;
    struct Biz {
        const char* title;
        const char* sprite;
    };
    // The same index also selects the entry in Shop().Businesses, the BusinessUpdater and the
    // purchase, so these rows must keep the shop's order, and the shop must hold at least three
    // businesses.
    const Biz biz[3] = {
        {"CITY_BIZ_0", "city/bar"}, {"CITY_BIZ_1", "city/mall"}, {"CITY_BIZ_2", "city/consult"}};
    const auto& businesses = GameManager::Instance()->Shop().Businesses;
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Three cards of 530 with gaps of 20 and margins of 30 fill the strip's 1690 exactly; a
        // fourth, or a wider card, would not fit.
        SceneObject& c =
            Card(strip, "Business" + std::to_string(i), ui::Cell(i, 3, {30, 80}, {530, 290}, 20));
        Icon(c, "Icon", biz[i].sprite, TopLeft({20, 20}, {150, 150}));
        ui::Fit(ui::KeyLabel(c, "Title", biz[i].title, 32, TopLeft({184, 22}, {340, 50})), 22)
            .bold = true;
        // Price and income are turned into text once, as the map is built; nothing in this
        // function refreshes them if the shop's figures or the language change.
        Label(c, "Price", ui::Money(businesses[k].price), 30, TopLeft({190, 76}, {350, 44}),
              ui::kMuted);
        Label(c, "Income", "+" + ui::Money(businesses[k].income) + ui::Loc("CITY_PER_DAY"), 30,
              TopLeft({190, 122}, {350, 44}), ui::kTeal)
            .bold = true;
        // Made with no caption; the BusinessUpdater added to it gets the same index that the click
        // handler passes to BuyBusiness.
        auto& buy =
            ui::MakeButton(c, "BuyButton", "", TopLeft({105, 190}, {320, 80}), "button", 34);
        buy.object().AddComponent<BusinessUpdater>(i);
        buy.OnClick([&city, i] { city.BuyBusiness(i); });
    }

    // The dock stays in view on the right; the map leaves that column free.
    // Played whenever the map comes back into view.
    city.MapFader = &Fader(map, "MapFader");
    // Starts hidden; the dock button made in BuildCity calls ShowMap.
    map.SetActive(false);
}

// Builds one card per meal from the first four entries of the shop's bar list. The index ties
// together the entry, its title key (CITY_BAR_0 to CITY_BAR_3) and the argument of BuyBarElement,
// so the texts must follow the shop's order.
void BuildBar(SceneObject& canvas, CityMap& city) {
    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Dialogs, "BarUI", {1480.0f, 700.0f}, "CITY_BAR");
    // KeyModal returns the inner card; its parent is the whole dialog, and that is what CityMap
    // keeps and what the fader covers.
    city.BarUI = card.parent();
    city.BarFader = &Fader(*card.parent(), "BarFader");
    ui::CloseButton(card).OnClick([&city] { city.HideBar(); });
    for (int i = 0; i < 4; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const BarEntry& meal = GameManager::Instance()->Shop().Bar[k];
        // Held as a std::string so that joining it to a literal below is string concatenation; two
        // character pointers could not be added.
        const std::string need = meal.need;
        SceneObject& c =
            Card(card, "Item" + std::to_string(i), ui::Cell(i, 4, {60, 120}, {325, 520}, 20));
        Icon(c, "Icon", "office/need_" + need, TopLeft({92, 30}, {140, 140}));
        ui::KeyLabel(c, "Title", "CITY_BAR_" + std::to_string(i), 32, ui::Across(190, 90, 16),
                     ui::kInk, HAlign::Center)
            .bold = true;
        Icon(c, "NeedIcon", "office/need_" + need, TopLeft({40, 296}, {56, 56}));
        // The gain and the sleep cost are shared constants, so all four cards show the same two
        // numbers; only the need's icon, the title and the price differ.
        Label(c, "NeedValue", ui::GainLossMark(1) + std::to_string(awards::kBarNeedAdds), 34,
              TopLeft({100, 296}, {80, 56}), ui::kTeal)
            .bold = true;
        Icon(c, "SleepIcon", "office/need_sleep", TopLeft({180, 296}, {56, 56}));
        Label(c, "SleepValue", ui::GainLossMark(-1) + std::to_string(awards::kBarSleepCost), 34,
              TopLeft({240, 296}, {70, 56}), ui::kCoral)
            .bold = true;
        PriceButton(c, "BuyButton", "office/coin", FormatFigure(meal.price),
                    TopLeft({32, 400}, {261, 90}))
            .OnClick([&city, i] { city.BuyBarElement(i); });
    }
}

// Builds six cards for the room objects. Each card keeps both a buy button and an owned tag, and
// CityMap gets the cards and the sold-out line so that it can reach them after a purchase.
void BuildMall(SceneObject& canvas, CityMap& city) {
    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Dialogs, "MallUI", {1560.0f, 880.0f}, "CITY_MALL");
    city.MallUI = card.parent();
    city.MallFader = &Fader(*card.parent(), "MallFader");
    ui::CloseButton(card).OnClick([&city] { city.HideMall(); });
    // Sold out, every card marked owned, with this line over them.
    city.MallSoldOut = &ui::KeyLabel(card, "SoldOut", "CITY_SOLD_OUT", 30, ui::Across(66, 48, 60),
                                     ui::kMuted, HAlign::Center)
                            .object();
    // Hidden at first. CityMap holds the label's scene object rather than its text, as showing and
    // hiding work on the object.
    city.MallSoldOut->SetActive(false);
    SceneObject& buttons = card.CreateChild("MallButtons");
    // The area is 1560 - 2 * 60 = 1440 wide and 710 high, exactly three columns of 460 and two
    // rows of 340 with gaps of 30. Change cell, gap or card size together.
    buttons.rect = ui::Across(120, 710, 60);
    auto& grid = buttons.AddComponent<ui::CardGrid>();
    grid.columns = 3;
    grid.cell = {460.0f, 340.0f};
    grid.gap = 30.0f;
    grid.centred = true;
    // Order must match Shop().RoomObjects and the keys CITY_MALL_0 to CITY_MALL_5: the index
    // chooses the price, the title and what BuyStoreElement is asked for.
    const char* items[6] = {"city/boombox",  "office/lamp",   "office/cat",
                            "office/poster", "city/stickers", "city/vinyl"};
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // Every card is created at the origin; its place comes from the CardGrid on the parent.
        SceneObject& c = Card(buttons, "Item" + std::to_string(i), TopLeft({0, 0}, grid.cell));
        Icon(c, "Icon", items[i], TopLeft({20, 24}, {170, 170}));
        ui::Fit(ui::KeyLabel(c, "Title", "CITY_MALL_" + std::to_string(i), 36,
                             TopLeft({210, 40}, {236, 60})),
                22)
            .bold = true;
        Label(c, "Exp", "+" + FormatFigure(awards::kMallExp) + " XP", 28,
              TopLeft({210, 110}, {230, 44}), ui::kMuted);
        PriceButton(c, "BuyButton", "office/coin",
                    FormatFigure(GameManager::Instance()->Shop().RoomObjects[k].price),
                    TopLeft({60, 224}, {340, 90}))
            .OnClick([&city, i] { city.BuyStoreElement(i); });
        // Takes the very rectangle of the buy button, so move or resize the two together.
        ui::OwnedTag(c, TopLeft({60, 224}, {340, 90}));
        // Despite the name, this keeps the whole card and not its buy button.
        city.MallButtons[k] = &c;
    }
}

// Builds two panes over the same card, one with the report and one saying there is none. Both are
// stretched and put their text at x 340, so they would overlap if active together: ConsultYes
// starts active and ConsultNo hidden.
void BuildConsulting(SceneObject& canvas, CityMap& city) {
    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Dialogs, "ConsultUI", {1160.0f, 780.0f}, "CITY_CONSULT");
    city.ConsultUI = card.parent();
    city.ConsultFader = &Fader(*card.parent(), "ConsultFader");
    ui::CloseButton(card).OnClick([&city] { city.HideConsulting(); });
    Icon(card, "Icon", "city/consult", TopLeft({60, 130}, {240, 240}));

    SceneObject& yes = card.CreateChild("ConsultYes");
    yes.rect = RectTransform::Stretch();
    ui::KeyLabel(yes, "Caption", "CITY_REPORT_HEAD", 36, TopLeft({340, 120}, {760, 54})).bold =
        true;
    // These words only build object names, as "PlatformCaption" and "ConsultPlatform"; the visible
    // captions come from CITY_ROW_0 to CITY_ROW_3. Their order must match the assignments from
    // `values` below.
    const char* rows[4] = {"Platform", "Genre", "Theme", "Addon"};
    engine::Text* values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Rows start at 196, 270, 344 and 418; the last ends at 478, leaving 22 before the
        // ConsultUpdated line at 500.
        const float y = 196.0f + static_cast<float>(i) * 74.0f;
        values[i] = &ui::CaptionValue(yes, "CITY_ROW_" + std::to_string(i), {340, y}, {760, 60},
                                      {.caption_name = std::string(rows[i]) + "Caption",
                                       .value_name = std::string("Consult") + rows[i],
                                       .caption_size = 32,
                                       .value_size = 34,
                                       .value_align = HAlign::Left,
                                       .caption_width = 220});
    }
    city.ConsultPlatform = values[0];
    city.ConsultGenre = values[1];
    city.ConsultTheme = values[2];
    city.ConsultAddon = values[3];
    city.ConsultUpdated =
        &Label(yes, "ConsultUpdated", "", 30, TopLeft({340, 500}, {760, 50}), ui::kTeal);
    city.ConsultYes = &yes;

    SceneObject& no = card.CreateChild("ConsultNo");
    no.rect = RectTransform::Stretch();
    ui::KeyLabel(no, "Text", "CITY_NO_REPORT", 34, TopLeft({340, 140}, {760, 300}), ui::kMuted);
    no.SetActive(false);
    city.ConsultNo = &no;

    // A child of the card and not of either pane, so it stays in place whichever pane is active.
    PriceButton(card, "BuyButton", "office/coin",
                FormatFigure(GameManager::Instance()->Shop().TrendReport.price) +
                    ui::Loc("CITY_REPORT_BUY"),
                RectTransform::At({0.5f, 1.0f}, {0.0f, -50.0f}, {460.0f, 100.0f}))
        .OnClick([&city] { city.BuyConsultingUpdate(); });
}

// Unlike the bar, mall and consulting dialogs, this one has no fader, and its close button
// deactivates the panel directly instead of going through a CityMap method.
void BuildEnergizers(SceneObject& canvas, CityMap& city) {
    SceneObject& card = ui::KeyModal(canvas, ui::Layer::Dialogs, "EnergizerPanel",
                                     {1280.0f, 640.0f}, "CITY_ENERGIZERS");
    city.EnergizerPanel = card.parent();
    SceneObject& panel = *card.parent();
    ui::CloseButton(card).OnClick([&panel] { panel.SetActive(false); });
    ui::KeyLabel(card, "Hint", "CITY_ENERGY_HINT", 32, ui::Across(104, 50, 60), ui::kMuted,
                 HAlign::Center);
    // At least three entries are needed, in the order of the keys CITY_ENERGY_0 to CITY_ENERGY_2,
    // as the index also goes to BuyEnergizer.
    const auto& energizers = GameManager::Instance()->Shop().Energizers;
    for (int i = 0; i < 3; ++i) {
        const EnergizerEntry& e = energizers[static_cast<std::size_t>(i)];
        SceneObject& c =
            Card(card, "Item" + std::to_string(i), ui::Cell(i, 3, {60, 180}, {370, 410}, 25));
        Icon(c, "Icon", ui::FamilySprite("city", e.Icon),
             RectTransform::At({0.5f, 0.0f}, {0, 20}, {140, 140}));
        ui::KeyLabel(c, "Title", "CITY_ENERGY_" + std::to_string(i), 34, ui::Across(170, 54, 16),
                     ui::kInk, HAlign::Center)
            .bold = true;
        Label(c, "Adds", "+" + std::to_string(e.adds) + ui::Loc("CITY_ENERGY_ADDS"), 28,
              ui::Across(226, 44, 16), ui::kTeal, HAlign::Center);
        // Priced in rockets, not coins, hence the other icon.
        PriceButton(c, "BuyButton", "office/rocket", FormatFigure(e.rockets),
                    TopLeft({55, 294}, {260, 90}))
            .OnClick([&city, i] { city.BuyEnergizer(i); });
    }
}

}  // namespace

// The CityMap is created first because the dock button and every builder below capture it or store
// pointers in it.
void BuildCity(SceneObject& canvas, const OfficeContext& office) {
    SceneObject& root = ui::OnLayer(canvas, ui::Layer::Room, "City");
    root.rect = RectTransform::Stretch();
    auto& city = root.AddComponent<CityMap>();
    // Only the address is kept, so the caller's OfficeContext must outlive the city.
    city.office = &office;

    SceneObject& dock = ui::DockButton(canvas, "CityButton", ui::DockSlot::City);
    ui::Panel(dock, "button", 30.0f);
    dock.AddComponent<engine::Button>().OnClick([&city] { city.ShowMap(); });
    Icon(dock, "Icon", "city/map_icon", RectTransform::Stretch(16.0f));

    BuildMap(canvas, city);
    BuildBar(canvas, city);
    BuildMall(canvas, city);
    BuildConsulting(canvas, city);
    BuildEnergizers(canvas, city);

    SceneObject& flash =
        ui::Toast(canvas, "CityPurchased", {560.0f, 84.0f}, CityMap::kMapPurchasedY);
    ui::KeyLabel(flash, "Text", "CITY_PURCHASED", 44, RectTransform::Stretch(), ui::kTeal,
                 HAlign::Center)
        .bold = true;
    city.PurchasedPanel = &flash.AddComponent<ui::FlashNotice>();
}

}  // namespace quill::office
