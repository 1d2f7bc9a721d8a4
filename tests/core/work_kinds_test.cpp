// Courses, research and project development in the work slot: tick sizes, endings, skips.
#include <gtest/gtest.h>

#include "core/manager_access.h"
#include "core/operations.h"
#include "work_fixture.h"

namespace quill::testing {
namespace {

// Runs the jobs that share the single work slot from start to end: courses, research and projects,
// with contracts joining in for skips and analytics. A start call fills work_info and sets
// max_points, and each Process call then adds points to the bar. The job ends on the first tick
// that finds the bar already full, so the tick that fills it still counts as progress. Tests set
// staff, needs and room objects first because these decide the step, and call ForgetSave before a
// step to prove that this step writes the save.
class WorkKindsTest : public WorkFixture {};

// ------------------------------------------------------------------ education

TEST_F(WorkKindsTest, CourseStartClearsAnyContractLeftoversAndKeepsThePerk) {
    // These four values stand for what an earlier contract left behind. Any of them surviving
    // would mix its pay, needs, deadline or progress into the course.
    model().work_info.currentContract.moneyAdds = 77;
    model().work_info.generatedContract = {PerksNeeds{1, 5}};
    model().work_info.contract_deadline = 9;
    model().work_info.current_points = 4;
    EventRecorder events(gm());
    ForgetSave();

    gm().StartEducation("design", 3, 100);

    const auto& w = model().work_info;
    EXPECT_TRUE(w.work_started);
    EXPECT_TRUE(w.is_education);
    EXPECT_TRUE(model().player_info.is_work);
    EXPECT_EQ(w.currentContract.moneyAdds, 0);
    EXPECT_TRUE(w.generatedContract.empty());
    EXPECT_EQ(w.contract_deadline, 0);
    EXPECT_EQ(w.current_points, 0);
    EXPECT_EQ(w.max_points, 100);
    EXPECT_EQ(w.edu_perk, "design");
    EXPECT_EQ(w.edu_value, 3);
    // The exact list also shows that starting a course sends no contract or progress event.
    EXPECT_EQ(events.events(), std::vector<std::string>{"OnEducationStarted"});
    EXPECT_EQ(Saved().work_info.edu_perk, "design");
}

// 2 + active employees + general state, + 5 with the lamp.
TEST_F(WorkKindsTest, CoursePointsPerTick) {
    // For example, one active employee, two on holiday and state 2 give 2 + 1 + 2 = 5, while three
    // active with the lamp and state 0 give 2 + 3 + 0 + 5 = 10.
    struct Case {
        int active, on_holiday, state;
        bool lamp;
        int points;
    };
    for (const Case c : {Case{0, 0, 2, true, 9}, Case{0, 0, 0, false, 2}, Case{2, 0, 1, false, 5},
                         Case{1, 2, 2, false, 5}, Case{3, 1, 0, true, 10}}) {
        model().team.members.clear();
        for (int i = 0; i < c.active; ++i) Hire(1);
        for (int i = 0; i < c.on_holiday; ++i) Hire(1, true);
        // A free place sits in the list without an employee, so counting list entries instead of
        // active employees would give one point too many.
        EmptyPlace();
        Feel(c.state);
        model().game_state.has_lamp = c.lamp;
        // The start resets the bar for each case, and a size of 1000 keeps a single tick far from
        // the end.
        gm().StartEducation("art", 1, 1000);
        gm().ProcessEducation();
        EXPECT_EQ(model().work_info.current_points, c.points)
            << c.active << " active, " << c.on_holiday << " away, state " << c.state;
    }
}

TEST_F(WorkKindsTest, AHundredPointCourseWithTheLampEndsOnTheThirteenthTick) {
    Feel(2);
    model().game_state.has_lamp = true;
    model().player_info.art = 2;
    model().player_info.level = 20;
    // The quest is set before the course starts and its counter cleared, so a count of 1 at the
    // end comes from this course alone.
    CountQuest("education_complete");
    gm().StartEducation("art", 3, 100);
    EventRecorder events(gm());

    // A tick is 2 + 0 + 2 + 5 = 9 points. Eleven ticks give 99, one short of the goal, and the
    // twelfth gives 108.
    for (int tick = 1; tick <= 12; ++tick) gm().ProcessEducation();
    EXPECT_EQ(model().work_info.current_points, 108);  // the bar overshoots, unclamped
    EXPECT_TRUE(model().work_info.work_started);
    EXPECT_EQ(events.count("OnEducationProcess"), 12);

    // Removing the save here means that the file read at the end can only come from the closing
    // tick.
    ForgetSave();
    gm().ProcessEducation();
    const auto& w = model().work_info;
    EXPECT_FALSE(w.work_started);
    EXPECT_FALSE(w.is_education);
    EXPECT_FALSE(model().player_info.is_work);
    EXPECT_EQ(w.current_points, 0);
    EXPECT_EQ(w.max_points, 0);
    // The perk grows by the course's value, 2 + 3 = 5, and only at the end.
    EXPECT_EQ(model().player_info.art, 5);
    EXPECT_EQ(w.latest_exp, 60);
    EXPECT_EQ(model().player_info.exp, 60);
    EXPECT_EQ(w.latest_money, 0);
    // A course has no deadline, yet the flag is set as for a job finished in time, and the money
    // of the last job is cleared to 0.
    EXPECT_TRUE(w.deadline_complete);
    EXPECT_EQ(model().research.points, 2);
    EXPECT_EQ(QuestCount(), 1);
    // The course's name and size stay for the end panel.
    EXPECT_EQ(w.edu_perk, "art");
    EXPECT_EQ(w.edu_value, 3);
    // Still 12: the closing tick adds no points and sends no progress event, only the end.
    EXPECT_EQ(events.count("OnEducationProcess"), 12);
    EXPECT_EQ(events.events().back(), "OnEducationEnded");
    EXPECT_EQ(Saved().player_info.art, 5);
}

// ------------------------------------------------------------------ research

TEST_F(WorkKindsTest, ResearchPointsAddUpAndCountTowardTheQuest) {
    CountQuest("rpoints_taked");
    model().research.points = 3;
    EventRecorder events(gm());
    gm().AddResearchPoints(5);
    EXPECT_EQ(model().research.points, 8);
    // The quest counts points, not calls, so one call with 5 moves it by 5.
    EXPECT_EQ(QuestCount(), 5);
    EXPECT_EQ(events.events(), std::vector<std::string>{"OnResPointsAdded"});
}

TEST_F(WorkKindsTest, CategoryNumbersPastTheTechnologiesAddressTheAddOns) {
    auto& db = ManagerAccess::game_database(gm());
    // Four different sizes make max_points tell which table the item was taken from.
    db.Platforms.at(1).PointsNeed = 11;
    db.Genres.at(1).PointsNeed = 12;
    db.Techologies.at(1).PointsNeed = 13;
    db.Other.at(1).PointsNeed = 14;
    struct Case {
        int category, points;
    };
    // Numbers 0 to 2 pick their own table, while 3 and 7 both read the add-ons. Each start simply
    // replaces the job before it, so the cases need no end between them.
    for (const Case c : {Case{0, 11}, Case{1, 12}, Case{2, 13}, Case{3, 14}, Case{7, 14}}) {
        gm().StartResearch(c.category, 1);
        EXPECT_EQ(model().work_info.max_points, c.points) << "category " << c.category;
        // The category is stored as given, so 7 stays 7 and is not folded into 3.
        EXPECT_EQ(model().work_info.res_cat_id, c.category);
        EXPECT_EQ(model().work_info.res_item_id, 1);
        EXPECT_TRUE(model().work_info.is_research);
    }
}

TEST_F(WorkKindsTest, WithThePostersAndAFairStateResearchMovesEightPointsATick) {
    model().game_state.has_posters = true;
    Feel(1);
    // The free place must add nothing: the step is 2 + 0 + 1 + 5 for the posters = 8.
    EmptyPlace();
    ManagerAccess::game_database(gm()).Genres.at(2).PointsNeed = 40;
    gm().StartResearch(1, 2);
    gm().ProcessResearch();
    EXPECT_EQ(model().work_info.current_points, 8);
    model().game_state.has_posters = false;
    // Without the posters the step is 2 + 1 + 1 = 4. It counts the active employee once, whatever
    // his power, and leaves out the one on holiday.
    Hire(3);
    Hire(3, true);
    gm().ProcessResearch();
    EXPECT_EQ(model().work_info.current_points, 8 + 4);
}

TEST_F(WorkKindsTest, FinishedResearchOpensTheItemAndPaysItsPointsInExperience) {
    ManagerAccess::game_database(gm()).Other.at(4).PointsNeed = 40;
    model().player_info.level = 20;
    // An entry that is already there shows that finished research is appended and does not replace
    // the list.
    model().research.list = {RI_Value{0, 1, true, 0}};
    CountQuest("research_complete");
    Feel(2);
    gm().StartResearch(5, 4);
    EventRecorder events(gm());

    int ticks = 0;
    while (model().work_info.work_started) {
        // The save is removed before every tick, so the one found after the loop was written by
        // the tick that ended the job.
        ForgetSave();
        gm().ProcessResearch();
        // Stops the test if the job never ends. ASSERT is needed, since EXPECT would let the loop
        // run on.
        ASSERT_LT(++ticks, 100);
    }

    EXPECT_EQ(ticks, 11);  // 4 a tick: 10 ticks reach 40, the 11th ends the job
    const auto& list = model().research.list;
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].category_id, 0);
    // The list keeps category 5 just as it was passed to the start, although the item comes from
    // the shared add-on table.
    EXPECT_EQ(list[1].category_id, 5);
    EXPECT_EQ(list[1].item_id, 4);
    EXPECT_TRUE(list[1].is_opened);
    EXPECT_EQ(list[1].usage, 0);
    // The reward equals the item's own PointsNeed, 40 here, and not a fixed amount as for a
    // course.
    EXPECT_EQ(model().work_info.latest_exp, 40);
    EXPECT_EQ(model().player_info.exp, 40);
    EXPECT_EQ(QuestCount(), 1);
    EXPECT_FALSE(model().work_info.is_research);
    // Research gives no research points of its own.
    EXPECT_EQ(events.count("OnResPointsAdded"), 0);
    EXPECT_EQ(events.events().back(), "OnResearchEnded");
    EXPECT_EQ(Saved().research.list.size(), 2u);
}

TEST_F(WorkKindsTest, AScriptGetsAClearErrorForAResearchItemThatIsNotThere) {
    const auto& ops = GameManager::Operations();
    const int others = static_cast<int>(ManagerAccess::game_database(gm()).Other.size());
    // An index equal to the size is one past the last item, the nearest wrong value.
    EXPECT_THROW(ops.Call(gm(), "StartResearch", {Json(3), Json(others)}), OperationError);
    EXPECT_THROW(ops.Call(gm(), "StartResearch", {Json(0), Json(-1)}), OperationError);
    // The refusal comes before any change, so the work slot is still free.
    EXPECT_FALSE(model().work_info.work_started);
    // Category 9 is accepted because high numbers read the add-ons, and others - 1 is the last
    // valid item there.
    ops.Call(gm(), "StartResearch", {Json(9), Json(others - 1)});
    EXPECT_TRUE(model().work_info.is_research);
}

// ------------------------------------------------------------------ projects

ProjectInfo NewProject(int points) {
    // The points become the length of the progress bar. The chosen items keep their defaults,
    // which the script check accepts.
    ProjectInfo p;
    p.project_name = "Moss Runner";
    p.project_points = points;
    p.project_price = 1200;
    p.steps_to_review = 1;
    return p;
}

TEST_F(WorkKindsTest, AHundredPointProjectWithTwoEmployeesIsReleasedOnTheEighteenthTick) {
    model().player_info.day_number = 21;
    model().player_info.level = 30;
    // Unlike a course, a project start leaves the contract record alone, so this value must still
    // be 5 afterwards.
    model().work_info.currentContract.moneyAdds = 5;  // left as it is by the start
    Hire(1);
    // The powers 1 and 9 differ on purpose: the step counts heads, so both add one point.
    Hire(9);
    Hire(4, true);
    Feel(2);
    CountQuest("project_complete");
    EventRecorder events(gm());
    gm().StartProject(NewProject(100));
    EXPECT_EQ(model().work_info.currentContract.moneyAdds, 5);
    EXPECT_TRUE(model().work_info.is_project);
    EXPECT_EQ(model().work_info.max_points, 100);
    EXPECT_EQ(model().project.project_name, "Moss Runner");

    // The step is 2 + 2 active + 2 for the state = 6. Sixteen ticks give 96 and the seventeenth
    // 102, past the goal but not yet released.
    for (int tick = 1; tick <= 17; ++tick) gm().ProcessProject();
    EXPECT_EQ(model().work_info.current_points, 102);
    EXPECT_FALSE(model().project.is_released);

    ForgetSave();
    gm().ProcessProject();
    EXPECT_TRUE(model().project.is_released);
    // The release day is the player's current day, 21, copied when the project is released.
    EXPECT_EQ(model().game_state.latest_project_release_day, 21);
    EXPECT_FALSE(model().work_info.work_started);
    EXPECT_FALSE(model().work_info.is_project);
    EXPECT_EQ(model().work_info.latest_exp, 250);
    EXPECT_EQ(model().player_info.exp, 250);
    EXPECT_TRUE(model().work_info.deadline_complete);
    EXPECT_EQ(model().work_info.latest_money, 0);
    EXPECT_EQ(QuestCount(), 1);
    EXPECT_EQ(events.count("OnProjectStarted"), 1);
    // The releasing tick is an end and not a progress step, so the count stays at 17.
    EXPECT_EQ(events.count("OnProjectProcess"), 17);
    EXPECT_EQ(events.count("OnProjectEnded"), 1);
    EXPECT_TRUE(Saved().project.is_released);
}

TEST_F(WorkKindsTest, ClosingAProjectPaysExperienceAndKeepsItsFiguresReadable) {
    model().player_info.level = 30;
    gm().StartProject(NewProject(4));
    // The bar is filled by hand so that the next tick releases the project at once.
    model().work_info.current_points = 4;
    gm().ProcessProject();
    // The figures are set after the release, so what is checked below is that closing leaves them
    // alone.
    model().project.project_score = 64;
    model().project.project_installs = 3100;
    model().project.project_revenue = 9300;
    EventRecorder events(gm());
    ForgetSave();

    gm().CloseProject();

    EXPECT_FALSE(model().project.is_released);
    // The release paid 250 and closing pays another 250.
    EXPECT_EQ(model().player_info.exp, 500);
    EXPECT_EQ(model().project.project_name, "Moss Runner");
    EXPECT_EQ(model().project.project_score, 64);
    EXPECT_EQ(model().project.project_installs, 3100);
    EXPECT_EQ(model().project.project_revenue, 9300);
    // The end of the work was announced at the release. Closing must not announce it a second
    // time.
    EXPECT_EQ(events.count("OnProjectEnded"), 0);
    EXPECT_EQ(Saved().project.project_revenue, 9300);
}

TEST_F(WorkKindsTest, AScriptCannotStartAProjectOnItemsThatDoNotExist) {
    const auto& ops = GameManager::Operations();
    ProjectInfo p = NewProject(10);
    // One past the last theme. The script passes the project as JSON, so the item numbers inside
    // it have to be checked as well.
    p.project_theme = static_cast<int>(ManagerAccess::game_database(gm()).Themes.size());
    EXPECT_THROW(ops.Call(gm(), "StartProject", {ToJson(p)}), OperationError);
    // A refused project must not occupy the slot.
    EXPECT_FALSE(model().work_info.work_started);
    p.project_theme = 0;
    ops.Call(gm(), "StartProject", {ToJson(p)});
    EXPECT_TRUE(model().work_info.is_project);
}

// ------------------------------------------------------------------ skips of every kind

TEST_F(WorkKindsTest, EverySkipChargesItsRocketsFillsTheBarAndLeavesTheEndToTheTick) {
    // The progress event differs by kind, but the rules are the same for all four, so one loop
    // covers them.
    struct Case {
        const char* kind;
        double cost;
        const char* progress_event;
    };
    const Case cases[] = {{"contract", 25, "OnContractProcessed"},
                          {"education", 100, "OnEducationProcess"},
                          {"research", 100, "OnResearchProcess"},
                          {"project", 200, "OnProjectProcess"}};
    for (const Case& c : cases) {
        const std::string kind = c.kind;
        model().player_info.diamonds = 500;
        // Research takes its size from the item, so it is set to 30 like the bars of the other
        // kinds, and the same numbers hold for every case.
        ManagerAccess::game_database(gm()).Platforms.at(0).PointsNeed = 30;
        UseContractTypes({{{1, 30}}, {{2, 1}}});
        if (kind == "contract") {
            ContractInfo offer;
            offer.contractType = ManagerAccess::game_database(gm()).ContractType(0);
            offer.contractValue = 1;
            model().work_info.available_contracts = {offer};
            gm().TakeContract(0);
        }
        if (kind == "education") gm().StartEducation("speed", 1, 30);
        if (kind == "research") gm().StartResearch(0, 0);
        if (kind == "project") gm().StartProject(NewProject(30));
        // Set after the start, so that the count holds only what the skip adds.
        CountQuest("work_speedup");
        EventRecorder events(gm());

        // With false the player pays in rockets, kept in the diamonds field, and the whole bar is
        // filled. For a contract that leaves 500 - 25 = 475.
        if (kind == "contract") gm().SkipContract(false);
        if (kind == "education") gm().SkipEducation(false);
        if (kind == "research") gm().SkipResearch(false);
        if (kind == "project") gm().SkipProject(false);

        EXPECT_EQ(model().player_info.diamonds, 500 - c.cost) << kind;
        EXPECT_EQ(model().work_info.current_points, 30) << kind;
        // The job is still running on a full bar, which keeps all end rewards in one place, the
        // Process call.
        EXPECT_TRUE(model().work_info.work_started) << kind;
        EXPECT_EQ(QuestCount(), 1) << kind;
        EXPECT_EQ(events.count(c.progress_event), 1) << kind;

        // A partial skip on a fresh bar of 30 adds round(7.5) = 8.
        model().work_info.current_points = 0;
        // The flag means something else here: false asks for the partial step, a quarter of the
        // bar, 30 / 4 = 7.5, rounded up to 8.
        if (kind == "contract") ManagerAccess::_CompleteSkipContract(gm(), false);
        if (kind == "education") ManagerAccess::_CompleteSkipEducation(gm(), false);
        if (kind == "research") ManagerAccess::_CompleteSkipResearch(gm(), false);
        if (kind == "project") ManagerAccess::_CompleteSkipProject(gm(), false);
        EXPECT_EQ(model().work_info.current_points, 8) << kind;

        // Filling the bar again lets a single tick end the job, which also frees the slot for the
        // next case.
        model().work_info.current_points = 30;
        if (kind == "contract") gm().ProcessContract();
        if (kind == "education") gm().ProcessEducation();
        if (kind == "research") gm().ProcessResearch();
        if (kind == "project") gm().ProcessProject();
        EXPECT_FALSE(model().work_info.work_started) << kind;
    }
}

// ------------------------------------------------------------------ analytics

TEST_F(WorkKindsTest, EveryKindReportsItsStartAndEndWithItsOwnText) {
    model().player_info.level = 40;
    // Five types exist so that number 3 is neither the first nor the last, and the "#3" in the
    // text must come from the chosen type.
    UseContractTypes({{{1, 1}}, {{2, 1}}, {{1, 1}}, {{3, 1}}, {{2, 1}}});
    ContractInfo offer;
    offer.contractType = ManagerAccess::game_database(gm()).ContractType(3);
    offer.contractValue = 1;
    model().work_info.available_contracts = {offer};
    gm().TakeContract(0);
    // Filling the bar by hand makes the next tick the closing one, so no progress ticks are
    // needed.
    model().work_info.current_points = model().work_info.max_points;
    gm().ProcessContract();

    gm().StartEducation("design", 1, 5);
    model().work_info.current_points = 5;
    gm().ProcessEducation();

    gm().StartResearch(5, 2);
    model().work_info.current_points = model().work_info.max_points;
    gm().ProcessResearch();

    gm().StartProject(NewProject(5));
    // The rocket skip fills the bar but does not end the project, so the tick after it is what
    // sends project_ended.
    gm().SkipProject(false);
    gm().ProcessProject();
    gm().StartProject(NewProject(5));
    // With true the boost is reported as an ad and not as rockets. No tick follows, so this second
    // project has no end event.
    gm().SkipProject(true);

    std::vector<std::string> work;
    for (const auto& line : AnalyticsLines()) {
        // Spending and level-ups report too; only the work's own events are looked at here.
        if (line.rfind("fb_mobile", 0) != 0) work.push_back(line);
    }
    // The order is part of the check. A course shares the name work_started with contracts and is
    // told apart by its edu_id parameter, while its end has a name of its own, edu_ended.
    EXPECT_EQ(work, (std::vector<std::string>{
                        "work_started work_id=Contract Started, type #3",
                        "work_ended work_id=Contract Started, type #3",
                        "work_started edu_id=Education for perk design",
                        "edu_ended edu_id=Education for perk design",
                        "research_started research_id=Research #2 in Category #5",
                        "research_ended research_id=Research #2 in Category #5",
                        "project_started project_name=Moss Runner",
                        "rocket_boost boosted=true",
                        "project_ended project_name=Moss Runner",
                        "project_started project_name=Moss Runner",
                        "ads_boost boosted=true",
                    }));
}

}  // namespace
}  // namespace quill::testing
