// The balance report: a short run of two seeds writes the page, its tables and charts that
// show something; the options that go with it are checked before anything runs.
#include "app/sim_report.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "app/report_charts.h"
#include "app/sim.h"
#include "engine/headless_app.h"
#include "platform/platform.h"
#include "test_support.h"

namespace quill {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a missing page or table shows up as text
// not found.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SimReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::ResetPlatformForTests();
        dir_ = fs::temp_directory_path() / ("quill_report_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
    }
    void TearDown() override {
        // With an error code the removal does not throw, so trouble while cleaning up cannot fail
        // a test that passed.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_F(SimReportTest, TwoSeedsWriteThePageItsTablesAndChartsThatShowSomething) {
    ReportOptions o;
    o.days = 3;
    o.first_seed = 4;
    o.last_seed = 5;
    o.jobs = 2;  // each seed in a process of its own
    o.assets = testing::AssetsFolder();
    o.dir = dir_ / "report";
    std::stringstream err;
    ASSERT_EQ(WriteBalanceReport(o, err), 0) << err.str();

    const std::string page = Read(o.dir / "report.html");
    for (const char* text :
         {"<h2>Headline figures</h2>", "<h2>Targets</h2>", "<h2>Milestones</h2>",
          "2 seeds (4 to 5), 3 game days each", "<td>tutorial end</td>", "<td>the chain's end</td>",
          "<td>level 8</td>", "<td>first hire</td>"}) {
        EXPECT_NE(page.find(text), std::string::npos) << text;
    }
    EXPECT_EQ(page.find("<script"), std::string::npos);
    EXPECT_EQ(page.find("http"), std::string::npos);

    struct Chart {
        const char* file;
        const char* title;
    };
    const Chart charts[] = {{"money.png", "Money"},
                            {"level.png", "Level"},
                            {"fans.png", "Fans"},
                            {"employees.png", "Employees"},
                            {"businesses.png", "Businesses owned"},
                            {"quests.png", "Quest index"},
                            {"income.png", "Income per day by source"},
                            {"spending.png", "Spending per day by sink"}};
    for (const Chart& c : charts) {
        SCOPED_TRACE(c.file);
        const std::string img = std::string("<img src=\"") + c.file + "\" alt=\"" + c.title + "\">";
        EXPECT_NE(page.find(img), std::string::npos);
        int w = 0, h = 0;
        const auto pixels = engine::ReadPngPixels(o.dir / c.file, &w, &h);
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(w, 960);
        EXPECT_EQ(h, 540);
        // The paper, the ink of the labels, the grid and at least one line's colour.
        const std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
        EXPECT_GT(colours.size(), 20u);
    }

    // Both policies' figures beside each other, and the asked-for one in summary.json.
    EXPECT_NE(page.find("<h2>What a player lives through</h2>"), std::string::npos);
    EXPECT_NE(page.find("<th>optimal</th><th>screen</th>"), std::string::npos);
    EXPECT_NE(page.find("<h2>Milestones of both policies</h2>"), std::string::npos);
    const std::string summary = Read(o.dir / "summary.json");
    for (const char* key : {"\"policy\": \"optimal\"", "\"seeds\": [", "\"hours_played\": 0.2",
                            "\"blocked_quests\": []", "\"longest_gap_minutes_0_40h\"",
                            "\"longest_gap_minutes_40_150h\": 0", "\"last_unlock_hours\"",
                            "\"project_money_share_3_100h\": 0", "\"score_first_projects\": []",
                            "\"per_seed\"", "\"other_policy\": {", "\"policy\": \"screen\""}) {
        EXPECT_NE(summary.find(key), std::string::npos) << key;
    }

    // Two seeds of three days, each day one row under the header.
    const std::string csv = Read(o.dir / "days.csv");
    int rows = 0;
    for (const char ch : csv) rows += ch == '\n';
    EXPECT_EQ(rows, 1 + 2 * 3);
    EXPECT_EQ(csv.rfind("seed,day,level,money,fans,employees,businesses,quest,", 0), 0u);
    EXPECT_NE(csv.find("\n5,"), std::string::npos);
}

TEST_F(SimReportTest, OneSeedInThisProcessTimesItsTutorialAndBooksItsMoney) {
    SimOptions o;
    o.seed = 4;
    o.assets = testing::AssetsFolder();
    std::vector<std::string> names;
    const SeedRun run = PlaySeed(o, 2, &names);
    ASSERT_EQ(run.days.size(), 2u);
    ASSERT_EQ(run.milestones.size(), names.size());
    ASSERT_EQ(names.front(), "tutorial end");
    EXPECT_EQ(names.back(), "the chain's end");
    // The tutorial is played through within the first day; the chain is far away.
    EXPECT_GT(run.milestones.front(), 0);
    EXPECT_LT(run.milestones.front(), 240);
    EXPECT_LT(run.milestones.back(), 0);
    // The tutorial's gifts and the first contract are money the ledger saw come in.
    const auto& first = run.days.front();
    EXPECT_GT(first.earned[static_cast<std::size_t>(MoneyFlow::Tutorial)], 0);
    EXPECT_GT(first.earned[static_cast<std::size_t>(MoneyFlow::Contracts)], 0);
    EXPECT_GT(first.spent[static_cast<std::size_t>(MoneyFlow::PC)], 0);
    EXPECT_EQ(first.earned[static_cast<std::size_t>(MoneyFlow::Other)], 0);
}

// Three seeds of one policy made up by hand: the figures are medians of each seed's own, a
// quest counts as blocked only where most seeds stood still on it, and the money's share
// counts only the days from the third hour to the hundredth.
TEST(PlaySummary, MediansOfWhatEachSeedLivedThrough) {
    constexpr double kHour = 3600;
    const auto seed = [&](std::uint64_t n, double hours, std::vector<Moment> moments,
                          std::vector<BlockedQuest> blocked, std::vector<int> scores) {
        SeedRun r;
        r.seed = n;
        r.policy = Policy::Screen;
        r.seconds = hours * kHour;
        r.moments = std::move(moments);
        r.blocked = std::move(blocked);
        r.scores = std::move(scores);
        // 1600 days of 240 seconds: every day earns 1 from projects and 3 from contracts, but
        // the days before the third hour (45) and from the hundredth (1500) earn projects 9.
        for (int d = 0; d < 1600; ++d) {
            ReportDay day;
            day.day = d + 1;
            const bool counted = d >= 45 && d < 1500;
            day.earned[static_cast<std::size_t>(MoneyFlow::Projects)] = counted ? 1 : 9;
            day.earned[static_cast<std::size_t>(MoneyFlow::Contracts)] = 3;
            r.days.push_back(day);
        }
        return r;
    };
    const auto at = [&](double hours, MomentKind kind) { return Moment{hours * kHour, kind}; };
    std::vector<SeedRun> runs = {
        seed(1, 150, {at(1, MomentKind::Unlock), at(50, MomentKind::NewItem)},
             {{33, "team_hired", 40}, {7, "level_up", 31}}, {20, 30, 40, 50, 60, 70}),
        seed(2, 150, {at(0.5, MomentKind::Unlock), at(39, MomentKind::NewItem)},
             {{33, "team_hired", 60}}, {30, 30, 30}),
        seed(3, 150,
             {at(2, MomentKind::NewItem), at(30, MomentKind::Unlock),
              at(140, MomentKind::NewQuestType)},
             {}, {10, 20, 30, 40}),
    };
    SeedRun other = runs.front();
    other.policy = Policy::Optimal;
    runs.push_back(other);

    const PlaySummary s = Summarize(runs, Policy::Screen);
    EXPECT_EQ(s.policy, Policy::Screen);
    EXPECT_EQ(s.seeds, (std::vector<std::uint64_t>{1, 2, 3}));
    EXPECT_DOUBLE_EQ(s.hours_played, 150);
    ASSERT_EQ(s.blocked_quests.size(), 1u);  // quest 7 stood still in one seed only
    EXPECT_EQ(s.blocked_quests[0].index, 33);
    EXPECT_EQ(s.blocked_quests[0].type, "team_hired");
    EXPECT_DOUBLE_EQ(s.blocked_quests[0].minutes, 50);
    // Hours 0 to 40: seed 1 waits 39 h from its first moment to the end of the window, seed
    // 2 38.5 h, seed 3 28 h from the second to the thirtieth hour.
    EXPECT_DOUBLE_EQ(s.longest_gap_minutes_0_40h, 38.5 * 60);
    // Hours 40 to 150: 100 h after seed 1's moment at 50 and before seed 3's at 140 (a quest
    // of a new kind is something new too), 110 h in seed 2.
    EXPECT_DOUBLE_EQ(s.longest_gap_minutes_40_150h, 100 * 60);
    // A quest of a new kind is no unlock: seed 3's last is at hour 30.
    EXPECT_DOUBLE_EQ(s.last_unlock_hours, 39);
    EXPECT_DOUBLE_EQ(s.project_money_share_3_100h, 0.25);
    EXPECT_EQ(s.score_first_projects, (std::vector<double>{20, 30, 30, 45, 60, 70}));
}

TEST(CompactNumber, RoundFiguresForTheAxes) {
    struct Case {
        double value;
        const char* text;
    };
    // Below 1000 the number stays plain; from there a suffix replaces the zeros, so 25000 becomes
    // 25k and 1.5e6 becomes 1.5M. A negative value keeps its sign. 3e18 shows the fallback to
    // exponent form for values too large for the suffixes.
    const Case cases[] = {{0, "0"},       {950, "950"},     {1000, "1k"},
                          {25000, "25k"}, {1.5e6, "1.5M"},  {2e12, "2T"},
                          {0.5, "0.5"},   {-25000, "-25k"}, {3e18, "3.0e+18"}};
    for (const Case& c : cases) EXPECT_EQ(CompactNumber(c.value), c.text) << c.value;
}

TEST(SimReportOptions, ABadRangeOrAMissingFolderIsRefusedBeforeAnythingRuns) {
    struct Case {
        std::vector<std::string> args;
        int status;
    };
    // In order: a reversed range, too many seeds, ends that are not numbers, a range without a
    // report, zero jobs, and a report combined with a CSV file.
    const Case cases[] = {
        {{"--seeds", "5-3", "--report", "x"}, 2}, {{"--seeds", "1-2000", "--report", "x"}, 2},
        {{"--seeds", "a-b", "--report", "x"}, 2}, {{"--seeds", "1-3"}, 2},
        {{"--jobs", "0", "--report", "x"}, 2},    {{"--report", "x", "--csv", "y.csv"}, 2},
    };
    for (const Case& c : cases) {
        std::string joined;
        for (const auto& a : c.args) joined += a + " ";
        EXPECT_EQ(RunSimCommand(c.args, "quillmoor"), c.status) << joined;
        // The folder name is relative, so a folder x already in the working directory would fail
        // this check.
        EXPECT_FALSE(fs::exists("x")) << joined;
    }
}

}  // namespace
}  // namespace quill
