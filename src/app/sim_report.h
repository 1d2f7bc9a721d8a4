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
    int career = 1;  // counted from 1; a studio sold during the day starts the next
    // Where the career sold during the day stood at its sale (0 on a day without one).
    int sold_level = 0;
    double sold_money = 0;
    // What each flow paid in and took out during the day.
    std::array<double, kMoneyFlows> earned{};
    std::array<double, kMoneyFlows> spent{};
};

// Something new in the player's life: what keeps a game worth coming back to.
enum class MomentKind { Unlock, NewItem, NewQuestType };

struct Moment {
    double seconds = 0;
    MomentKind kind = MomentKind::Unlock;
};

// A quest whose progress stood still for long.
struct BlockedQuest {
    int index = 0;
    std::string type;
    double minutes = 0;  // the longest stretch of play without progress
};

struct SeedRun {
    std::uint64_t seed = 0;
    Policy policy = Policy::Optimal;
    double seconds = 0;  // of play
    std::vector<ReportDay> days;
    // Seconds of play until each milestone, in MilestoneWatch's order; below 0: not reached.
    std::vector<double> milestones;
    std::vector<Moment> moments;
    std::vector<BlockedQuest> blocked;
    std::vector<int> scores;  // the first projects' review scores
};

// Notes every moment something new comes (a level that unlocks a card, the first of an item,
// a quest of a new kind) and every quest that stood still for more than half an hour.
class PlayWatch final {
  public:
    explicit PlayWatch(const GameManager& gm);
    void Check(const GameManager& gm, double seconds);
    // The quest in progress at the end counts too.
    void Finish(const GameManager& gm, double seconds);
    const std::vector<Moment>& moments() const { return moments_; }
    const std::vector<BlockedQuest>& blocked() const { return blocked_; }

  private:
    int Owned(const GameManager& gm) const;
    void QuestEnds(const GameManager& gm, double seconds);

    std::vector<int> unlock_levels_;  // ascending, each a level that opens a card
    std::size_t next_unlock_ = 0;
    int owned_ = 0;
    std::vector<std::string> quest_types_seen_;
    int quest_ = -2, counter_ = -1;
    double moved_at_ = 0, longest_still_ = 0;
    std::vector<Moment> moments_;
    std::vector<BlockedQuest> blocked_;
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

// Plays one seed for `days` game days with the options' policy.
SeedRun PlaySeed(const SimOptions& options, int days, std::vector<std::string>* milestone_names);

struct ReportOptions {
    int days = 365;
    std::uint64_t first_seed = 1;
    std::uint64_t last_seed = 1;
    // Seeds played at once, each in a process of its own; at most the machine's cores.
    int jobs = 0;
    // The policy the summary is about; the page shows the other beside it.
    Policy policy = Policy::Optimal;
    std::filesystem::path assets;
    std::filesystem::path dir;
    // More than one: the automatic player sells the studio at each threshold, and the report
    // sets the careers side by side.
    int careers = 1;
};

// What a player lives through, over the seeds of one policy: the figures of summary.json.
struct PlaySummary {
    Policy policy = Policy::Optimal;
    std::vector<std::uint64_t> seeds;
    double hours_played = 0;
    // Quests blocked in most seeds, with the median of their minutes.
    std::vector<BlockedQuest> blocked_quests;
    double longest_gap_minutes_0_40h = 0;
    double longest_gap_minutes_40_150h = 0;
    // Where those stretches start, in hours of play (the median of the seeds').
    double gap_0_40h_starts_hours = 0;
    double gap_40_150h_starts_hours = 0;
    double last_unlock_hours = 0;
    double project_money_share_3_100h = 0;
    // The median of each position among the seeds that released that many projects.
    std::vector<double> score_first_projects;
};
PlaySummary Summarize(const std::vector<SeedRun>& runs, Policy policy);

// Plays the seeds and writes DIR/report.html, its charts and DIR/days.csv; returns the exit
// status, with every problem on `err`.
int WriteBalanceReport(const ReportOptions& options, std::ostream& err);

}  // namespace quill
