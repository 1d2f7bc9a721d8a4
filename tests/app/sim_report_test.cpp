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

namespace quill {
namespace {

namespace fs = std::filesystem;

// Runs the balance simulation briefly and examines what comes out at three levels: the finished
// report folder, the figures of a single seed, and the command line in front of them. The report
// test reads the page, the PNG charts and the CSV back from disk, so it covers the written files
// and not just the return status. The single-seed test calls PlaySeed directly and looks at the
// milestones and the money ledger. The remaining tests need no simulation run: one checks axis
// labels, the other that bad options are turned down.
fs::path Assets() {
    const char* env = std::getenv("QUILL_ASSETS");
    return env ? fs::path(env) : fs::path(QUILL_SOURCE_ASSETS);
}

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
    // Both ends of the range are played, so 4 to 5 is two seeds.
    o.first_seed = 4;
    o.last_seed = 5;
    o.jobs = 2;  // each seed in a process of its own
    o.assets = Assets();
    // SetUp has removed the parent too, so the report has to create both folder levels.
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
    // The page must stand alone: no scripts, and nothing that points to a web address.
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
        // The page must contain exactly this text, including the order of the attributes. The
        // source is the bare file name, so the images are found beside the page.
        const std::string img = std::string("<img src=\"") + c.file + "\" alt=\"" + c.title + "\">";
        EXPECT_NE(page.find(img), std::string::npos);
        int w = 0, h = 0;
        const auto pixels = engine::ReadPngPixels(o.dir / c.file, &w, &h);
        // Empty pixels mean the chart could not be read, and the size and colour checks would then
        // say nothing.
        ASSERT_FALSE(pixels.empty());
        EXPECT_EQ(w, 960);
        EXPECT_EQ(h, 540);
        // The paper, the ink of the labels, the grid and at least one line's colour.
        const std::set<std::uint32_t> colours(pixels.begin(), pixels.end());
        EXPECT_GT(colours.size(), 20u);
    }

    // Two seeds of three days, each day one row under the header.
    const std::string csv = Read(o.dir / "days.csv");
    int rows = 0;
    // The comparison adds 0 or 1, which counts line ends. The expected 7 therefore also requires a
    // line end after the last row.
    for (const char ch : csv) rows += ch == '\n';
    EXPECT_EQ(rows, 1 + 2 * 3);
    // Starts-with test on the header. It ends in a comma because more columns follow the ones
    // named here.
    EXPECT_EQ(csv.rfind("seed,day,level,money,fans,employees,businesses,quest,", 0), 0u);
    // A row that begins with 5 shows that the second seed reached the shared table.
    EXPECT_NE(csv.find("\n5,"), std::string::npos);
}

TEST_F(SimReportTest, OneSeedInThisProcessTimesItsTutorialAndBooksItsMoney) {
    SimOptions o;
    o.seed = 4;
    o.assets = Assets();
    std::vector<std::string> names;
    const SeedRun run = PlaySeed(o, 2, &names);
    ASSERT_EQ(run.days.size(), 2u);
    // Names and milestones are parallel lists, so one index serves both. The front and back checks
    // below depend on that.
    ASSERT_EQ(run.milestones.size(), names.size());
    ASSERT_EQ(names.front(), "tutorial end");
    EXPECT_EQ(names.back(), "the chain's end");
    // The tutorial is played through within the first day; the chain is far away.
    EXPECT_GT(run.milestones.front(), 0);
    EXPECT_LT(run.milestones.front(), 240);
    // A milestone that was not reached holds a negative value instead of a time.
    EXPECT_LT(run.milestones.back(), 0);
    // The tutorial's gifts and the first contract are money the ledger saw come in.
    const auto& first = run.days.front();
    EXPECT_GT(first.earned[static_cast<std::size_t>(MoneyFlow::Tutorial)], 0);
    EXPECT_GT(first.earned[static_cast<std::size_t>(MoneyFlow::Contracts)], 0);
    EXPECT_GT(first.spent[static_cast<std::size_t>(MoneyFlow::PC)], 0);
    // Nothing came in under Other, so the first day's income was all booked to a named source.
    EXPECT_EQ(first.earned[static_cast<std::size_t>(MoneyFlow::Other)], 0);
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
