// The team window, the hire browser and the offices played through taps in the office scene.
#include "scene/office/team/team_office.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/session.h"
#include "office_fixture.h"
#include "platform/platform.h"
#include "scene/office/team/team_widgets.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// Each test arranges money, level, offices or employees in the model, opens the office, taps
// objects by their scene path, then reads back both the model and what the windows show. SetUp
// gives a common baseline, while Employ and Candidates fill the team and the hire list. A test
// that edits the model after opening then opens a window again or runs frames before it checks the
// screen. Expected prices, levels and captions are written out here, so a change to the game's
// balance or wording must be made here too.
constexpr const char* kTeam = "Canvas/TeamUI/Card/";
constexpr const char* kHire = "Canvas/EmployerPanel/Card/";

class TeamOfficeTest : public testing::OfficeFixture {
  protected:
    // Starts the session but does not open the office: each test calls Open itself once its own
    // figures are in the model.
    void SetUp() override {
        StartSession("quill_team_");
        auto& p = model().player_info;
        p.tutorial_launched = false;
        // Step 17 counts as a finished tutorial for hiring; the empty browser test uses 16 as a
        // step where hiring is still closed.
        p.tutorial_step = 17;
        p.level = 30;  // high enough that no purchase's experience makes a new level
        p.exp = 0;
        model().game_state.has_kitty = false;    // the cat doubles every gain
        model().game_state.has_boombox = false;  // the boombox doubles experience
        model().trands.current.update_day = 1000;
    }

    // Hides the fixture's Tap to run one more frame after it, so the checks that follow see the
    // scene after it has had time to react.
    void Tap(const std::string& path) {
        OfficeFixture::Tap(path);
        Frames(1);
    }
    // A path that finds nothing fails the test here and returns false instead of crashing; an
    // object without a Button also returns false.
    bool Interactable(const std::string& path) {
        auto* o = app().Find(path);
        EXPECT_NE(o, nullptr) << path;
        auto* b = o ? o->GetComponent<engine::Button>() : nullptr;
        return b && b->interactable();
    }
    // The controller sits on the team button, not on the window it opens. Call this only after
    // Open, since the lookups are dereferenced directly.
    TeamOfficeController& team() {
        return *app().Find("Canvas/TeamButton")->GetComponent<TeamOfficeController>();
    }
    // An employee at `place` as a hire would leave him.
    TeamMemeber& Employ(int place, int skin = 0) {
        // Places run from 0 to 13, and 14 is also the total that the four offices add up to. The
        // list grows only when it is shorter than that, so a second call leaves earlier employees
        // where they are.
        auto& members = model().team.members;
        if (members.size() < 14) members.resize(14);
        TeamMemeber& m = members[static_cast<std::size_t>(place)];
        // Resetting the whole record first keeps nothing from an earlier occupant, such as a
        // holiday flag.
        m = TeamMemeber{};
        m.has_employer = true;
        m.name = "Diana";
        m.skin = skin;
        m.level = 9;
        m.salary = 1300;
        // The training test depends on this price: it tries with 1205, one short, and then with
        // exactly 1206.
        m.update_price = 1206;
        m.power = 20;
        m.energy = 40;
        m.energy_max = 120;
        return m;
    }
    // Replaces the whole hire list, naming the entries Candidate0, Candidate1 and so on. The
    // salary is also what a hire costs at once: with 700, a balance of 10000 drops to 9300.
    void Candidates(int n, double salary = 500) {
        auto& list = model().team.available_team;
        list.clear();
        for (int i = 0; i < n; ++i) {
            TeamMemeber c;
            c.has_employer = true;
            c.name = "Candidate" + std::to_string(i);
            c.level = 10;
            c.salary = salary;
            c.power = 30;
            c.energy = c.energy_max = 120;
            list.push_back(c);
        }
    }
    // Ends in a slash so that callers add just the child's name; Place(2) gives
    // "Canvas/TeamUI/Card/Places/Place2/".
    std::string Place(int place) {
        return std::string(kTeam) + "Places/Place" + std::to_string(place) + "/";
    }
};

TEST_F(TeamOfficeTest, EachOfficeAddsItsPlacesAndExperienceAndMovesThePlayerIn) {
    struct Case {
        int office;
        double price;
        int places;
        double exp;
    };
    // The offices are bought in order in one session, so each pass builds on the last: the places
    // add up to 2, 5, 9 and 14.
    const Case cases[] = {
        {0, 45000, 2, 0}, {1, 250000, 3, 800}, {2, 4500000, 4, 1600}, {3, 40000000, 5, 2400}};
    Open();
    int max_team = model().team.max_team;
    for (const Case& c : cases) {
        SCOPED_TRACE("office " + std::to_string(c.office));
        model().player_info.money = c.price;  // exactly enough
        // Experience is compared as a difference because it carries over between passes; the
        // rewards of 0, 800, 1600 and 2400 add up to 4800.
        const double exp_before = model().player_info.exp;
        Tap("Canvas/TeamButton");
        Tap(std::string(kTeam) + "OfficesButton");
        ASSERT_TRUE(Shown("Canvas/OfficeUI/Card/Office" + std::to_string(c.office)));
        Tap("Canvas/OfficeUI/Card/Office" + std::to_string(c.office) + "/BuyResearch");
        EXPECT_TRUE(TeamOfficeController::OfficeOwned(c.office));
        // Room 0 is the starting room, so office k is room k + 1, and buying an office also moves
        // the player there.
        EXPECT_EQ(model().game_state.current_room, c.office + 1);
        max_team += c.places;
        EXPECT_EQ(model().team.max_team, max_team);
        EXPECT_DOUBLE_EQ(model().player_info.exp - exp_before, c.exp);
        // Starting from exactly the price, a balance of zero shows that the price was taken once
        // and in full.
        EXPECT_DOUBLE_EQ(model().player_info.money, 0.0);
        EXPECT_FALSE(Shown("Canvas/OfficeUI"));
        EXPECT_FALSE(Shown("Canvas/TeamUI"));
        EXPECT_FALSE(Shown("Canvas/BankUI"));
    }
    EXPECT_EQ(max_team, 14);
    // With every office bought the shop shows them all, each marked owned, none for sale.
    Tap("Canvas/TeamButton");
    Tap(std::string(kTeam) + "OfficesButton");
    for (int k = 0; k < 4; ++k) {
        const std::string card = "Canvas/OfficeUI/Card/Office" + std::to_string(k);
        EXPECT_TRUE(Shown(card + "/Owned"));
        EXPECT_FALSE(Shown(card + "/BuyResearch"));
    }
}

TEST_F(TeamOfficeTest, AnOfficeTooDearOpensTheFundsPanelAndChangesNothing) {
    // One short of the 45000 that the first office costs, so this is the closest refusal.
    model().player_info.money = 44999;
    Open();
    Tap("Canvas/TeamButton");
    Tap(std::string(kTeam) + "OfficesButton");
    Tap("Canvas/OfficeUI/Card/Office0/BuyResearch");
    EXPECT_FALSE(model().game_state.office_0);
    EXPECT_EQ(model().team.max_team, 0);
    EXPECT_EQ(model().game_state.current_room, 0);
    EXPECT_DOUBLE_EQ(model().player_info.money, 44999);
    EXPECT_TRUE(Shown("Canvas/BankUI"));
    // Our windows are drawn over the funds panel, so none of them may stay open on it.
    EXPECT_FALSE(Shown("Canvas/OfficeUI"));
    EXPECT_FALSE(Shown("Canvas/TeamUI"));
}

TEST_F(TeamOfficeTest, AnOfficeAboveThePlayersLevelIsLocked) {
    // Level 14 is enough for office 1 but below the 22 that office 2 asks for, so the lock must
    // begin between them.
    model().player_info.level = 14;
    Open();
    Tap("Canvas/TeamButton");
    Tap(std::string(kTeam) + "OfficesButton");
    EXPECT_FALSE(Shown("Canvas/OfficeUI/Card/Office1/LockContainer"));
    EXPECT_TRUE(Shown("Canvas/OfficeUI/Card/Office2/LockContainer"));
    EXPECT_TRUE(Shown("Canvas/OfficeUI/Card/Office3/LockContainer"));
    EXPECT_EQ(Text("Canvas/OfficeUI/Card/Office2/LockContainer/Text"), "Reach level 22 to unlock");
    EXPECT_EQ(Text("Canvas/OfficeUI/Card/Office3/Places"), "+5 team places");
}

TEST_F(TeamOfficeTest, TheSwitcherListsTheStartingRoomAndExactlyTheOfficesOwned) {
    Open();
    EXPECT_FALSE(Shown(std::string(kTeam) + "SwitchOfficeButton"));
    // Bought out of order: the third office, then the first.
    model().game_state.office_2 = true;
    model().game_state.office_0 = true;
    Tap("Canvas/TeamButton");
    ASSERT_TRUE(Shown(std::string(kTeam) + "SwitchOfficeButton"));
    Tap(std::string(kTeam) + "SwitchOfficeButton");
    ASSERT_TRUE(Shown("Canvas/OfficeSwitcherPanel"));
    // Indexed by room, not by office: room 0 is the starting room, and office_0 and office_2
    // appear as rooms 1 and 3.
    const bool expected[5] = {true, true, false, true, false};
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(Shown("Canvas/OfficeSwitcherPanel/Card/Room" + std::to_string(k)), expected[k])
            << "room " << k;
    }
    Tap("Canvas/OfficeSwitcherPanel/Card/Room3");
    EXPECT_EQ(model().game_state.current_room, 3);
    EXPECT_FALSE(Shown("Canvas/OfficeSwitcherPanel"));
    EXPECT_EQ(Text(std::string(kTeam) + "Room/RoomLabel"), "You are in: Business floor");
    // The switch button opens and closes it.
    Tap(std::string(kTeam) + "SwitchOfficeButton");
    // The tap before this opened the panel; calling the controller directly while it is open must
    // close it again.
    team().OpenSwitchOffice();
    EXPECT_FALSE(Shown("Canvas/OfficeSwitcherPanel"));
}

TEST_F(TeamOfficeTest, TheEmployeeCardShowsHisFiguresAndThePictureOfHisSkin) {
    model().team.max_team = 5;
    Employ(1, 0);
    Open();
    auto& tc = team();
    struct Case {
        int skin;
        std::size_t avatar;
    };
    // Skin numbers are not picture indexes: skins 0, 1, 2 and 3 use pictures 2, 0, 1 and 3. The
    // skin is changed in the model first and the card shown again, since it is the call that picks
    // the picture.
    for (const Case c : {Case{0, 2}, Case{1, 0}, Case{2, 1}, Case{3, 3}}) {
        model().team.members[1].skin = c.skin;
        tc.ShowEmployerInfo(1);
        EXPECT_EQ(tc.EmpAva->sprite, tc.Avatars[c.avatar]) << "skin " << c.skin;
    }
    // A skin with no picture leaves the last one.
    model().team.members[1].skin = 7;
    tc.ShowEmployerInfo(1);
    // Picture 3 is the one skin 3 left behind at the end of the loop.
    EXPECT_EQ(tc.EmpAva->sprite, tc.Avatars[3]);

    EXPECT_TRUE(Shown("Canvas/EmployerInfoPanel"));
    const std::string card = "Canvas/EmployerInfoPanel/Card/";
    EXPECT_EQ(Text(card + "EmpName"), "Diana");
    EXPECT_EQ(Text(card + "EmpEnergy"), "40 / 120");
    EXPECT_EQ(Text(card + "EmpLevel"), "9 lvl");
    EXPECT_EQ(Text(card + "EmpSalary"), "$1,300 / day");
    EXPECT_EQ(Text(card + "EmpPower"), "20 productivity");
    EXPECT_EQ(Text(card + "UpgradeButton/Price"), "$1,206");
}

TEST_F(TeamOfficeTest, TrainingIsPaidFromTheCardOrSendsThePlayerToTheFunds) {
    model().team.max_team = 5;
    Employ(0);
    Candidates(1);  // a list to offer keeps the day clock from calling in salaries
    // One short of the employee's training price, so the first attempt must leave both his level
    // and the money alone.
    model().player_info.money = 1205;
    Open();
    Tap("Canvas/TeamButton");
    Tap(Place(0) + "ActionCaller/InfoButton");
    Tap("Canvas/EmployerInfoPanel/Card/UpgradeButton");
    EXPECT_EQ(model().team.members[0].level, 9);
    EXPECT_DOUBLE_EQ(model().player_info.money, 1205);
    EXPECT_TRUE(Shown("Canvas/BankUI"));
    EXPECT_FALSE(Shown("Canvas/EmployerInfoPanel"));

    model().player_info.money = 1206;
    Tap("Canvas/BankUI/Card/OkButton");
    // The refusal closed the employee card, so the second attempt goes in again from the team
    // button after the funds panel is dismissed.
    Tap("Canvas/TeamButton");
    Tap(Place(0) + "ActionCaller/InfoButton");
    Tap("Canvas/EmployerInfoPanel/Card/UpgradeButton");
    const TeamMemeber& m = model().team.members[0];
    EXPECT_EQ(m.level, 10);
    // Training raises the level from 9 to 10 here but neither refills the energy nor lifts its
    // ceiling: both keep the values Employ gave them.
    EXPECT_EQ(m.energy_max, 120);
    EXPECT_EQ(m.energy, 40);
    EXPECT_DOUBLE_EQ(model().player_info.money, 0);
    EXPECT_TRUE(Shown("Canvas/EmployerUpdated"));
    EXPECT_FALSE(Shown("Canvas/EmployerInfoPanel"));
    EXPECT_EQ(Text(Place(0) + "ActionCaller/Level"), "10 lvl");
    // The notice goes by itself.
    Frames(200);
    EXPECT_FALSE(Shown("Canvas/EmployerUpdated"));
}

TEST_F(TeamOfficeTest, HolidayAndDismissalAskFirstAndActOnThePlaceAsked) {
    model().team.max_team = 5;
    Employ(0);
    Employ(2).name = "Chloe";
    Open();
    Tap("Canvas/TeamButton");
    EXPECT_EQ(Text(Place(0) + "ActionCaller/State"), "Waiting for a task");
    // Places 0 and 2 are both filled, so a dialog that acted on the wrong one would show up in the
    // checks on place 0.
    Tap(Place(2) + "ActionCaller/InOtpusk");
    ASSERT_TRUE(Shown("Canvas/EmployerHollydayPanel"));
    // Cancelling must leave the employee at work; the same button is then tapped again and
    // confirmed.
    Tap("Canvas/EmployerHollydayPanel/Card/CancelButton");
    EXPECT_FALSE(model().team.members[2].in_otpusk);
    Tap(Place(2) + "ActionCaller/InOtpusk");
    Tap("Canvas/EmployerHollydayPanel/Card/ConfirmButton");
    EXPECT_FALSE(Shown("Canvas/EmployerHollydayPanel"));
    EXPECT_TRUE(model().team.members[2].in_otpusk);
    EXPECT_FALSE(model().team.members[0].in_otpusk);
    EXPECT_EQ(Text(Place(2) + "ActionCaller/State"), "On vacation");
    EXPECT_FALSE(Interactable(Place(2) + "ActionCaller/InOtpusk"));
    EXPECT_TRUE(Interactable(Place(0) + "ActionCaller/InOtpusk"));

    Tap(Place(0) + "ActionCaller/KickButton");
    ASSERT_TRUE(Shown("Canvas/EmployerKickPanel"));
    Tap("Canvas/EmployerKickPanel/Card/ConfirmButton");
    EXPECT_FALSE(model().team.members[0].has_employer);
    // Dismissing place 0 empties it in place: the employee at 2 keeps his index instead of moving
    // up, so place numbers stay valid.
    EXPECT_TRUE(model().team.members[2].has_employer);
    EXPECT_TRUE(Shown("Canvas/EmployerKicked"));
    EXPECT_FALSE(Shown("Canvas/EmployerKickPanel"));
    EXPECT_TRUE(Shown(Place(0) + "NoEmployerUI"));
    EXPECT_FALSE(Shown(Place(0) + "ActionCaller"));
}

TEST_F(TeamOfficeTest, PlacesBeyondTheOfficesAreLockedAndFreeOnesOpenTheHireBrowser) {
    // With two places bought, 0 and 1 can be used and locking starts at 2; 13 is checked as the
    // last of the fourteen.
    model().team.max_team = 2;
    Employ(0);
    Open();
    Tap("Canvas/TeamButton");
    EXPECT_TRUE(Shown(Place(0) + "ActionCaller"));
    EXPECT_TRUE(Shown(Place(1) + "NoEmployerUI"));
    EXPECT_FALSE(Shown(Place(1) + "LockedUI"));
    EXPECT_TRUE(Shown(Place(2) + "LockedUI"));
    EXPECT_TRUE(Shown(Place(13) + "LockedUI"));
    // Counts the employees against the places bought, so locked places are not part of the second
    // number.
    EXPECT_EQ(Text(std::string(kTeam) + "PlacesLabel"), "Places: 1 / 2");
    Tap(Place(1) + "NoEmployerUI/HireButton");
    EXPECT_TRUE(Shown("Canvas/EmployerPanel"));
}

TEST_F(TeamOfficeTest, TheHireBrowserHiresIntoTheFirstFreePlaceWhileThereIsRoom) {
    model().team.max_team = 2;
    model().player_info.money = 10000;
    Employ(0);
    Candidates(3, 700);  // a list to offer keeps the day clock from calling in salaries
    Open();
    // Renamed by index, so the name shows which entry the browser has reached and hired.
    model().team.available_team[1].name = "Second";
    Tap("Canvas/TeamButton");
    Tap(std::string(kTeam) + "HireButton");
    EXPECT_EQ(Text(std::string(kHire) + "Candidate/Name"), "Candidate0");
    EXPECT_EQ(Text(std::string(kHire) + "Candidate/Salary"), "$700 / day");
    EXPECT_EQ(Text(std::string(kHire) + "Candidate/Energy"), "120 / 120");
    // Going back from the first candidate wraps to the last, 0 to 2. The two steps forward then go
    // 2 to 0 to 1, which lands on "Second".
    Tap(std::string(kHire) + "Candidate/PrevButton");
    EXPECT_EQ(Text(std::string(kHire) + "Candidate/Name"), "Candidate2");
    Tap(std::string(kHire) + "Candidate/NextButton");
    Tap(std::string(kHire) + "Candidate/NextButton");
    Tap(std::string(kHire) + "Candidate/TakeButton");
    // Place 0 is occupied, so the first free place is 1.
    EXPECT_EQ(model().team.members[1].name, "Second");
    EXPECT_EQ(model().team.available_team.size(), 2u);
    EXPECT_DOUBLE_EQ(model().player_info.money, 9300);
    EXPECT_FALSE(Shown("Canvas/EmployerPanel"));
    EXPECT_TRUE(Shown("Canvas/EmployerDone"));

    // Both places taken: candidates remain, but the hire button stays off.
    Tap(std::string(kTeam) + "HireButton");
    EXPECT_TRUE(Shown(std::string(kHire) + "Candidate"));
    EXPECT_FALSE(Interactable(std::string(kHire) + "Candidate/TakeButton"));
    EXPECT_TRUE(Shown(std::string(kHire) + "Candidate/TeamFull"));
    // Calls the method directly, past the disabled button, to check that it refuses a full team by
    // itself; the list must still hold two.
    team().EmployerPanel->FindChild("Card")->GetComponent<TeamHireUI>()->TakeTeam();
    EXPECT_EQ(model().team.available_team.size(), 2u);
}

TEST_F(TeamOfficeTest, AHireThePlayerCannotPayOpensTheFundsPanel) {
    model().team.max_team = 2;
    // One short of the candidate's salary of 700, which is due at the moment of hiring.
    model().player_info.money = 699;
    Candidates(1, 700);
    Open();
    Tap("Canvas/TeamButton");
    Tap(std::string(kTeam) + "HireButton");
    // With a single candidate there is nobody to step to, so the button is off.
    EXPECT_FALSE(Interactable(std::string(kHire) + "Candidate/NextButton"));
    Tap(std::string(kHire) + "Candidate/TakeButton");
    EXPECT_EQ(model().team.available_team.size(), 1u);
    EXPECT_FALSE(model().team.members[0].has_employer);
    EXPECT_TRUE(Shown("Canvas/BankUI"));
    EXPECT_FALSE(Shown("Canvas/EmployerPanel"));
    EXPECT_FALSE(Shown("Canvas/TeamUI"));
}

TEST_F(TeamOfficeTest, AnEmptyBrowserSaysWhyNobodyIsThere) {
    struct Case {
        int level;
        int step;
        const char* text;
    };
    // Each row fails just one condition: level 7 with the tutorial finished, then level 8 with the
    // tutorial one step short. The message must name the condition that is missing.
    const Case cases[] = {
        {7, 17, "Hiring opens at level 8."},
        {8, 16, "Hiring opens once the tutorial is finished."},
    };
    model().team.max_team = 2;
    Open();
    for (const Case& c : cases) {
        model().player_info.level = c.level;
        model().player_info.tutorial_step = c.step;
        model().team.available_team.clear();
        Frames(2);  // the day clock fills the list only once hiring is open
        Tap("Canvas/TeamButton");
        Tap(std::string(kTeam) + "HireButton");
        EXPECT_TRUE(Shown(std::string(kHire) + "NoTeam"));
        EXPECT_FALSE(Shown(std::string(kHire) + "Candidate"));
        EXPECT_EQ(Text(std::string(kHire) + "NoTeam/Text"), c.text);
        // Both windows are closed so that the next pass opens the browser afresh with its own
        // level and step.
        Tap(std::string(kHire) + "CloseButton");
        Tap(std::string(kTeam) + "CloseButton");
    }
    // Once open, the day clock offers candidates and the browser shows them when next opened.
    model().player_info.level = 8;
    model().player_info.tutorial_step = 17;
    Frames(2);
    ASSERT_FALSE(model().team.available_team.empty());
    Tap("Canvas/TeamButton");
    Tap(std::string(kTeam) + "HireButton");
    EXPECT_TRUE(Shown(std::string(kHire) + "Candidate"));
}

}  // namespace
}  // namespace quill
