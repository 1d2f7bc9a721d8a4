// The office's state button and needs panel, the research lock, the project bar's logo and
// the statistics window with its charts, figures and projects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/office_fixture.h"
#include "core/manager_access.h"
#include "engine/audio.h"
#include "engine/chart.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "platform/platform.h"
#include "scene/office/room/hud_labels.h"
#include "scene/office/stats/stats_panel.h"
#include "scene/widgets/sfx.h"
#include "text/localization_manager.h"

namespace quill::testing {
namespace {

// Drives the office through taps, key presses, frames and manager calls, then reads the scene back
// as label text, visibility, rectangles, chart points and audio state. The fixture starts a
// session with the tutorial off but does not open the office, so each test can first write the
// model and settings that the scene is to start from. Direct writes to the model go past the
// managers, so a test that changes data in an open office follows with an event, a manager call, a
// tap or a frame before it looks at the result. Taps act on the live scene, so their order
// matters: a window has to be open before its buttons are used.
class OfficePanelsTest : public OfficeFixture {
  protected:
    void SetUp() override {
        StartSession("quill_panels_");
        auto& p = model().player_info;
        p.tutorial_launched = false;
        p.tutorial_step = 30;
        model().game_state.has_kitty = false;
    }
    // The office must be open already, since the path is looked up and dereferenced on every call.
    // `i` is the chart's place on the first tab, from 0.
    engine::LineChart& Chart(int i) {
        return *app()
                    .Find("Canvas/StatsPanel/Card/TabContent0/Chart" + std::to_string(i) + "/Plot")
                    ->GetComponent<engine::LineChart>();
    }
};

TEST_F(OfficePanelsTest, TheStateButtonShowsTheGeneralStateAndOpensTheNeedsAndPerks) {
    Open();
    // Gives the index of the lit icon, -1 when none is lit and 9 when more than one is. An
    // equality with 0, 1 or 2 therefore also proves that the other icons are hidden.
    const auto indicator = [this] {
        int shown = -1;
        for (int i = 0; i < 3; ++i)
            if (Shown("Canvas/StateButton/State" + std::to_string(i))) shown = shown == -1 ? i : 9;
        return shown;
    };
    EXPECT_EQ(indicator(), gm().GetGeneralPlayerState());
    EXPECT_EQ(indicator(), 2);
    // The need drops by 70 to the 30 read below, and this one low need takes the general state
    // from 2 to 0.
    gm().AddPlayerState("happy", -70, false);
    EXPECT_EQ(gm().GetGeneralPlayerState(), 0);
    EXPECT_EQ(indicator(), 0);

    EXPECT_FALSE(Shown("Canvas/StatePanel"));
    Tap("Canvas/StateButton");
    EXPECT_TRUE(Shown("Canvas/StatePanel"));
    EXPECT_EQ(Text("Canvas/StatePanel/Need_happy/Value"), "!30");  // low, marked
    // The panel stays open here, so the perk's value has to refresh in place. The perk starts at
    // 1, and 1 + 1233 gives the four digits needed to see the thousands separator.
    gm().AddPlayerPerk("marketing", 1233, false);
    EXPECT_EQ(Text("Canvas/StatePanel/Perk_marketing/Value"), "1,234");
    Tap("Canvas/StatePanel/CloseButton");
    EXPECT_FALSE(Shown("Canvas/StatePanel"));
}

TEST_F(OfficePanelsTest, ResearchIsLockedBelowLevelThreeAndOpensOnTheLevelUp) {
    Open();
    auto* research = app().Find("Canvas/ActionBar/ResearchButton")->GetComponent<engine::Button>();
    model().player_info.level = 2;
    // The level above was written straight into the model. A gain of zero goes through the manager
    // without adding experience, so the lock gets to see level 2.
    gm().AddExp(0, false);
    EXPECT_FALSE(research->interactable());
    Tap("Canvas/ActionBar/ResearchButton");
    EXPECT_FALSE(Shown("Canvas/ResearchUI"));
    // 400 points must carry the player from level 2 to exactly 3. The assert after it stops the
    // test otherwise, as the unlocking below would prove nothing.
    gm().AddExp(400, false);
    ASSERT_EQ(model().player_info.level, 3);
    EXPECT_TRUE(research->interactable());
    EXPECT_FALSE(Shown("Canvas/ActionBar/ResearchButton/LockContainer"));
    Tap("Canvas/ActionBar/ResearchButton");
    EXPECT_TRUE(Shown("Canvas/ResearchUI"));
}

TEST_F(OfficePanelsTest, TheProjectBarShowsTheProjectsLogo) {
    Open();
    ProjectInfo p;
    p.project_name = "Ёж";
    p.project_logo = 2;
    p.project_points = 50;
    gm().StartProject(p);
    EXPECT_EQ(
        app().Find("Canvas/WorkBars/PWorkBar/IconBack/Icon")->GetComponent<engine::Image>()->sprite,
        "project/logo_2");
    EXPECT_EQ(Text("Canvas/WorkBars/PWorkBar/Title"), "Ёж");
}

TEST_F(OfficePanelsTest, TheStatsPanelTogglesAndKeepsTheActionBarHiddenWhileShown) {
    Open();
    // The action button has to be visible before the window opens, or its hiding could not be
    // observed. Its visibility is settled by a frame, hence the single frame after each change.
    model().player_info.is_work = true;
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/ActionButton"));
    Tap("Canvas/StatsButton");
    Frames(1);
    EXPECT_TRUE(Shown("Canvas/StatsPanel"));
    EXPECT_FALSE(Shown("Canvas/ActionButton"));
    Tap("Canvas/StatsPanel/Card/CloseButton");
    Frames(1);
    EXPECT_FALSE(Shown("Canvas/StatsPanel"));
    EXPECT_TRUE(Shown("Canvas/ActionButton"));
}

// A small window takes a larger UI scale: the needs panel grows, but never over the bar below
// it or the button that opens it.
TEST_F(OfficePanelsTest, TheNeedsPanelKeepsClearOfTheActionBarAtEveryUiScale) {
    Open();
    Tap("Canvas/StateButton");
    // Two rectangles are apart when one ends before the other begins on at least one axis.
    // Touching edges count as apart: x 0 with width 10 beside x 10 passes, because 10 <= 10.
    const auto apart = [](const engine::RectF& a, const engine::RectF& b) {
        return a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
    };
    // Five sizes are tried: 100, 125, 150, 175 and 200 percent. The frames after each change let
    // the layout settle before anything is measured.
    for (int scale = 100; scale <= 200; scale += 25) {
        SCOPED_TRACE(scale);
        gm().SetUiScale(scale);
        Frames(30);
        const engine::RectF panel = app().Find("Canvas/StatePanel")->ScreenRect();
        for (const char* other : {"Canvas/ActionBar", "Canvas/ActionButton", "Canvas/StateButton"})
            EXPECT_TRUE(apart(panel, app().Find(other)->ScreenRect())) << other;
        // y grows downwards, so this keeps the top edge on the screen: a panel that cleared the
        // bar by sliding out above would still fail.
        EXPECT_GE(panel.y, 0.0f);
    }
}

TEST_F(OfficePanelsTest, TheStateButtonClosesTheNeedsPanelItOpened) {
    Open();
    Tap("Canvas/StateButton");
    EXPECT_TRUE(Shown("Canvas/StatePanel"));
    Tap("Canvas/StateButton");
    EXPECT_FALSE(Shown("Canvas/StatePanel"));
}

// The interface size and the need colours are the menu's settings, and the pause menu's too:
// each step is saved, and the HUD's needs take the other colours at once.
TEST_F(OfficePanelsTest, ThePauseMenuStepsTheInterfaceSizeAndTheNeedColours) {
    gm().SetUiScale(100);
    Open();
    app().Find("Canvas/PauseMenu")->SetActive(true);
    Frames(30);
    const std::string card = "Canvas/PauseMenu/Card/";
    EXPECT_EQ(Text(card + "ScaleButton/Label"), "100 %");
    EXPECT_EQ(Text(card + "PaletteButton/Label"), "Warm");
    Tap(card + "ScaleButton");
    EXPECT_EQ(gm().UiScale(), 125);
    EXPECT_EQ(Text(card + "ScaleButton/Label"), "125 %");

    // The reference is kept across the palette tap, so the label that is already on screen must
    // change colour. It belongs to the scene before the reload and is not used after it.
    const engine::Text& mood =
        *app().Find("Canvas/HUD/Needs/Need_happy/Value")->GetComponent<engine::Text>();
    const int happy = gm().GetPlayerState("happy");
    EXPECT_EQ(mood.color, StateValue::ColourFor(happy, 0, true));
    Tap(card + "PaletteButton");
    EXPECT_EQ(gm().Settings().need_palette, 1);
    EXPECT_EQ(Text(card + "PaletteButton/Label"), "Colour-safe");
    EXPECT_EQ(mood.color, StateValue::ColourFor(happy, 1, true));
    // Without this the two colour checks above could pass with the palette having no effect, if
    // both gave the same colour for this value.
    EXPECT_NE(StateValue::ColourFor(happy, 0, true), StateValue::ColourFor(happy, 1, true));
    // Both were saved: a restart keeps them.
    session_->Reload();
    EXPECT_EQ(gm().UiScale(), 125);
    EXPECT_EQ(gm().Settings().need_palette, 1);
}

// The game's page is offered in the pause menu only when the designers give one, and a tap
// hands exactly that address to the desktop; one that is no web address is refused.
TEST_F(OfficePanelsTest, ThePauseMenuOpensTheGamesPageOnlyWhenOneIsSet) {
    std::vector<std::string> opened;
    // `offered` says whether the button exists at all, `opens` whether a tap on it reaches the
    // link handler. The file link separates the two: its button is there, but the tap must hand
    // over nothing.
    const struct {
        std::string link;
        bool offered, opens;
    } cases[] = {
        {"", false, false},
        {"https://quillmoor.example/page", true, true},
        {"file:///etc/passwd", true, false},
    };
    for (const auto& c : cases) {
        session_.reset();  // one game at a time
        StartSession("quill_panels_link_");
        model().player_info.tutorial_launched = false;
        // Set before the office opens, so that the menu is built with this link.
        ManagerAccess::game_database(gm()).GamePageLink = c.link;
        // The handler stands in for the desktop and only records the address, so no browser
        // starts.
        engine::Device::SetOpenLinkHandler([&](const std::string& url) { opened.push_back(url); });
        opened.clear();
        Open();
        Frames(60);
        EXPECT_TRUE(opened.empty()) << "nothing opens by itself: " << c.link;
        app().PressKey(engine::Key::Escape);
        Frames(30);
        ASSERT_TRUE(Shown("Canvas/PauseMenu")) << c.link;
        // The button must be absent, not merely hidden, when the link is empty, so the pointer
        // itself is compared. The case then ends, as there is nothing to tap.
        ASSERT_EQ(app().Find("Canvas/PauseMenu/Card/PageButton") != nullptr, c.offered) << c.link;
        if (!c.offered) continue;
        EXPECT_TRUE(Shown("Canvas/PauseMenu/Card/PageCaption"));
        Tap("Canvas/PauseMenu/Card/PageButton");
        // Comparing the whole list also catches an address that is handed over twice.
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{})
            << c.link;
        // The row makes room: the buttons below it stay apart from it.
        const engine::RectF page = app().Find("Canvas/PauseMenu/Card/PageButton")->ScreenRect();
        const engine::RectF quit = app().Find("Canvas/PauseMenu/Card/QuitButton")->ScreenRect();
        EXPECT_LE(page.y + page.h, quit.y);
    }
}

TEST_F(OfficePanelsTest, ChartsFollowTheHistoryAndTheChosenRange) {
    auto& days = model().history.days;
    // The fourth field is the running total of earnings. For day 40 it is 500 * 40 * 41 = 820,000
    // and for day 39 it is 780,000, so the difference is the 40,000 expected of the income chart.
    // The last field ends at 40 / 4 + 1 = 11.
    for (int d = 1; d <= 40; ++d)
        days.push_back(DayRecord{d, 1000.0 * d, 10.0 * d, 500.0 * d * (d + 1), d / 4 + 1});
    Open();
    Tap("Canvas/StatsButton");
    const std::string tab = "Canvas/StatsPanel/Card/TabContent0/";
    // 30 days by default, then 7, then all of them.
    EXPECT_EQ(Chart(0).series[0].points.size(), 30u);
    // The last 30 of 40 days begin at day 40 - 30 + 1 = 11.
    EXPECT_EQ(Chart(0).series[0].points.front().x, 11.0f);
    Tap("Canvas/StatsPanel/Card/Ranges/Range0");
    EXPECT_EQ(Chart(0).series[0].points.size(), 7u);
    Tap("Canvas/StatsPanel/Card/Ranges/Range2");
    EXPECT_EQ(Chart(1).series[0].points.size(), 40u);
    // A day's income is the difference of the earnings: day d earned 1000 * d.
    EXPECT_EQ(Chart(2).series[0].points.back().y, 40000.0f);
    EXPECT_EQ(Chart(3).series[0].points.back().y, 11.0f);
    // The y axis runs over round values in the culture's format, money with its "$".
    EXPECT_EQ(Text(tab + "Chart0/Plot/Y0"), "$0");
    EXPECT_EQ(Text(tab + "Chart0/Plot/Y1"), "$20,000");
    EXPECT_EQ(Text(tab + "Chart0/Plot/Y2"), "$40,000");
    EXPECT_EQ(Text(tab + "Chart1/Plot/Y1"), "200");
    EXPECT_EQ(Text(tab + "Chart0/Plot/X2"), "40 day");
    EXPECT_FALSE(Shown(tab + "Chart0/Plot/Empty"));
    // A new day while it is open shows at once.
    days.push_back(DayRecord{41, 99000, 0, 500.0 * 41 * 42, 12});
    // The record is added first and the event raised after it, because the push alone tells the
    // open window nothing.
    gm().OnDayChanged.raise();
    EXPECT_EQ(Chart(0).series[0].points.back().y, 99000.0f);
}

TEST_F(OfficePanelsTest, WithoutHistoryTheChartsSaySoAndTheTableListsProjectsNewestFirst) {
    // Entries are stored oldest first, while the table must show them the other way round. The
    // fourth, sixth and seventh fields are the ones read back as cells 1, 2 and 3.
    model().history.projects.push_back({"Old", 0, 0, 41, 5, 1000, 5000, 1, 9});
    model().history.projects.push_back({"Newer", 1, 0, 77, 15, 2500000, 9999999, 10, 20});
    model().project.is_released = true;
    model().project.project_name = "Now";
    // The current project is released but still has steps to its review, so it takes the top row
    // with a dash in place of a score.
    model().project.steps_to_review = 3;
    Open();
    Tap("Canvas/StatsButton");
    EXPECT_TRUE(Shown("Canvas/StatsPanel/Card/TabContent0/Chart0/Plot/Empty"));
    EXPECT_FALSE(Shown("Canvas/StatsPanel/Card/TabContent0/Chart0/Plot/Y0"));
    Tap("Canvas/StatsPanel/Card/Tab2");
    const std::string table = "Canvas/StatsPanel/Card/TabContent2/";
    EXPECT_FALSE(Shown("Canvas/StatsPanel/Card/TabContent0"));
    EXPECT_EQ(Text(table + "Row0/Cell0"), "Now (on sale)");
    EXPECT_EQ(Text(table + "Row0/Cell1"), "—");
    EXPECT_EQ(Text(table + "Row1/Cell0"), "Newer");
    EXPECT_EQ(Text(table + "Row1/Cell1"), "77");
    EXPECT_EQ(Text(table + "Row1/Cell2"), "2,500,000");
    EXPECT_EQ(Text(table + "Row1/Cell3"), "$9,999,999");
    EXPECT_EQ(Text(table + "Row2/Cell0"), "Old");
    // One current project and two past ones fill rows 0 to 2, so the next row stays hidden.
    EXPECT_FALSE(Shown(table + "Row3"));
    EXPECT_FALSE(Shown(table + "NoProjects"));

    // Written while the window is open on another tab, so the figures must be read no earlier than
    // the switch to their own tab.
    model().stats.contract_complete = 1234;
    model().stats.money_earn = 56789;
    Tap("Canvas/StatsPanel/Card/Tab1");
    EXPECT_EQ(Text("Canvas/StatsPanel/Card/TabContent1/Figure_contract_complete/Value"), "1,234");
    EXPECT_EQ(Text("Canvas/StatsPanel/Card/TabContent1/Figure_money_earn/Value"), "$56,789");
}

TEST_F(OfficePanelsTest, TheTableListsEveryReleaseScrollsAndSortsByAColumn) {
    // Released in turn: a later one scored higher, sold fewer and earned the most at the middle.
    for (int i = 0; i < 24; ++i) {
        // Project i scores 10 + i, sells 1000 * (24 - i) and earns 100 * (i % 12). P0 thus sells
        // the most with 24,000, while P11 and P23 share the top revenue of 1,100.
        model().history.projects.push_back({"P" + std::to_string(i), 0, 0, 10 + i, 5,
                                            1000.0 * (24 - i), 100.0 * (i % 12), i, i + 1});
    }
    Open();
    Tap("Canvas/StatsButton");
    Tap("Canvas/StatsPanel/Card/Tab2");
    const std::string table = "Canvas/StatsPanel/Card/TabContent2/";
    // Joins one column of the visible rows from top to bottom, with a space after each cell. It
    // stops at the first hidden row, so a short page gives a shorter string.
    const auto column = [&](int cell) {
        std::string all;
        for (int r = 0; r < 9; ++r) {
            if (!Shown(table + "Row" + std::to_string(r))) break;
            all += Text(table + "Row" + std::to_string(r) + "/Cell" + std::to_string(cell)) + " ";
        }
        return all;
    };
    EXPECT_EQ(column(0), "P23 P22 P21 P20 P19 P18 P17 P16 P15 ");
    EXPECT_EQ(Text(table + "RowsShown"), "1\u20139\n/ 24");
    EXPECT_TRUE(Shown(table + "ScrollDown"));
    Tap(table + "ScrollDown");
    EXPECT_EQ(column(0), "P14 P13 P12 P11 P10 P9 P8 P7 P6 ");
    // A full step would start at row 18 and leave only six rows. The start is held at 24 - 9 = 15
    // instead, which puts P8 on top.
    Tap(table + "ScrollDown");
    EXPECT_EQ(column(0), "P8 P7 P6 P5 P4 P3 P2 P1 P0 ") << "the last page is a full one";
    EXPECT_EQ(Text(table + "RowsShown"), "16\u201324\n/ 24");
    // The mouse wheel over the table scrolls it a row at a time.
    app().engine().input().InjectMouseMove({900, 600});
    // The pointer has to be over the table first. A positive turn moves towards the top, so the
    // start goes from 15 to 14 and P9 comes in.
    app().engine().input().InjectWheel(1.0f);
    Frames(1);
    EXPECT_EQ(column(0), "P9 P8 P7 P6 P5 P4 P3 P2 P1 ");

    Tap(table + "Header/STATS_COL_SALES");
    EXPECT_EQ(column(0), "P0 P1 P2 P3 P4 P5 P6 P7 P8 ") << "the most sold first, from the top";
    EXPECT_EQ(Text(table + "Header/STATS_COL_SALES/Label"), "Sales \u25BC");
    // A second tap on the same header turns the order round, so P23 with its 1,000 sales leads.
    Tap(table + "Header/STATS_COL_SALES");
    EXPECT_EQ(column(0), "P23 P22 P21 P20 P19 P18 P17 P16 P15 ");
    EXPECT_EQ(Text(table + "Header/STATS_COL_SALES/Label"), "Sales \u25B2");
    Tap(table + "Header/STATS_COL_REVENUE");
    // Each revenue belongs to two projects, so the amounts are compared and not the names, which
    // leaves the order within a tie open.
    EXPECT_EQ(column(3), "$1,100 $1,100 $1,000 $1,000 $900 $900 $800 $800 $700 ");
    // Names start in ascending order, unlike the number columns, and compare as text: P10 comes
    // before P2.
    Tap(table + "Header/STATS_COL_NAME");
    EXPECT_EQ(column(0), "P0 P1 P10 P11 P12 P13 P14 P15 P16 ");
    // The arrow leaves a column once another one takes over the sorting.
    EXPECT_EQ(Text(table + "Header/STATS_COL_REVENUE/Label"), "Revenue");
}

TEST_F(OfficePanelsTest, EachPlaceLoopsItsOwnAmbienceAndFadesInAndALeavingEmployeeIsHeard) {
    Open();
    // The audio objects are named after their clips, so the path is built from the clip table.
    const auto source = [this](Sfx sfx) {
        return app()
            .Find(std::string("Audio/") + ClipOf(sfx).name)
            ->GetComponent<engine::AudioSource>();
    };
    Tap("Canvas/CityButton");
    EXPECT_EQ(source(Sfx::Map)->clip(), "ambience/map");
    // 600 frames at 60 a second are 10 seconds, so a clip of 8 seconds is only still playing if it
    // loops.
    session_->RunFrames(600, 1.0f / 60.0f);  // past the 8-second clip
    EXPECT_TRUE(source(Sfx::Map)->IsPlaying());
    struct Place {
        const char* button;
        const char* view;
        const char* fader;
        Sfx sfx;
        const char* clip;
    };
    const Place places[] = {
        {"Canvas/Map/BarButton", "Canvas/BarUI", "BarFader", Sfx::Bar, "ambience/bar"},
        {"Canvas/Map/MallButton", "Canvas/MallUI", "MallFader", Sfx::Mall, "ambience/mall"},
        {"Canvas/Map/ConsultButton", "Canvas/ConsultUI", "ConsultFader", Sfx::Consulting,
         "ambience/consulting"}};
    // One ambience plays at a time: entering a place silences the map, and closing it silences the
    // place and brings the map back. Each round therefore ends where the next one has to begin, on
    // the open map.
    for (const Place& p : places) {
        Tap(p.button);
        EXPECT_FALSE(source(Sfx::Map)->IsPlaying()) << p.view;
        EXPECT_EQ(source(p.sfx)->clip(), p.clip);
        EXPECT_TRUE(Shown(std::string(p.view) + "/" + p.fader));
        session_->RunFrames(600, 1.0f / 60.0f);
        EXPECT_TRUE(source(p.sfx)->IsPlaying()) << p.view;
        Tap(std::string(p.view) + "/Card/CloseButton");
        EXPECT_FALSE(source(p.sfx)->IsPlaying()) << p.view;
        EXPECT_TRUE(source(Sfx::Map)->IsPlaying()) << p.view;
    }
    // The event is raised on its own, so the sound is tested without an employee who has to leave.
    gm().OnTeamLeaved.raise();
    EXPECT_EQ(source(Sfx::Leave)->clip(), "sfx/leave");
    EXPECT_TRUE(source(Sfx::Leave)->IsPlaying());
}

TEST_F(OfficePanelsTest, TheTutorialsSpokenPagesPlayTheirLineInTheGamesLanguage) {
    model().player_info.tutorial_launched = true;
    model().player_info.tutorial_step = 1;
    // The language is chosen before the office opens, so that the page picks its clip for it.
    ManagerAccess::locale()->SetLocalizationID(1);
    Open();
    auto* voice = app().Find("Canvas/Tutorial/Page1/Voice")->GetComponent<engine::AudioSource>();
    EXPECT_EQ(voice->clip(), "voice/page1_ru");
    EXPECT_FALSE(voice->IsPlaying());
    // The line starts after a short delay: silent at first, it must be playing within 66 frames,
    // or 1.1 seconds.
    session_->RunFrames(66, 1.0f / 60.0f);
    EXPECT_TRUE(voice->IsPlaying());
    // A length above half a second shows that a real recording was loaded and not just a name set.
    EXPECT_GT(voice->ClipLength(), 0.5f);
    // Pages without a line have no voice.
    EXPECT_EQ(app().Find("Canvas/Tutorial/Page3/Voice"), nullptr);
    Tap("Canvas/Tutorial/Page1/ContinueButton");
    EXPECT_FALSE(voice->IsPlaying());
    // Puts the language back, as the locale is reached through a static accessor and tests that
    // run later expect English labels.
    ManagerAccess::locale()->SetLocalizationID(0);
}

}  // namespace
}  // namespace quill::testing
