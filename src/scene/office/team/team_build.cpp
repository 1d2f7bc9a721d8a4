// The team's windows in the office: the dock button, the team places, the employee card and its
// confirmations, the hire browser, the office shop and the office switcher.
#include <algorithm>

#include "core/game_manager.h"
#include "engine/animator.h"
#include "engine/assets.h"
#include "model/shop.h"
#include "platform/platform.h"
#include "scene/office/team/team_office.h"
#include "scene/office/team/team_widgets.h"
#include "scene/widgets/dock.h"
#include "scene/widgets/figures.h"
#include "scene/widgets/ui_kit.h"

namespace quill::office {

using engine::HAlign;
using engine::RectTransform;
using engine::SceneObject;
using engine::Vec2;
using ui::CloseButton;
using ui::Icon;
using ui::Label;
using ui::TopLeft;

namespace {

// Builds the team's whole interface once, under the office canvas, and wires it to one controller.
// BuildTeam puts that controller on the dock button, then has each window created and its labels,
// panels and buttons stored as pointers in the controller or in a smaller component of its own.
// Taps come back the other way, through handlers that hold a pointer to the controller or the hire
// browser. Little is filled in here: many labels start empty and several parts start hidden.
constexpr int kPlaces = kTeamDesks;

// A notice that pops in, stays a moment and goes by itself; taps pass through it.
SceneObject& Notice(SceneObject& canvas, const std::string& name, const std::string& key,
                    const std::string& icon, engine::Color color) {
    SceneObject& o = ui::TimedToast(canvas, name, {700.0f, 150.0f}, 180.0f, 2.5f);
    Icon(o, "Icon", icon, ui::LeftMiddle({100, 100}, 34));
    // The icon covers 34 to 134 from the left, so the text begins at 150.
    ui::KeyLabel(o, "Text", key, 36, ui::Inset(150, 10, 30, 10), color).bold = true;
    return o;
}

// A yes/no question about the employee of the open place.
SceneObject& Confirm(SceneObject& canvas, const std::string& name, const std::string& title_key,
                     const std::string& text_key, const std::string& icon,
                     const std::function<void()>& yes) {
    SceneObject& card = ui::KeyModal(canvas, ui::Layer::Dialogs, name, {900.0f, 480.0f}, title_key);
    // KeyModal hands back the inner card, while its parent is the object that is shown and hidden.
    // The windows below take the parent as their panel in the same way.
    SceneObject& panel = *card.parent();
    ui::DialogBody(card, icon, text_key, 34, {600, 190});
    // The No button only hides the panel; the controller is not told.
    ui::EscapeWith(ui::KeyButton(card, "CancelButton", "TEAM_UI_NO",
                                 ui::TopCentre(340, {280, 96}, -160), "button_secondary", 36))
        .OnClick([&panel] { panel.SetActive(false); });
    // Unlike No, this button does not hide the panel itself, so closing it is up to the yes
    // callback. The callback gets no employee either, so the controller has to know which place
    // the question is about.
    ui::KeyButton(card, "ConfirmButton", "TEAM_UI_YES", ui::TopCentre(340, {280, 96}, 160),
                  "button", 36)
        .OnClick(yes);
    return panel;
}

// Creates one desk card with three faces on top of each other: the employee, the free seat and the
// lock. None is hidden here; EmployerPlaceUI receives a pointer to each so it can choose between
// them.
void BuildPlace(SceneObject& grid, int place, TeamOfficeController& tc) {
    SceneObject& o =
        ui::Card(grid, "Place" + std::to_string(place), ui::Cell(place, 7, {0, 0}, {230, 345}, 10));
    // The local name ui does not get in the way of the namespace: before a :: the language looks
    // up only namespaces and types, so ui::Label and ui.EmployerName can stand side by side.
    auto& ui = o.AddComponent<EmployerPlaceUI>();
    ui.place_id = place;
    ui.Avatars = tc.Avatars;

    SceneObject& busy = o.CreateChild("ActionCaller");
    busy.rect = RectTransform::Stretch();
    ui.ActionCaller = &busy;
    SceneObject& pic = busy.CreateChild("Picture");
    pic.rect = TopLeft({12, 12}, {84, 84});
    // The round backing is decoration and must not catch taps. The same goes for the seat below.
    pic.AddComponent<engine::Image>("ui/round", ui::kSand).raycast_target = false;
    ui.EmployerAva = &Icon(pic, "Icon", "team/worker_0", RectTransform::Stretch(6.0f));
    // The name has the card's whole width, and the buttons are big enough for a finger.
    ui.EmployerLevel = &Label(busy, "Level", "", 24, TopLeft({104, 14}, {118, 36}), ui::kMuted);
    ui.EmployerState = &Label(busy, "State", "", 20, TopLeft({104, 52}, {118, 44}), ui::kTeal);
    ui.EmployerState->bold = true;
    ui.EmployerName = &Label(busy, "Name", "", 26, TopLeft({12, 100}, {206, 38}));
    ui.EmployerName->bold = true;
    // The name stays on one line, so a long one has to shrink to fit the 206 units of width.
    ui.EmployerName->wrap = false;
    ui::Fit(*ui.EmployerName, 16);
    ui.EmployerPower = &ui::IconLine(busy, "Power", "office/perk", {14, 140}, 206, 22);
    ui.EmployerSalary = &ui::IconLine(busy, "Salary", "office/coin", {14, 176}, 206, 22);
    // IconLine names its two children after the line, the icon with "Icon" added. Their default
    // places are then replaced to suit this narrow card. The results of FindChild are used
    // unchecked, so renaming a line above means changing these lookups too.
    busy.FindChild("PowerIcon")->rect = TopLeft({14, 142}, {32, 32});
    busy.FindChild("SalaryIcon")->rect = TopLeft({14, 180}, {32, 32});
    busy.FindChild("Power")->rect = TopLeft({52, 138}, {168, 38});
    busy.FindChild("Salary")->rect = TopLeft({52, 174}, {168, 44});
    // A late game's salary takes a second line for its "/ day".
    ui.EmployerSalary->wrap = true;
    ui::Fit(*ui.EmployerSalary, 13);
    ui.MoodBar = &ui::Bar(busy, "MoodBar", TopLeft({14, 224}, {202, 32}));
    // A deep fill, so the cream figures over it read as well as over the empty bar.
    ui.MoodBar->sprite = "ui/bar_fill_exp";
    // A child of the bar itself, stretched over it, so the figures follow the bar wherever it is
    // placed.
    ui.EmployerEnergy = &Label(*busy.FindChild("MoodBar"), "Energy", "", 20,
                               RectTransform::Stretch(), ui::kCream, HAlign::Center);
    ui.EmployerEnergy->bold = true;
    // The handlers run long after this function has returned, so they copy the controller's
    // pointer and the place number. Capturing place by reference would leave them reading a dead
    // parameter.
    auto* t = &tc;
    // Makes the square buttons along the foot of the card. At 66 wide and placed at 10, 82 and 154
    // they have gaps of 6 and end at 220, inside the card's 230. The reference to busy is fine
    // here because the helper is used only within this call.
    auto icon_button = [&busy](const std::string& name, const std::string& icon, float x,
                               const std::string& sprite) {
        auto& b = ui::MakeButton(busy, name, "", TopLeft({x, 266}, {66, 66}), sprite);
        Icon(b.object(), "Icon", icon, RectTransform::Stretch(12.0f));
        return &b;
    };
    icon_button("InfoButton", "office/perk", 10, "button")->OnClick([t, place] {
        t->ShowEmployerInfo(place);
    });
    // The one button of the three that the component keeps a pointer to, so its state can be
    // changed later without a lookup.
    ui.InOtpusk = icon_button("InOtpusk", "office/sun", 82, "button_secondary");
    ui.InOtpusk->OnClick([t, place] { t->GoToHoliday(place); });
    icon_button("KickButton", "office/close", 154, "button_secondary")->OnClick([t, place] {
        t->KickEmployer(place);
    });

    // The face for a place that is open but has nobody in it. Its button passes on its own place
    // number.
    SceneObject& free = o.CreateChild("NoEmployerUI");
    free.rect = RectTransform::Stretch();
    SceneObject& seat = free.CreateChild("Seat");
    seat.rect = TopLeft({45, 40}, {140, 140});
    seat.AddComponent<engine::Image>("ui/round", ui::kSand).raycast_target = false;
    Icon(seat, "Icon", "team/chair", RectTransform::Stretch(22.0f));
    ui::KeyLabel(free, "Text", "TEAM_UI_FREE", 26, TopLeft({10, 190}, {210, 60}), ui::kMuted,
                 HAlign::Center);
    ui::KeyButton(free, "HireButton", "TEAM_UI_HIRE", TopLeft({25, 262}, {180, 64}), "button", 28)
        .OnClick([t, place] { t->AddEmployer(place); });
    ui.NoEmployerUI = &free;

    // The plate stops 6 units short of the card's edges and is slightly see-through, unlike a card
    // that is simply missing.
    SceneObject& locked = o.CreateChild("LockedUI");
    locked.rect = RectTransform::Stretch(6.0f);
    locked.AddComponent<engine::Image>("ui/field", engine::Color::Rgb(0x5c3d2e, 0.85f)).slice =
        24.0f;
    Icon(locked, "Icon", "office/lock", TopLeft({75, 70}, {80, 80}));
    ui::KeyLabel(locked, "Text", "TEAM_UI_LOCKED", 22, TopLeft({14, 170}, {202, 110}), ui::kCream,
                 HAlign::Center)
        .bold = true;
    ui.LockedUI = &locked;
}

// The main window: a row of room details and buttons on top, the grid of places below. It must be
// given a controller whose Avatars are set, since the places take them while being built.
void BuildTeamWindow(SceneObject& canvas, TeamOfficeController& tc) {
    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Windows, "TeamUI", {1800.0f, 960.0f}, "TEAM_UI_TITLE");
    SceneObject& panel = *card.parent();
    tc.TeamPanel = &panel;
    // Both names stand for the same panel, so hiding one hides the other.
    tc.StatePanelGen = &panel;
    CloseButton(card, panel);
    SceneObject& room = card.CreateChild("Room");
    room.rect = TopLeft({60, 110}, {560, 90});
    Icon(room, "Icon", "team/office_home", ui::LeftMiddle({70, 70}));
    tc.RoomLabel = &Label(room, "RoomLabel", "", 30, ui::Inset(84, 0, 0, 0));
    tc.RoomLabel->bold = true;
    tc.PlacesLabel =
        &Label(card, "PlacesLabel", "", 30, TopLeft({640, 116}, {220, 80}), ui::kMuted);
    tc.PlacesLabel->bold = true;
    tc.PlacesLabel->wrap = false;
    auto* t = &tc;
    // This button belongs to no place and sends 0, the same value as the Hire button on place 0.
    ui::KeyButton(card, "HireButton", "TEAM_UI_CANDIDATES", TopLeft({880, 116}, {280, 80}),
                  "button", 32)
        .OnClick([t] { t->AddEmployer(0); });
    ui::KeyButton(card, "OfficesButton", "TEAM_UI_OFFICES", TopLeft({1180, 116}, {260, 80}),
                  "button_secondary", 32)
        .OnClick([t] { t->ShowOfficesUI(); });
    // Kept as a scene object rather than a button, because it is shown and hidden as a whole; the
    // handler is therefore attached through GetComponent on a separate line.
    tc.SwitchButton = &ui::KeyButton(card, "SwitchOfficeButton", "TEAM_UI_SWITCH",
                                     TopLeft({1460, 116}, {280, 80}), "button_secondary", 32)
                           .object();
    tc.SwitchButton->GetComponent<engine::Button>()->OnClick([t] { t->OpenSwitchOffice(); });
    // Starts hidden, like its counterpart on the Hud, which opens the same switcher.
    tc.SwitchButton->SetActive(false);
    SceneObject& grid = card.CreateChild("Places");
    // Seven cards of 230 with gaps of 10 take 1670 of the 1680 left between the window's margins,
    // and two rows of 345 with one gap take exactly the 700 of height. A third row would run out
    // of the grid.
    grid.rect = ui::Across(220, 700, 60);
    // Gathers the name labels of all places so that they share one text size, instead of each
    // shrinking on its own.
    auto& names = grid.AddComponent<ui::SharedSize>();
    for (int place = 0; place < kPlaces; ++place) {
        BuildPlace(grid, place, tc);
        // Child number and place number agree only because each BuildPlace adds a single card and
        // the grid holds nothing else. An extra child put in before or between would shift the
        // lookup.
        names.labels.push_back(grid.Child(static_cast<std::size_t>(place))
                                   .GetComponent<EmployerPlaceUI>()
                                   ->EmployerName);
    }
}

// Builds a browser with two faces, a candidate and a message for when there is none. TeamHireUI
// sits on the card and works the paging and hiring itself, so most pointers go to it rather than
// to the controller.
void BuildHireBrowser(SceneObject& canvas, TeamOfficeController& tc) {
    SceneObject& card = ui::KeyModal(canvas, ui::Layer::Dialogs, "EmployerPanel", {1120.0f, 720.0f},
                                     "TEAM_UI_CANDIDATES");
    SceneObject& panel = *card.parent();
    tc.EmployerPanel = &panel;
    CloseButton(card, panel);
    auto& browser = card.AddComponent<TeamHireUI>();
    browser.Browser = &panel;
    browser.Avatars = tc.Avatars;
    auto* t = &tc;
    // A function rather than a stored value, so the controller is asked at the moment of hiring.
    // The sound is changed on a local copy, which leaves the controller's usual feedback as it
    // was.
    browser.Feedback = [t] {
        ui::PurchaseFeedback feedback = t->Feedback();
        feedback.sound = Sfx::Success;
        return feedback;
    };

    // Everything about the candidate hangs under this one object, so a single switch hides it,
    // buttons included.
    SceneObject& offer = card.CreateChild("Candidate");
    offer.rect = RectTransform::Stretch();
    browser.TeamUI = &offer;
    browser.TeamAva = &ui::OfferPicture(offer, "team/worker_0", 30);
    browser.TeamNameUI = &Label(offer, "Name", "", 48, TopLeft({410, 110}, {640, 80}));
    browser.TeamNameUI->bold = true;
    browser.TeamLevelUI = &ui::IconLine(offer, "Level", "office/star", {410, 204}, 640);
    browser.TeamPowerUI = &ui::IconLine(offer, "Power", "office/perk", {410, 268}, 640);
    browser.TeamEnergyUI = &ui::IconLine(offer, "Energy", "office/need_sleep", {410, 332}, 640);
    browser.TeamSalaryUI = &ui::IconLine(offer, "Salary", "office/coin", {410, 396}, 640);
    browser.TeamPlacesUI =
        &Label(offer, "Places", "", 28, TopLeft({70, 440}, {300, 50}), ui::kMuted, HAlign::Center);
    // A notice within the offer, hidden at first, so the candidate can stay in view while it is
    // shown.
    SceneObject& full = offer.CreateChild("TeamFull");
    full.rect = TopLeft({410, 470}, {640, 70});
    ui::KeyLabel(full, "Text", "TEAM_UI_FULL", 26, RectTransform::Stretch(), ui::kCoral).bold =
        true;
    full.SetActive(false);
    browser.TeamFullUI = &full;
    const ui::OfferButtons controls = ui::OfferControls(offer, "TEAM_UI_HIRE");
    browser.PrevTeam = controls.prev;
    browser.NextTeam = controls.next;
    browser.HireTeam = controls.take;
    // These three handlers go to the browser, not to the controller.
    auto* b = &browser;
    browser.PrevTeam->OnClick([b] { b->SwitchPrev(); });
    browser.NextTeam->OnClick([b] { b->SwitchNext(); });
    browser.HireTeam->OnClick([b] { b->TakeTeam(); });

    // The other face, hidden at first. Its text is left empty and reached through NoTeamText, so
    // the wording can depend on the reason.
    SceneObject& none = card.CreateChild("NoTeam");
    none.rect = RectTransform::Stretch(80.0f);
    Icon(none, "Icon", "team/chair",
         RectTransform::At({0.5f, 0.0f}, {0.0f, 60.0f}, {200.0f, 200.0f}));
    browser.NoTeamText =
        &Label(none, "Text", "", 38, ui::Across(300, 200), ui::kMuted, HAlign::Center);
    none.SetActive(false);
    browser.NoTeamUI = &none;
    // Placed on the canvas, not on the card, so closing the browser does not take the notice away
    // with it.
    browser.EmployerDone =
        &Notice(canvas, "EmployerDone", "TEAM_UI_DONE", "office/end_ok", ui::kTeal);
}

// One card serves every employee. The place cards pass their number to ShowEmployerInfo, but the
// training button here passes none, so the controller must remember whose card is open.
void BuildEmployerCard(SceneObject& canvas, TeamOfficeController& tc) {
    SceneObject& card = ui::KeyModal(canvas, ui::Layer::Dialogs, "EmployerInfoPanel",
                                     {1040.0f, 640.0f}, "TEAM_UI_EMPLOYEE");
    SceneObject& panel = *card.parent();
    tc.EmployerInfoPanel = &panel;
    CloseButton(card, panel);
    SceneObject& pic = card.CreateChild("Picture");
    pic.rect = TopLeft({70, 120}, {260, 260});
    pic.AddComponent<engine::Image>("ui/round", ui::kSand).raycast_target = false;
    tc.EmpAva = &Icon(pic, "EmpAva", "team/worker_0", RectTransform::Stretch(26.0f));
    tc.EmpName = &Label(card, "EmpName", "", 46, TopLeft({380, 110}, {600, 70}));
    tc.EmpName->bold = true;
    tc.EmpLevel = &ui::IconLine(card, "EmpLevel", "office/star", {380, 190}, 600);
    tc.EmpPower = &ui::IconLine(card, "EmpPower", "office/perk", {380, 250}, 600);
    tc.EmpEnergy = &ui::IconLine(card, "EmpEnergy", "office/need_sleep", {380, 310}, 600);
    tc.EmpSalary = &ui::IconLine(card, "EmpSalary", "office/coin", {380, 370}, 600);
    ui::KeyLabel(card, "TrainNote", "TEAM_UI_TRAIN_NOTE", 26, ui::Across(420, 60, 70), ui::kMuted,
                 HAlign::Center);
    auto& train =
        ui::MakeButton(card, "UpgradeButton", "", ui::TopCentre(500, {400, 100}), "button", 36);
    Icon(train.object(), "Icon", "office/coin", ui::LeftMiddle({60, 60}, 30));
    // The coin covers 30 to 90, so the label is moved to begin at 100. This has to come before the
    // next line, after which nothing is found under "Label" any more.
    train.object().FindChild("Label")->rect = ui::Inset(100, 0, 10, 0);
    // Renamed so that the text, which holds the price, can be found as "Price" just below.
    train.object().FindChild("Label")->SetName("Price");
    tc.EmpUpgradePrice = train.object().FindChild("Price")->GetComponent<engine::Text>();
    auto* t = &tc;
    train.OnClick([t] { t->UpgradeEmployer(); });
}

// Builds a card for each office in the shop's list. The list and the prices come from the game
// manager, which therefore has to exist before the interface is built.
void BuildOfficeShop(SceneObject& canvas, TeamOfficeController& tc) {
    SceneObject& card =
        ui::KeyModal(canvas, ui::Layer::Dialogs, "OfficeUI", {1640.0f, 760.0f}, "TEAM_UI_OFFICES");
    SceneObject& panel = *card.parent();
    tc.OfficeUI = &panel;
    CloseButton(card, panel);
    ui::KeyLabel(card, "Note", "TEAM_UI_OFFICES_NOTE", 28, ui::Across(74, 50, 60), ui::kMuted,
                 HAlign::Center);
    auto* t = &tc;
    const auto& offices = GameManager::Instance()->Shop().Offices;
    // Four is the limit because the row has four columns: 4 * 365 + 3 * 20 = 1520, exactly the
    // width between the margins. A shorter list leaves the right side empty, and further entries
    // get no card.
    for (std::size_t i = 0; i < offices.size() && i < 4; ++i) {
        const OfficeEntry& e = offices[i];
        // Picture, price and purchase go by the position in the list, while the entry's own
        // office_id is handed to OfficeItemUI separately.
        const int office = static_cast<int>(i);
        SceneObject& o = ui::Card(card, "Office" + std::to_string(i),
                                  ui::Cell(office, 4, {60, 134}, {365, 590}, 20));
        Icon(o, "Picture", "team/office_" + std::to_string(i), TopLeft({32, 20}, {300, 220}));
        // Room names are one ahead of the list, since room 0 is the home: the first office for
        // sale is TEAM_UI_ROOM_1. The switcher below counts the same way.
        ui::KeyLabel(o, "Headline", "TEAM_UI_ROOM_" + std::to_string(i + 1), 30,
                     ui::Across(250, 56, 20), ui::kInk, HAlign::Center)
            .bold = true;
        ui::IconLine(o, "Places", "team/chair", {40, 320}, 300, 30);
        ui::IconLine(o, "Exp", "office/star", {40, 384}, 300, 30)
            .SetText("+" + FormatFigure(e.exp) + " XP");
        auto& buy = ui::MakeButton(o, "BuyResearch",
                                   ui::Money(GameManager::Instance()->GetOfficePrice(office)),
                                   TopLeft({32, 480}, {300, 86}), "button", 32);
        buy.OnClick([t, office] { t->BuyOffice(office); });
        // Has the same rectangle as the buy button, so the one can stand in for the other without
        // moving anything.
        ui::OwnedTag(o, TopLeft({32, 480}, {300, 86}));
        // A nearly solid cover for an office that is not yet open to the player, hidden at first.
        // Its text is empty here; the level it depends on goes to the item below.
        SceneObject& lock = o.CreateChild("LockContainer");
        lock.rect = RectTransform::Stretch(6.0f);
        lock.AddComponent<engine::Image>("ui/field", engine::Color::Rgb(0x5c3d2e, 0.96f)).slice =
            24.0f;
        Icon(lock, "Icon", "office/lock",
             RectTransform::At({0.5f, 0.5f}, {0.0f, -50.0f}, {90.0f, 90.0f}));
        Label(lock, "Text", "", 30, RectTransform::At({0.5f, 0.5f}, {0.0f, 50.0f}, {300.0f, 90.0f}),
              ui::kCream, HAlign::Center)
            .bold = true;
        lock.SetActive(false);
        auto& item = o.AddComponent<OfficeItemUI>();
        item.office_id = e.office_id;
        item.level_need = e.level_need;
        item.team_places = e.team_places;
        // Added in list order, so the cards in OfficeCards follow the offices of the shop.
        tc.OfficeCards.push_back(&item);
    }
}

// Offers the five rooms as buttons. All of them are created whatever the player owns, and the
// controller keeps each one so that it can tell them apart later.
void BuildSwitcher(SceneObject& canvas, TeamOfficeController& tc) {
    SceneObject& card = ui::KeyModal(canvas, ui::Layer::Dialogs, "OfficeSwitcherPanel",
                                     {1320.0f, 480.0f}, "TEAM_UI_SWITCH");
    SceneObject& panel = *card.parent();
    tc.OfficeSwitcherPanel = &panel;
    CloseButton(card, panel);
    auto* t = &tc;
    // Indexed by room number, with the home first, so room 1 shows office_0, the picture of the
    // shop's first card.
    const char* pictures[5] = {"team/office_home", "team/office_0", "team/office_1",
                               "team/office_2", "team/office_3"};
    // The 5 has to agree in three places: the pictures, the columns of the cell and
    // OfficeSwitchers. Five cells of 224 with gaps of 20 come to 1200, the card's 1320 less 60 on
    // each side.
    for (int k = 0; k < 5; ++k) {
        SceneObject& o = card.CreateChild("Room" + std::to_string(k));
        o.rect = ui::Cell(k, 5, {60, 120}, {224, 300}, 20);
        ui::Panel(o, "button_secondary", 30.0f);
        // The number k is copied into each handler; by reference, the handlers would all refer to
        // a loop variable that is gone.
        o.AddComponent<engine::Button>().OnClick([t, k] { t->SwitchToOffice(k); });
        Icon(o, "Icon", pictures[k], TopLeft({22, 24}, {180, 160}));
        ui::KeyLabel(o, "Label", "TEAM_UI_ROOM_" + std::to_string(k), 28, ui::Across(196, 90, 10),
                     ui::kCream, HAlign::Center)
            .bold = true;
        tc.OfficeSwitchers[static_cast<std::size_t>(k)] = &o;
    }
}

}  // namespace

// The controller has to come first, since each window stores its parts in it. The windows
// themselves open only through it or through the buttons that call it.
void BuildTeam(SceneObject& canvas, const OfficeContext& office) {
    SceneObject& dock = ui::DockButton(canvas, "TeamButton", ui::DockSlot::Team);
    ui::Panel(dock, "button", 30.0f);
    Icon(dock, "Icon", "team/team", RectTransform::Stretch(14.0f));
    auto& tc = dock.AddComponent<TeamOfficeController>();
    // Keeps the address, not a copy, so the caller's context must live as long as the controller.
    tc.context = &office;
    // Indexed by the avatar table of the skins: skin 1, skin 2, skin 0, then a spare.
    tc.Avatars = {"team/worker_1", "team/worker_2", "team/worker_0", "team/worker_3"};
    auto* t = &tc;
    dock.AddComponent<engine::Button>().OnClick([t] { t->ShowTeam(); });

    BuildTeamWindow(canvas, tc);
    // Shares its name with the button inside the team window. The controller tells them apart by
    // pointer: SwitchOfficeButton is this one, SwitchButton the other.
    SceneObject& room_switch = ui::OnLayer(canvas, ui::Layer::Hud, "SwitchOfficeButton");
    // Beside the state button: below it stand the project's and the fans' cards.
    room_switch.rect = TopLeft({154, 160}, {104, 104});
    // Grown, under it: the project's card stands beside the two.
    ui::WhenGrown(room_switch, TopLeft({30, 396}, {104, 104}));
    ui::Panel(room_switch, "button_secondary", 30.0f);
    Icon(room_switch, "Icon", "team/office_home", RectTransform::Stretch(14.0f));
    room_switch.AddComponent<engine::Button>().OnClick([t] { t->OpenSwitchOffice(); });
    room_switch.SetActive(false);
    tc.SwitchOfficeButton = &room_switch;
    BuildOfficeShop(canvas, tc);
    BuildSwitcher(canvas, tc);
    BuildHireBrowser(canvas, tc);
    BuildEmployerCard(canvas, tc);
    // The returned panel is not used; the next line finds it by name instead, so the two strings
    // must stay identical, spelling included. The dismissal below works the same way.
    Confirm(canvas, "EmployerHollydayPanel", "TEAM_UI_HOLIDAY", "TEAM_UI_HOLIDAY_ASK", "office/sun",
            [t] { t->ConfirmHolliday(); });
    tc.EmployerHollydayPanel = canvas.FindChild("EmployerHollydayPanel");
    Confirm(canvas, "EmployerKickPanel", "TEAM_UI_DISMISS", "TEAM_UI_KICK_ASK", "office/close",
            [t] { t->ConfirmKickout(); });
    tc.EmployerKickPanel = canvas.FindChild("EmployerKickPanel");
    // The three notices hang on the canvas, so they can appear whether or not a team window is
    // open.
    tc.EmployerUpdated =
        &Notice(canvas, "EmployerUpdated", "TEAM_UI_UPDATED", "office/star", ui::kTeal);
    tc.EmployerKicked =
        &Notice(canvas, "EmployerKicked", "TEAM_UI_KICKED", "office/close", ui::kCoral);
    tc.EmployerLeaved =
        &Notice(canvas, "EmployerLeaved", "TEAM_UI_LEAVED", "team/chair", ui::kCoral);
}

}  // namespace quill::office
