// The designer's balance report: many seeds of the simulator, their milestones and money
// flows, written as one HTML page with charts.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "app/sim.h"
#include "core/money_flows.h"

namespace quill {

// One game day of one seed, as the day ends.
struct ReportDay {
    int day = 0;
    int level = 0;
    double money = 0;
    double fans = 0;
    int employees = 0;
    int businesses = 0;
    int quest = 0;
    // What each flow paid in and took out during the day.
    std::array<double, kMoneyFlows> earned{};
    std::array<double, kMoneyFlows> spent{};
};

struct SeedRun {
    std::uint64_t seed = 0;
    std::vector<ReportDay> days;
    // Seconds of play until each milestone, in MilestoneWatch's order; below 0: not reached.
    std::vector<double> milestones;
};

// The moments a designer times: the first of each kind of progress, every tenth quest and
// the chain's end, noted the first time the game shows them.
class MilestoneWatch final {
  public:
    explicit MilestoneWatch(const GameDatas& catalogue);
    void Check(const GameManager& gm, const AutoplayTally& tally, double seconds);
    const std::vector<std::string>& names() const { return names_; }
    const std::vector<double>& seconds() const { return seconds_; }

  private:
    using Test = std::function<bool(const GameManager&, const AutoplayTally&)>;
    std::vector<std::string> names_;
    std::vector<Test> tests_;
    std::vector<double> seconds_;
    std::size_t reached_ = 0;
};

// Plays one seed for `days` game days.
SeedRun PlaySeed(const SimOptions& options, int days, std::vector<std::string>* milestone_names);

struct ReportOptions {
    int days = 365;
    std::uint64_t first_seed = 1;
    std::uint64_t last_seed = 1;
    // Seeds played at once, each in a process of its own; at most the machine's cores.
    int jobs = 0;
    std::filesystem::path assets;
    std::filesystem::path dir;
};

// Plays the seeds and writes DIR/report.html, its charts and DIR/days.csv; returns the exit
// status, with every problem on `err`.
int WriteBalanceReport(const ReportOptions& options, std::ostream& err);

}  // namespace quill
