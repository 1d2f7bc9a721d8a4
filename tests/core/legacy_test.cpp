// Selling the studio: the threshold, what the sale keeps and starts again, the bonuses it buys,
// their repairs, and a sale killed at any of its writes.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>

#include "work_fixture.h"

namespace quill::testing {
namespace {

namespace fs = std::filesystem;

class LegacyTest : public WorkFixture {
  protected:
    // A career at the threshold, with something for each line of its summary.
    void ReachThreshold() {
        // The values are picked to be told apart later. Tower's 88 beats both the other past
        // project's 61 and the current project's 70, so the summary must search the history for
        // its best. The share of 0.125 is exact in binary and becomes 12.5 percent. The money,
        // fans and released project are there to be seen gone after the sale.
        GameModel& m = model();
        m.player_info.player_created = true;
        m.player_info.name = "Вера";
        m.player_info.avatar = 4;
        m.player_info.level = Threshold();
        m.player_info.day_number = 19;
        m.player_info.tutorial_launched = false;
        m.player_info.tutorial_step = 18;
        m.player_info.diamonds = 900;
        m.player_info.money = 7e9;
        OwnOffices(true);
        m.game_state.privacy_shown = true;
        m.game_state.has_ads = false;
        m.game_state.current_fans = 12345;
        m.stats.money_earn = 8000 * Unit();  // the cube root of 8,000 units: 20 points
        m.stats.contract_complete = 77;
        m.history.projects.push_back({"Жук", 0, 1, 61, 10, 1000, 5000, 3, 9});
        m.history.projects.push_back({"Tower", 1, 2, 88, 20, 2000, 9000, 10, 15});
        m.project.is_released = true;
        m.project.project_name = "Current";
        m.project.project_score = 70;
        m.companies.list.resize(3);
        m.companies.list[1].my_percentage = 0.125f;
        m.legacy.player_class = 1;
        // Saved at once, so that the file and the model agree before a test acts or restarts.
        gm().SaveGame();
    }
    // The unit and the level come from the shop data, so the tests follow a change to either. The
    // points do not depend on the unit: 8,000 units give 20 whatever one unit is worth.
    double Unit() { return gm().Shop().Legacy.points_unit; }
    int Threshold() { return gm().Shop().Legacy.level_need; }
    // Every office, the one the sale needs among them.
    void OwnOffices(bool owned) {
        GameState& s = model().game_state;
        s.office_0 = s.office_1 = s.office_2 = s.office_3 = owned;
    }
    // How much one level of the bonus adds, by its key in the shop data; a key not found there
    // gives 0.
    double Step(std::string_view bonus) {
        for (const LegacyBonusEntry& b : gm().Shop().Legacy.bonuses)
            if (b.key == bonus) return b.step;
        return 0;
    }
    // The file's text as loaded, for comparing a save before and after a step; an empty string
    // when nothing could be loaded.
    std::string SavedText() {
        auto text = gm().LoadConfigs(GameManager::GameDataPath(), true);
        return text ? *text : std::string();
    }
};

TEST_F(LegacyTest, BelowTheThresholdTheSaleIsLockedAndChangesNothing) {
    ReachThreshold();
    // Each row breaks one of the two conditions and meets the other: the level is one short with
    // the offices owned, or far above the need without them.
    struct Case {
        const char* what;
        int level;
        bool offices;
    } cases[] = {{"a level short", Threshold() - 1, true},
                 {"without the offices", Threshold() + 99, false}};
    for (const Case& c : cases) {
        model().player_info.level = c.level;
        OwnOffices(c.offices);
        // The changed level and offices are saved first, so the text taken as `before` and the
        // file describe the same state. A refused sale must then leave both as they are and must
        // not even start a backups folder.
        gm().SaveGame();
        const std::string before = ToJsonText(model());
        const std::string file = SavedText();
        EXPECT_FALSE(gm().CanSellStudio()) << c.what;
        EXPECT_EQ(gm().SellStudio(), Purchase::Locked) << c.what;
        EXPECT_EQ(ToJsonText(model()), before) << c.what;
        EXPECT_EQ(SavedText(), file) << c.what;
        EXPECT_FALSE(fs::exists(GameManager::BackupsFolder())) << c.what;
    }
}

// Follows one sale from the offer to the new career. The 20 points earned join the 3 already held,
// making 23, and the bonuses bought beforehand shape the start of the next career.
TEST_F(LegacyTest, TheSaleKeepsTheLegacyAndStartsANewCareerFromTheNewGame) {
    ReachThreshold();
    model().legacy.points = 3;
    model().legacy.bonuses.research = 2;  // 40 points at the start
    model().legacy.bonuses.pc = 2;        // the second box and monitor
    model().legacy.bonuses.capital = 2;
    EXPECT_TRUE(gm().IsLegacyOffered());
    EXPECT_EQ(gm().GetLegacyPointsForSale(), 20);
    ASSERT_EQ(gm().SellStudio(), Purchase::Done);
    // The checks below read the game as it was loaded again, so they cover what the sale wrote and
    // not just what it left in memory.
    Restart();

    const GameModel& m = model();
    EXPECT_EQ(m.legacy.careers, 1);
    EXPECT_EQ(m.legacy.points, 23);
    ASSERT_EQ(m.legacy.hall_of_fame.size(), 1u);
    const CareerSummary& s = m.legacy.hall_of_fame[0];
    EXPECT_EQ(s.career, 1);
    EXPECT_EQ(s.name, "Вера");
    EXPECT_EQ(s.avatar, 4);
    EXPECT_EQ(s.days, 19);
    EXPECT_EQ(s.level, Threshold());
    EXPECT_EQ(s.money_earned, 8000 * Unit());
    // 88 is the higher of the two past scores and also above the released project's 70.
    EXPECT_EQ(s.best_project, "Tower");
    EXPECT_EQ(s.best_score, 88);
    EXPECT_EQ(s.fans, 12345);
    EXPECT_EQ(s.best_share, 12.5f);
    EXPECT_EQ(s.legacy_earned, 20);

    // Kept: the name, the avatar, the class's perks, the rockets, the lifetime statistics,
    // the notices read and what real money bought.
    EXPECT_EQ(m.player_info.name, "Вера");
    EXPECT_EQ(m.player_info.avatar, 4);
    // The design value comes from player_class 1, which the sale keeps, and not from anything set
    // on the player in this test.
    EXPECT_EQ(m.player_info.design, 5);
    EXPECT_EQ(m.player_info.diamonds, 900);
    EXPECT_EQ(m.stats.money_earn, 8000 * Unit());
    EXPECT_EQ(m.stats.contract_complete, 77);
    EXPECT_TRUE(m.game_state.privacy_shown);
    EXPECT_FALSE(m.game_state.has_ads);
    // Started again, the tutorial behind it and the quests begun.
    EXPECT_EQ(m.player_info.level, 1);
    EXPECT_EQ(m.player_info.exp, 0);
    // The new career opens with 25,000 and one capital step for each of the two levels held.
    EXPECT_EQ(m.player_info.money, 25000 + 2 * Step("capital"));
    EXPECT_EQ(m.player_info.day_number, 0);
    EXPECT_FALSE(m.player_info.tutorial_launched);
    // Quest 0 is the first of the chain, already being counted; -1 would mean that no quest has
    // begun.
    EXPECT_EQ(m.quest_state.current_quest, 0);
    EXPECT_FALSE(m.game_state.office_3);
    EXPECT_EQ(m.game_state.current_fans, 0);
    EXPECT_TRUE(m.history.projects.empty());
    EXPECT_FALSE(m.project.is_released);
    EXPECT_TRUE(m.game_state.has_kitty);
    EXPECT_EQ(m.team.members.size(), 14u);
    // The bonuses bought before the sale.
    EXPECT_EQ(m.research.points, 40);
    EXPECT_EQ(m.room_state.pc_box, 1);
    EXPECT_EQ(m.room_state.pc_monitor, 1);
    const auto& db = gm().Database();
    // The power has to match the parts the bonus put in, the box and the monitor at index 1, and
    // not a value left from the old career.
    EXPECT_EQ(m.room_state.pc_power, db.PC_Blocks[1].power + db.PC_Monitors[1].power);
    // The next career's earnings count from here.
    EXPECT_EQ(gm().CareerEarnings(), 0);
    EXPECT_EQ(gm().GetLegacyPointsForSale(), 0);
    EXPECT_FALSE(gm().CanSellStudio());
    // Offered and sellable are separate questions: after a first sale the legacy stays on offer at
    // level 1, although a new sale is still locked.
    EXPECT_TRUE(gm().IsLegacyOffered());
    // The career as it ended is among the backups.
    const auto backups = gm().ListBackups();
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].reason, "sale");
    // The backup holds the threshold level, so it was taken from the career before it was
    // replaced.
    EXPECT_EQ(backups[0].progress.level, Threshold());
}

TEST_F(LegacyTest, ASecondSaleCountsOnlyItsOwnCareerAndKeepsTheFirst) {
    ReachThreshold();
    ASSERT_EQ(gm().SellStudio(), Purchase::Done);
    // Locked straight after the first sale, because the new career starts at level 1 without the
    // offices.
    ASSERT_EQ(gm().SellStudioAs("Lena", 2), Purchase::Locked);
    model().player_info.level = Threshold() + 1;
    OwnOffices(true);
    // Counted from the career's start this is 1 unit, whose cube root is 1 point. Counted over the
    // lifetime it would be 8,001 units and about 20 points. The balance is therefore 20 + 1 = 21.
    model().stats.money_earn += Unit();  // one unit more: one point
    ASSERT_EQ(gm().SellStudioAs("Lena", 2), Purchase::Done);
    const auto& fame = model().legacy.hall_of_fame;
    ASSERT_EQ(fame.size(), 2u);
    EXPECT_EQ(fame[0].legacy_earned, 20);
    EXPECT_EQ(fame[1].career, 2);
    // The summary carries the name of the career that ended, while the name and avatar given to
    // SellStudioAs go to the next one.
    EXPECT_EQ(fame[1].name, "Вера");
    EXPECT_EQ(fame[1].money_earned, Unit());
    EXPECT_EQ(fame[1].legacy_earned, 1);
    // This career has no past projects and released none, so the best project is empty and not the
    // one from the career before.
    EXPECT_EQ(fame[1].best_project, "");
    EXPECT_EQ(model().legacy.points, 21);
    EXPECT_EQ(model().legacy.careers, 2);
    EXPECT_EQ(model().player_info.name, "Lena");
    EXPECT_EQ(model().player_info.avatar, 2);
    model().player_info.level = Threshold();
    OwnOffices(true);
    // Nothing was earned since the last sale, yet the sale goes through: it asks for the level and
    // the offices, not for points to gain. An empty name keeps the present one.
    ASSERT_EQ(gm().SellStudioAs("", 5), Purchase::Done);
    EXPECT_EQ(model().player_info.name, "Lena");
    EXPECT_EQ(model().legacy.hall_of_fame.back().name, "Lena");
}

TEST_F(LegacyTest, BonusPricesGrowAndEachBonusShowsWhereItActs) {
    model().legacy.points = 1000;
    // money: 2 points, then 1.5 times the one before, without an end.
    const int money_prices[] = {2, 3, 5, 7, 10};
    for (const int price : money_prices) {
        EXPECT_EQ(gm().GetLegacyPrice("money"), price);
        ASSERT_EQ(gm().BuyLegacy("money"), Purchase::Done);
    }
    EXPECT_EQ(model().legacy.points, 1000 - 27);
    EXPECT_EQ(gm().GetLegacyLevel("money"), 5);
    // The cat would double the money gain, so it is taken away to leave the bonus alone: five
    // levels give 1.5.
    model().game_state.has_kitty = false;
    EXPECT_DOUBLE_EQ(gm().GetMoneyGainFactor(), 1.5);

    // Experience: every gain grows by the levels' share, the boombox's doubling on top.
    ASSERT_EQ(gm().BuyLegacy("exp"), Purchase::Done);
    ASSERT_EQ(gm().BuyLegacy("exp"), Purchase::Done);
    const double exp_factor = 1 + 2 * Step("exp");
    model().game_state.has_boombox = false;
    EXPECT_DOUBLE_EQ(gm().GetExpGainFactor(), exp_factor);
    model().player_info.level = 50;
    model().player_info.exp = 0;
    gm().AddExp(10, false);
    // Starting from no experience, the total afterwards is the gain itself: 10 times the factor of
    // two levels.
    EXPECT_DOUBLE_EQ(model().player_info.exp, 10 * exp_factor);
    model().game_state.has_boombox = true;
    EXPECT_DOUBLE_EQ(gm().GetExpGainFactor(), 2 * exp_factor);

    // Seed money is paid when bought, in the career the points were meant for.
    const double money = model().player_info.money;
    ASSERT_EQ(gm().BuyLegacy("capital"), Purchase::Done);
    EXPECT_EQ(model().player_info.money, money + Step("capital"));

    // candidates ends at level 2; then it is owned, and its price reads 0.
    EXPECT_EQ(gm().BuyLegacy("candidates"), Purchase::Done);
    EXPECT_EQ(gm().BuyLegacy("candidates"), Purchase::Done);
    EXPECT_EQ(gm().BuyLegacy("candidates"), Purchase::Owned);
    EXPECT_EQ(gm().GetLegacyPrice("candidates"), 0);
    EXPECT_EQ(gm().ExtraCandidates(), 2);
    // The list of candidates is read after GetTeamState has brought it up to date; the two extra
    // ones must show in its size.
    gm().GetTeamState();
    EXPECT_GE(model().team.available_team.size(), 5u);

    for (int i = 0; i < 2; ++i) ASSERT_EQ(gm().BuyLegacy("courses"), Purchase::Done);
    const auto& course = gm().Shop().Courses[1];
    // Two levels take a fifth off the work a course needs, rounded to a whole point.
    EXPECT_EQ(gm().GetCourseWorkPoints(1), std::lround(course.ScoresNeed * 0.8));
    for (int i = 0; i < 3; ++i) ASSERT_EQ(gm().BuyLegacy("office"), Purchase::Done);
    // Three levels bring the price down to 55 percent, for the office at index 0 alone; the next
    // one keeps its full price.
    EXPECT_EQ(gm().GetOfficePrice(0), std::round(gm().Shop().Offices[0].price * 0.55));
    EXPECT_EQ(gm().GetOfficePrice(1), gm().Shop().Offices[1].price);
    model().player_info.level = 10;
    // Holding exactly the reduced price shows that the purchase charges what GetOfficePrice shows:
    // it succeeds and leaves nothing.
    model().player_info.money = gm().GetOfficePrice(0);
    model().game_state.has_kitty = false;
    EXPECT_EQ(gm().BuyOffice(0), Purchase::Done);
    EXPECT_EQ(model().player_info.money, 0);

    model().legacy.points = 1;
    EXPECT_EQ(gm().BuyLegacy("pc"), Purchase::NoPoints);
    EXPECT_EQ(model().legacy.points, 1);
    // An unknown bonus is an ordinary refusal for a direct caller, while the same name sent
    // through the operations table raises an error.
    EXPECT_EQ(gm().BuyLegacy("wings"), Purchase::NotOffered);
    EXPECT_THROW(GameManager::Operations().Call(gm(), "BuyLegacy", {Json("wings")}),
                 OperationError);
    // The test does not save for itself after the purchases, so the office levels found in the
    // file were written by buying.
    EXPECT_EQ(Saved().legacy.bonuses.office, 3);
}

TEST_F(LegacyTest, ALoadedLegacyIsRepairedFieldByField) {
    ReachThreshold();
    // Starts from a good save and damages several fields at once, so that one bad value must not
    // cost the others. Numbers past a limit go to the nearest allowed one: pc 40 becomes 4, class
    // 9 becomes 2, and avatar 77 the last in the database. A value of the wrong type and a missing
    // one both read as 0.
    Json root = ToJson(model());
    root["legacy"]["points"] = -5;
    root["legacy"]["careers"] = -1;
    root["legacy"]["player_class"] = 9;
    root["legacy"]["bonuses"]["pc"] = 40;
    root["legacy"]["bonuses"]["money"] = 12;  // no last level: kept
    root["legacy"]["bonuses"]["courses"] = "many";
    root["legacy"]["bonuses"]["exp"] = -3;
    root["legacy"]["bonuses"].erase("capital");             // a save from before the bonus
    root["legacy"]["career_start_earned"] = 9000 * Unit();  // past the lifetime total
    root["legacy"]["hall_of_fame"] = Json::array({{{"career", 0}, {"avatar", 77}, {"name", "A"}}});
    // The damaged text is written directly, because SaveGame would write the model, which is still
    // sound.
    ASSERT_TRUE(gm().SaveConfigs(GameManager::GameDataPath(), root.dump(), true));
    Restart();
    const LegacyState& l = model().legacy;
    EXPECT_EQ(l.points, 0);
    EXPECT_EQ(l.careers, 0);
    EXPECT_EQ(l.player_class, 2);
    EXPECT_EQ(l.bonuses.pc, 4);
    EXPECT_EQ(l.bonuses.money, 12);
    EXPECT_EQ(l.bonuses.courses, 0);
    EXPECT_EQ(l.bonuses.exp, 0);
    EXPECT_EQ(l.bonuses.capital, 0);
    // The career's start cannot lie past the 8,000 units earned in total, or the career's earnings
    // would come out negative.
    EXPECT_EQ(l.career_start_earned, 8000 * Unit());
    ASSERT_EQ(l.hall_of_fame.size(), 1u);
    EXPECT_EQ(l.hall_of_fame[0].career, 1);
    EXPECT_EQ(l.hall_of_fame[0].avatar, static_cast<int>(gm().Database().PlayerAvatars.size()) - 1);
    // A save from before the legacy loads as a first career with nothing bought.
    root.erase("legacy");
    ASSERT_TRUE(gm().SaveConfigs(GameManager::GameDataPath(), root.dump(), true));
    Restart();
    // Compared as JSON against a default LegacyState, so a field added to the record later is
    // covered too.
    EXPECT_EQ(ToJson(model().legacy), ToJson(LegacyState{}));
}

void CopyFolder(const fs::path& from, const fs::path& to) {
    // The target is removed first for two reasons: files left by an earlier run must not survive
    // in it, and a recursive copy without an overwrite option fails on a file that already exists.
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// The game is killed at each flush a sale makes, from before the first to after the last: every
// start afterwards finds either the old career with its legacy or the new one with its own.
TEST_F(LegacyTest, ASaleKilledAtAnyWriteLeavesACareerWithItsLegacy) {
    ReachThreshold();
    model().legacy.points = 3;
    gm().SaveGame();
    // Kept beside the game's folder and not inside it, so the copy does not become part of what is
    // copied back.
    const fs::path pristine = folder().string() + "_pristine";
    CopyFolder(folder(), pristine);

    int flushes = 0;
    // A first, undisturbed sale counts the flushes, which sets how many places there are to kill
    // the next ones.
    engine::SetSyncObserverForTests([&](const fs::path&) { ++flushes; });
    ASSERT_EQ(gm().SellStudio(), Purchase::Done);
    // Removed before the loop, since a flush made by a later Restart() would raise the count that
    // serves as the loop's limit.
    engine::SetSyncObserverForTests(nullptr);
    ASSERT_GT(flushes, 2);

    int old_careers = 0, new_careers = 0;
    // The limit is included on purpose. With 5 flushes, 0 to 4 end the child at the first to the
    // fifth, and 5 is never reached by the observer, so that sale runs to its end.
    for (int kill_at = 0; kill_at <= flushes; ++kill_at) {
        // Each round starts from the same untouched career; without this, the outcome of one kill
        // would be the start of the next.
        CopyFolder(pristine, folder());
        Restart();
        ASSERT_EQ(model().legacy.careers, 0);
        // The sale runs in a child process, so that it can be killed without ending the test. The
        // child works on its own copy of the memory and shares only the files, which is why the
        // parent restarts before looking.
        const pid_t child = ::fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            int seen = 0;
            engine::SetSyncObserverForTests([&](const fs::path&) {
                // `seen` is compared before it grows, so the first flush is number 0. _exit ends
                // the process without destructors or exit handlers, which could otherwise write
                // more after the supposed kill.
                if (seen++ == kill_at) ::_exit(0);
            });
            gm().SellStudio();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child ended by a signal has crashed, and its folder must not be counted as one of the
        // two outcomes.
        ASSERT_TRUE(WIFEXITED(status));
        Restart();
        const GameModel& m = model();
        // The number of careers tells which side of the sale was loaded, and the rest must agree
        // with it: 3 points with the old level and an empty hall, or 3 + 20 points with level 1
        // and one entry. A mixture would mean points lost or paid twice.
        if (m.legacy.careers == 0) {
            ++old_careers;
            EXPECT_EQ(m.legacy.points, 3) << "killed at flush " << kill_at;
            EXPECT_EQ(m.player_info.level, Threshold()) << "killed at flush " << kill_at;
            EXPECT_TRUE(m.legacy.hall_of_fame.empty()) << "killed at flush " << kill_at;
        } else {
            ++new_careers;
            EXPECT_EQ(m.legacy.careers, 1) << "killed at flush " << kill_at;
            EXPECT_EQ(m.legacy.points, 23) << "killed at flush " << kill_at;
            EXPECT_EQ(m.player_info.level, 1) << "killed at flush " << kill_at;
            EXPECT_EQ(m.legacy.hall_of_fame.size(), 1u) << "killed at flush " << kill_at;
        }
    }
    // Both outcomes must turn up, or the kills all fell on one side of the moment the new career
    // takes over.
    EXPECT_GT(old_careers, 0);
    EXPECT_GT(new_careers, 0);
    fs::remove_all(pristine);
}

}  // namespace
}  // namespace quill::testing
