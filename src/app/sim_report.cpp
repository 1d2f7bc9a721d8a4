// The balance report: seeds played side by side, their days and milestones gathered, medians
// and spreads charted by the engine and written out as one page.
#include "app/sim_report.h"

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <ostream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/report_charts.h"
#include "core/game_manager.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

// A game day in seconds of play. It turns row counts into play time and back: 15 rows of ReportDay
// make an hour, and 365 days make 87,600 seconds, about 24.3 hours.
constexpr double kDaySeconds = 240;
constexpr double kHour = 3600;
constexpr int kPictureWidth = 960, kPictureHeight = 540;
// Daily money is noisy: the flow charts show averages over a week, or over a fortieth of a
// long run, at about this many points.
constexpr std::size_t kFlowPoints = 200;
// With 365 days the average runs over max(7, 365 / 40 = 9), so 9 days. At 4,000 days it runs over
// 100.
constexpr std::size_t kFlowWindowMin = 7, kFlowWindows = 40;
// Stands for a time that did not come. Infinity sorts after all real times, fails a `<=` test
// against any target and is printed as "never" by PlayTime and GameDays. In a SeedRun the same
// state is written as a negative number, and MilestoneRows converts it.
constexpr double kNever = std::numeric_limits<double>::infinity();

// The designers' targets, in seconds of play.
constexpr double kTutorialTarget = 15 * 60;
constexpr double kFirstProjectTarget = 2 * kHour;
constexpr double kFirstHireTarget = 3 * kHour;
// Measured by LongestGap between the milestones' medians. The stretches between PlayWatch's
// moments are another figure, with their own limits in WriteLivedThrough.
constexpr double kLongestGapTarget = 1 * kHour;
constexpr double kChainEndTarget = 200 * kHour;

// What a player lives through: a quest that stands still this long blocks; the gaps are
// measured over the first 40 hours and from there to 150; the projects' share of the money
// from the third hour to the hundredth.
constexpr double kBlockedAfter = 30 * 60;
// In game days these are 600 and 2,250, so a run must last 2,250 days before the later window is
// covered in full. Summarize cuts both windows at the end of the run.
constexpr double kEarlyEnd = 40 * kHour, kLateEnd = 150 * kHour;
// At 240 seconds a day this takes in the rows with index 45 to 1,499, the first starting at 10,800
// seconds.
constexpr double kShareFrom = 3 * kHour, kShareTo = 100 * kHour;

int Employees(const TeamInfo& team) {
    int n = 0;
    for (const auto& m : team.members) n += m.has_employer;
    return n;
}

int Businesses(const GameManager& gm) {
    int n = 0;
    for (std::size_t b = 0; b < gm.Shop().Businesses.size(); ++b)
        n += gm.IsBusinessOwned(static_cast<int>(b));
    return n;
}

// ---------------------------------------------------------------- money flows by name

struct FlowName {
    // One flow has two labels, because the same MoneyFlow can bring money in and take it out: a
    // contract pays, and a late one costs a fine. The page's table of flows shows the two
    // together.
    const char* earned;
    const char* spent;
};
// In MoneyFlow's order.
constexpr FlowName kFlowNames[kMoneyFlows] = {
    {"other", "other"},
    {"contracts", "late contract fines"},
    {"project sales", "projects and trend reports"},
    {"campaigns", "ad and fan campaigns"},
    {"businesses", "businesses"},
    {"dividends", "shares"},
    {"quest rewards", "quests"},
    {"bonus bot", "bonus bot"},
    {"special events won", "special events lost"},
    {"tutorial gifts", "tutorial"},
    {"offline earnings", "offline"},
    {"food", "food"},
    {"bar", "bar"},
    {"courses", "courses"},
    {"research", "research"},
    {"team", "salaries and upgrades"},
    {"offices", "offices"},
    {"PC", "PC parts, tuning and repairs"},
    {"room objects", "room objects"},
};

// Ties a chart label to a flow. The position in the array also picks the line's colour, so
// reordering the entries recolours the chart.
struct FlowLine {
    const char* name;
    MoneyFlow flow;
};
// The chart's named lines; every other flow adds to "other".
constexpr FlowLine kIncomeLines[] = {
    {"contracts", MoneyFlow::Contracts},   {"projects", MoneyFlow::Projects},
    {"businesses", MoneyFlow::Businesses}, {"dividends", MoneyFlow::Shares},
    {"bonus bot", MoneyFlow::BonusBot},    {"quests", MoneyFlow::Quests},
    {"offline", MoneyFlow::Offline},
};
constexpr FlowLine kSpendingLines[] = {
    {"food", MoneyFlow::Food},         {"bar", MoneyFlow::Bar},
    {"courses", MoneyFlow::Courses},   {"research", MoneyFlow::Research},
    {"projects", MoneyFlow::Projects}, {"salaries", MoneyFlow::Team},
    {"offices", MoneyFlow::Offices},   {"shares", MoneyFlow::Shares},
};

// FlowLines gives colours out by position and keeps the last one for "other". A chart can
// therefore name up to nine flows before a named line takes that colour too. Charts and ScoreChart
// index the array directly, without wrapping round.
const engine::Color kPalette[] = {
    engine::Color::Rgb(0x2a9d8f), engine::Color::Rgb(0xe76f51), engine::Color::Rgb(0xe9a93b),
    engine::Color::Rgb(0x6d597a), engine::Color::Rgb(0x277da1), engine::Color::Rgb(0x90be6d),
    engine::Color::Rgb(0xc1121f), engine::Color::Rgb(0x8d5524), engine::Color::Rgb(0xd81159),
    engine::Color::Rgb(0x6c757d),
};

// ---------------------------------------------------------------- one seed's file

void WriteRun(std::ostream& out, const SeedRun& run) {
    // Seventeen significant digits bring a double back exactly, so a seed played in a child
    // process gives the same figures as one played in this process. The leading space in the
    // format separates the values.
    char number[32];
    auto put = [&](double v) {
        std::snprintf(number, sizeof number, " %.17g", v);
        out << number;
    };
    // The counts come first because ReadRun sizes its vectors from them before it reads any
    // element. The order of fields here and in ReadRun must change together, as nothing in the
    // file names them.
    out << run.seed << ' ' << static_cast<int>(run.policy) << ' ' << run.milestones.size() << ' '
        << run.days.size() << ' ' << run.moments.size() << ' ' << run.blocked.size() << ' '
        << run.scores.size();
    put(run.seconds);
    out << '\n';
    for (const double s : run.milestones) put(s);
    out << '\n';
    for (const Moment& m : run.moments) {
        put(m.seconds);
        out << ' ' << static_cast<int>(m.kind);
    }
    out << '\n';
    for (const BlockedQuest& b : run.blocked) {
        // The type is written bare and read back with `>>`, so it has to be a single non-empty
        // word. A space inside it would shift all the numbers that follow.
        out << ' ' << b.index << ' ' << b.type;
        put(b.minutes);
    }
    out << '\n';
    for (const int score : run.scores) out << ' ' << score;
    out << '\n';
    // One line for each day, with the whole numbers first, then the amounts, then all earned flows
    // and all spent ones in MoneyFlow's order.
    for (const ReportDay& d : run.days) {
        out << d.day << ' ' << d.level << ' ' << d.employees << ' ' << d.businesses << ' '
            << d.quest << ' ' << d.career << ' ' << d.sold_level;
        put(d.money);
        put(d.fans);
        put(d.sold_money);
        for (const double v : d.earned) put(v);
        for (const double v : d.spent) put(v);
        out << '\n';
    }
}

// Reads what WriteRun wrote. After a failed read the stream stays failed and the later reads do
// nothing, so the one test at the end covers the whole body. On false, `run` may be partly filled
// and must not be used.
bool ReadRun(std::istream& in, SeedRun& run) {
    std::size_t milestones = 0, days = 0, moments = 0, blocked = 0, scores = 0;
    int policy = 0;
    if (!(in >> run.seed >> policy >> milestones >> days >> moments >> blocked >> scores >>
          run.seconds))
        return false;
    // Any number other than Screen's is taken as Optimal. WriteBalanceReport later splits the runs
    // by this field, so it has to survive the trip through the file.
    run.policy = policy == static_cast<int>(Policy::Screen) ? Policy::Screen : Policy::Optimal;
    run.milestones.resize(milestones);
    for (double& s : run.milestones) in >> s;
    run.moments.resize(moments);
    for (Moment& m : run.moments) {
        int kind = 0;
        in >> m.seconds >> kind;
        // The clamp keeps the cast inside the range 0 to 2, so a stray number cannot become a
        // MomentKind that has no meaning.
        m.kind = static_cast<MomentKind>(std::clamp(kind, 0, 2));
    }
    run.blocked.resize(blocked);
    for (BlockedQuest& b : run.blocked) in >> b.index >> b.type >> b.minutes;
    run.scores.resize(scores);
    for (int& score : run.scores) in >> score;
    run.days.resize(days);
    for (ReportDay& d : run.days) {
        in >> d.day >> d.level >> d.employees >> d.businesses >> d.quest >> d.career >>
            d.sold_level >> d.money >> d.fans >> d.sold_money;
        for (double& v : d.earned) in >> v;
        for (double& v : d.spent) in >> v;
    }
    return static_cast<bool>(in);
}

// ---------------------------------------------------------------- seeds side by side

std::vector<std::uint64_t> SeedsOf(const ReportOptions& o) {
    std::vector<std::uint64_t> seeds;
    // The test for the end comes after the push, so a range that ends at the largest 64-bit seed
    // still stops. A condition `s <= last_seed` would hold for ever there. first_seed must not be
    // greater than last_seed. Seeds 3 to 5 give 3, 4, 5, and 3 to 3 gives one seed.
    for (std::uint64_t s = o.first_seed;; ++s) {
        seeds.push_back(s);
        if (s == o.last_seed) break;
    }
    return seeds;
}

// The data folder is left empty, which makes each Simulation use a fresh temporary folder of its
// own. Seeds played at the same time therefore do not share saves. The frame length keeps its
// default.
SimOptions SeedOptions(const ReportOptions& o, std::uint64_t seed, Policy policy) {
    SimOptions sim;
    sim.seed = seed;
    sim.assets = o.assets;
    sim.policy = policy;
    sim.careers = o.careers;
    return sim;
}

Policy OtherPolicy(Policy policy) {
    return policy == Policy::Screen ? Policy::Optimal : Policy::Screen;
}

std::string TaskName(const SimOptions& task) {
    return std::to_string(task.seed) + " (" + PolicyName(task.policy) + ")";
}

// The manager, the data folder and the log are one per process, so each seed plays in a
// process of its own and hands its days back in a file.
bool PlayInProcesses(const ReportOptions& o, const std::vector<SimOptions>& seeds, std::size_t jobs,
                     std::vector<SeedRun>& runs, std::vector<std::string>& names,
                     std::ostream& err) {
    // mkdtemp replaces the six X characters in place, so the string must be writable, and after
    // the call it holds the real folder name.
    std::string pattern = (fs::temp_directory_path() / "quillmoor-report-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        err << "quillmoor sim: cannot make a temporary folder in " << fs::temp_directory_path()
            << '\n';
        return false;
    }
    const fs::path scratch = pattern;
    // Files are named by the task's index and not by its seed, because both policies play the same
    // seeds and would otherwise write to the same file.
    auto file_of = [&](std::size_t i) { return scratch / ("seed-" + std::to_string(i) + ".txt"); };
    // Maps each child process to its task index. Children end in any order, and the index is what
    // puts a result in the right slot of `runs`.
    std::map<pid_t, std::size_t> running;
    std::size_t next = 0;
    bool ok = true;
    err.flush();
    while (next < seeds.size() || !running.empty()) {
        // Keeps up to `jobs` children alive. After the first failure `ok` is false and no new seed
        // starts, but the outer loop goes on until the children already running have been waited
        // for.
        while (ok && running.size() < jobs && next < seeds.size()) {
            const pid_t pid = ::fork();
            // The child plays one seed, writes its file and leaves through _exit. That skips the
            // exit handlers and stream buffers copied from the parent, and it keeps the child from
            // going on with the parent's loop. Only the exit status and the file travel back.
            if (pid == 0) {
                int status = 0;
                try {
                    const SeedRun run = PlaySeed(seeds[next], o.days, nullptr);
                    std::ofstream out(file_of(next));
                    WriteRun(out, run);
                    // Closing flushes the file, so a failed write shows in the stream's state
                    // before the status is taken from it. Testing before the close could miss data
                    // still held in the buffer.
                    out.close();
                    status = out ? 0 : 1;
                } catch (const std::exception& e) {
                    std::fprintf(stderr, "quillmoor sim: seed %s: %s\n",
                                 TaskName(seeds[next]).c_str(), e.what());
                    status = 1;
                }
                ::_exit(status);
            }
            if (pid < 0) {
                err << "quillmoor sim: cannot start a process for seed " << TaskName(seeds[next])
                    << '\n';
                ok = false;
                break;
            }
            // The child took its own copy of `next` at the fork, so moving on here does not change
            // which seed it plays or which file it writes.
            running[pid] = next++;
        }
        // After a failure seeds may still be left over, which keeps the outer condition true. This
        // is what ends the loop once the last running child has been collected.
        if (running.empty()) break;
        int status = 0;
        const pid_t done = ::waitpid(-1, &status, 0);
        if (done < 0) break;
        const auto it = running.find(done);
        // waitpid(-1) returns any child of the process, so one that was not started here is passed
        // over.
        if (it == running.end()) continue;
        const std::size_t i = it->second;
        running.erase(it);
        // A child that was killed has no exit status, so WIFEXITED is asked before WEXITSTATUS is
        // read. Either kind of failure leaves that slot of `runs` empty and makes the whole call
        // return false.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            err << "quillmoor sim: seed " << TaskName(seeds[i]) << " did not finish";
            if (WIFSIGNALED(status)) err << " (signal " << WTERMSIG(status) << ")";
            err << '\n';
            ok = false;
            continue;
        }
        std::ifstream in(file_of(i));
        if (!ReadRun(in, runs[i])) {
            err << "quillmoor sim: seed " << TaskName(seeds[i]) << " left an unreadable record\n";
            ok = false;
            continue;
        }
        // The figure counts seeds not yet started plus those still running. With 10 seeds and 4
        // jobs, the first to finish leaves 10 - 4 + 3 = 9 to go.
        err << "sim: seed " << TaskName(seeds[i]) << " done ("
            << seeds.size() - next + running.size() << " to go)\n";
    }
    std::error_code ec;
    // The folder goes whether or not the seeds succeeded. The error code form is used so that a
    // failed removal does not throw and lose results that are already in memory.
    fs::remove_all(scratch, ec);
    // The seed files hold only the times of the milestones, not their names. A game is opened here
    // just to build the same list from the catalogue, after the children are done.
    if (ok) {
        // The names are the catalogue's; the seeds share it.
        Simulation probe(seeds.front());
        names = MilestoneWatch(probe.manager().Database()).names();
    }
    return ok;
}

// ---------------------------------------------------------------- medians and spreads

struct Spread {
    // For an even count the median is the mean of the two middle values. `low` and `high` are the
    // smallest and largest values. All three stay 0 for an empty list, which cannot be told from a
    // real zero.
    double median = 0, low = 0, high = 0;
};

// Infinity stands for "never": a median of it says most seeds never got there.
Spread SpreadOf(std::vector<double> values) {
    Spread s;
    if (values.empty()) return s;
    // The list was taken by value, so sorting it leaves the caller's order alone.
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    // With an even count, half the seeds at infinity are already enough: for 3, 5, inf, inf the
    // middle pair is 5 and inf, and their mean is infinity. With 3, 5, 8, inf the median is 6.5.
    s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    s.low = values.front();
    s.high = values.back();
    return s;
}

struct Quiet {
    double seconds = 0, starts = 0;
};

// The longest stretch of play from `from` to `to` without a new moment, and where it starts.
Quiet LongestQuiet(const std::vector<Moment>& moments, double from, double to) {
    // Walks the moments once, so they must be in order of time, as PlayWatch records them. From 0
    // to 100 with moments at 10 and 70 the stretches are 10, 60 and 30, and the result is 60
    // starting at 10. Of two equal stretches the earlier one stays, because the comparisons are
    // strict.
    Quiet quiet{0, from};
    // A run that ends before the window opens gets a length of 0 here. In Summarize that is the
    // later window of a run shorter than 40 hours.
    if (to <= from) return quiet;
    double last = from;
    for (const Moment& m : moments) {
        if (m.seconds <= from) continue;
        if (m.seconds >= to) break;
        if (m.seconds - last > quiet.seconds) quiet = {m.seconds - last, last};
        last = m.seconds;
    }
    // The stretch from the last moment to the end of the window counts too. With no moments
    // inside, it is the whole window.
    if (to - last > quiet.seconds) quiet = {to - last, last};
    return quiet;
}

using DayValue = std::function<double(const ReportDay&)>;

ReportLine MetricLine(const std::vector<SeedRun>& runs, const std::string& name,
                      engine::Color colour, const DayValue& value) {
    ReportLine line{name, colour, {}, {}, {}};
    // The day count of the first run is used to index all of them. That holds because PlaySeed
    // adds one row for each day asked for, so the runs of a report are equally long. There must be
    // at least one run.
    const std::size_t days = runs.front().days.size();
    for (std::size_t i = 0; i < days; ++i) {
        std::vector<double> values;
        for (const SeedRun& r : runs) values.push_back(value(r.days[i]));
        const Spread s = SpreadOf(values);
        // Days played, which a sold studio's new career does not start again.
        const float x = static_cast<float>(i + 1);
        line.median.push_back({x, static_cast<float>(s.median)});
        line.low.push_back({x, static_cast<float>(s.low)});
        line.high.push_back({x, static_cast<float>(s.high)});
    }
    return line;
}

// The median across seeds of each seed's average a day over the days before each point.
ReportLine FlowChartLine(const std::vector<SeedRun>& runs, const std::string& name,
                         engine::Color colour, const DayValue& value) {
    ReportLine line{name, colour, {}, {}, {}};
    const std::size_t days = runs.front().days.size();
    // The window is never longer than the run, so `end - window` below cannot go under zero. A
    // 5-day run gets a window of 5 and a single point. The run needs at least one day, or the
    // average would divide by zero.
    const std::size_t window = std::min(days, std::max(kFlowWindowMin, days / kFlowWindows));
    // 365 days give a step of 1 and, with a window of 9, 357 points from day 9 on. 4,000 days give
    // a step of 20 and 196 points.
    const std::size_t step = std::max<std::size_t>(1, days / kFlowPoints);
    std::vector<std::vector<double>> sums;  // per seed, the sum of the days before each day
    for (const SeedRun& r : runs) {
        std::vector<double> sum(days + 1, 0.0);
        // sum[i] holds the total of the first i days, so the total of any window is one
        // subtraction. For days worth 2, 3 and 5 the sums are 0, 2, 5, 10, and the last two days
        // make 10 - 2 = 8.
        for (std::size_t i = 0; i < days; ++i) sum[i + 1] = sum[i] + value(r.days[i]);
        sums.push_back(std::move(sum));
    }
    for (std::size_t end = window; end <= days; end += step) {
        std::vector<double> values;
        for (const auto& sum : sums)
            values.push_back((sum[end] - sum[end - window]) / static_cast<double>(window));
        const float x = static_cast<float>(end);
        line.median.push_back({x, static_cast<float>(SpreadOf(values).median)});
    }
    return line;
}

template <std::size_t N>
std::vector<ReportLine> FlowLines(const std::vector<SeedRun>& runs, const FlowLine (&named)[N],
                                  bool earned) {
    // The return type is spelled out as a reference so that reading one flow does not copy the
    // whole array for each day.
    auto side = [earned](const ReportDay& d) -> const std::array<double, kMoneyFlows>& {
        return earned ? d.earned : d.spent;
    };
    std::vector<ReportLine> lines;
    std::array<bool, kMoneyFlows> is_named{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto f = static_cast<std::size_t>(named[i].flow);
        is_named[f] = true;
        // `f` is captured by value as it changes with each turn of the loop. `side` may be
        // captured by reference because FlowChartLine calls the function before it returns and
        // keeps only points.
        lines.push_back(FlowChartLine(runs, named[i].name, kPalette[i % std::size(kPalette)],
                                      [&, f](const ReportDay& d) { return side(d)[f]; }));
    }
    // Adds up the flows that have no line of their own. It is built after the loop because it
    // copies `is_named`, which must be complete by then.
    const DayValue rest = [&, is_named](const ReportDay& d) {
        double sum = 0;
        for (std::size_t f = 0; f < kMoneyFlows; ++f)
            if (!is_named[f]) sum += side(d)[f];
        return sum;
    };
    // The "other" line is left out when no seed had such money on any day, so the chart gets no
    // line lying flat at zero.
    bool any = false;
    for (const SeedRun& r : runs)
        for (const ReportDay& d : r.days) any = any || rest(d) > 0;
    if (any) lines.push_back(FlowChartLine(runs, "other", kPalette[std::size(kPalette) - 1], rest));
    return lines;
}

// ---------------------------------------------------------------- the page

std::string Escaped(const std::string& text) {
    std::string out;
    for (const char c : text) {
        switch (c) {
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '&':
                out += "&amp;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

// The text is cut at 63 characters. `format` must take exactly one double.
std::string Format(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Below an hour the time is given in whole minutes, from there on in hours: 2,700 seconds read "45
// min" and 5,400 read "1.5 h". Infinity must be caught first, as printf would write it as "inf".
std::string PlayTime(double seconds) {
    if (!std::isfinite(seconds)) return "never";
    return seconds < kHour ? Format("%.0f min", seconds / 60) : Format("%.1f h", seconds / kHour);
}

std::string GameDays(double seconds) {
    return std::isfinite(seconds) ? Format("%.1f", seconds / kDaySeconds) : "never";
}

// A comma goes in wherever the digits still to come are a multiple of three. For 1234567 that is
// before the 2, with six left, and before the 5, with three left, giving 1,234,567. The sign is
// added apart so that it does not count as a digit.
std::string Thousands(double value) {
    if (std::fabs(value) >= 1e15) return Format("%.3g", value);
    const std::string digits = Format("%.0f", std::fabs(value));
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

struct MilestoneRow {
    std::string name;
    // The median counts all seeds, but `low` and `high` cover only those that got there. A row can
    // therefore read "never" and still show a range.
    Spread when;  // seconds; infinity: never
    int reached = 0;
};

std::vector<MilestoneRow> MilestoneRows(const std::vector<SeedRun>& runs,
                                        const std::vector<std::string>& names) {
    std::vector<MilestoneRow> rows;
    for (std::size_t m = 0; m < names.size(); ++m) {
        std::vector<double> all, reached;
        for (const SeedRun& r : runs) {
            // A milestone that a run has no entry for is treated like one it did not reach.
            const double s = m < r.milestones.size() ? r.milestones[m] : -1;
            all.push_back(s >= 0 ? s : kNever);
            if (s >= 0) reached.push_back(s);
        }
        MilestoneRow row{names[m], SpreadOf(all), static_cast<int>(reached.size())};
        // For times 10, 20 and never the median is 20, the range 10 to 20 and the count 2. When no
        // seed got there, all three figures stay at infinity.
        if (!reached.empty()) {
            const Spread r = SpreadOf(reached);
            row.when.low = r.low;
            row.when.high = r.high;
        }
        rows.push_back(row);
    }
    return rows;
}

struct Gap {
    double seconds = 0;
    std::string from, to;
};

// The longest stretch between the milestones' medians, from the start of play to the chain's
// end, or to the end of the run when most seeds did not get there.
Gap LongestGap(const std::vector<MilestoneRow>& rows, double run_seconds) {
    std::vector<std::pair<double, std::string>> times;
    for (const MilestoneRow& r : rows)
        if (std::isfinite(r.when.median)) times.push_back({r.when.median, r.name});
    // Looks at the last row because MilestoneWatch adds the chain's end last. If most seeds did
    // not finish the chain, the wait up to the end of the run counts as a stretch as well.
    if (rows.empty() || !std::isfinite(rows.back().when.median))
        times.push_back({run_seconds, "the end of the run"});
    // The rows are in the order of the milestone list, not of time, so they are sorted by median
    // before neighbours are compared.
    std::sort(times.begin(), times.end());
    Gap gap;
    double last = 0;
    std::string last_name = "the start";
    for (const auto& [t, name] : times) {
        // Medians at 600, 4,000 and 5,000 seconds give stretches of 600, 3,400 and 1,000, and the
        // gap kept is the 3,400 between the first two names. Equal stretches keep the earlier one.
        if (t - last > gap.seconds) gap = {t - last, last_name, name};
        last = t;
        last_name = name;
    }
    return gap;
}

// Matches the exact text given to `add` in MilestoneWatch. The pointer goes into `rows` and is
// good while that vector is unchanged. Null means that there is no such milestone.
const MilestoneRow* Find(const std::vector<MilestoneRow>& rows, const std::string& name) {
    for (const MilestoneRow& r : rows)
        if (r.name == name) return &r;
    return nullptr;
}

constexpr const char* kStyle =
    "body{font-family:'DejaVu Sans',sans-serif;background:#fff3e0;color:#3b2a20;margin:2em auto;"
    "max-width:1000px;padding:0 1em}h1,h2{color:#3b2a20}table{border-collapse:collapse;"
    "margin:1em 0}th,td{padding:.3em .8em;border-bottom:1px solid #f6d7a7;text-align:right}"
    "th:first-child,td:first-child{text-align:left}.met{color:#2a9d8f}.missed{color:#e76f51}"
    "figure{margin:1.5em 0}img{width:100%;max-width:960px;border:1px solid #f6d7a7}"
    "figcaption{color:#8a6a55}";

// ---------------------------------------------------------------- careers side by side

// The goals a second career is measured by: the first career's state after 20 hours of play
// within 8, and no hour that multiplies the money more than a hundredfold.
constexpr double kFirstCareerMark = 20 * kHour;
constexpr double kSecondCareerLimit = 8 * kHour;
constexpr double kMostGrowthInAnHour = 100;
// 3,600 / 240 = 15 rows. The cast drops a fraction, so the day length should divide the hour
// evenly.
constexpr std::size_t kDaysAnHour = static_cast<std::size_t>(kHour / kDaySeconds);

// Careers count from 1. A day belongs to the career that was running when the day ended, so the
// day of a sale is the first row of the next career. The pointers lead into `run`, which must
// outlive them unchanged.
std::vector<const ReportDay*> CareerDays(const SeedRun& run, int career) {
    std::vector<const ReportDay*> days;
    for (const ReportDay& d : run.days)
        if (d.career == career) days.push_back(&d);
    return days;
}

// The most a career's money grew in any hour of its play, from a floor of a dollar.
double MostHourlyGrowth(const std::vector<const ReportDay*>& days) {
    // Compares rows 15 apart, so a career with 15 rows or fewer yields 0. Going from $50 to $4,000
    // is a growth of 80. The floor keeps a start at or below a dollar from dividing by zero or
    // inflating the ratio.
    double most = 0;
    for (std::size_t i = 0; i + kDaysAnHour < days.size(); ++i)
        most = std::max(most, days[i + kDaysAnHour]->money / std::max(1.0, days[i]->money));
    return most;
}

// The seconds of play a career took to stand at `level` with `money`, at a day's end or at its
// sale; never when it did not.
double SecondsToReach(const SeedRun& run, int career, int level, double money) {
    const auto days = CareerDays(run, career);
    // Row 0 is the state after one day of play, so index i stands for i + 1 days. A goal met in
    // the row with index 9 took 2,400 seconds.
    for (std::size_t i = 0; i < days.size(); ++i)
        if (days[i]->level >= level && days[i]->money >= money)
            return static_cast<double>(i + 1) * kDaySeconds;
    // The state just before a sale is stored in the first row of the following career. Without
    // this look ahead, a career that reached the goal on the day it was sold would count as not
    // having reached it.
    const auto next = CareerDays(run, career + 1);
    if (!next.empty() && next.front()->sold_level >= level && next.front()->sold_money >= money)
        return static_cast<double>(days.size()) * kDaySeconds;
    return kNever;
}

void WriteCareers(std::ostream& html, const ReportOptions& o, const std::vector<SeedRun>& runs) {
    if (runs.empty()) return;
    html << "<h2>Careers side by side, " << PolicyName(runs.front().policy)
         << " player</h2>\n<p>The automatic player sells the studio once it can and, after the "
            "first sale, stands past where the latest career that lasted 20 hours stood at its "
            "twentieth (level and money), until career "
         << o.careers
         << " begins, and spends the legacy points on the cheapest bonus level first. A "
            "career's length is its play until the sale; the last career plays on to the end of "
            "the run.</p>\n<table>\n<tr><th>career</th><th>seeds</th><th>hours of play</th>"
            "<th>hours, range</th><th>level at its end</th><th>money at its end</th>"
            "<th>most growth in an hour</th></tr>\n";
    std::vector<double> lengths;  // median seconds of each sold career
    double worst_growth = 0;
    for (int k = 1; k <= o.careers; ++k) {
        std::vector<double> seconds, levels, money, growth;
        bool sold_everywhere = true;
        for (const SeedRun& r : runs) {
            const auto days = CareerDays(r, k);
            // Seeds that did not get as far as career k are left out of its row, which is why the
            // table says how many seeds it covers.
            if (days.empty()) continue;
            const bool sold = !CareerDays(r, k + 1).empty();
            sold_everywhere = sold_everywhere && sold;
            // An unsold career has no length and counts as infinity, so its row can read "never".
            // A sold one is measured in whole rows, which leaves out the day of the sale.
            seconds.push_back(sold ? static_cast<double>(days.size()) * kDaySeconds : kNever);
            levels.push_back(days.back()->level);
            money.push_back(days.back()->money);
            growth.push_back(MostHourlyGrowth(days));
        }
        if (seconds.empty()) break;
        const Spread len = SpreadOf(seconds), grown = SpreadOf(growth);
        // Takes the median across seeds for each career and then the worst career, so one odd seed
        // does not decide the goal alone.
        worst_growth = std::max(worst_growth, grown.median);
        // `sold_everywhere` says nothing about seeds that were skipped above, so the number of
        // seeds has to match as well. A career enters the comparison of lengths only if all seeds
        // played and sold it.
        if (sold_everywhere && seconds.size() == runs.size()) lengths.push_back(len.median);
        html << "<tr><td>" << k << "</td><td>" << seconds.size() << " of " << runs.size()
             << "</td><td>" << PlayTime(len.median) << "</td><td>" << PlayTime(len.low) << " to "
             << PlayTime(len.high) << "</td><td>" << Thousands(SpreadOf(levels).median)
             << "</td><td>$" << Thousands(SpreadOf(money).median) << "</td><td>"
             << Format("%.0f", grown.median) << "×</td></tr>\n";
    }
    html << "</table>\n";

    // The first career's state after 20 hours (or at its sale, if that came first).
    std::vector<double> catch_up;
    std::vector<double> mark_levels, mark_money;
    for (const SeedRun& r : runs) {
        const auto first = CareerDays(r, 1);
        const auto second = CareerDays(r, 2);
        if (first.empty()) continue;
        // 72,000 / 240 = 300 days.
        const auto mark_days = static_cast<std::size_t>(kFirstCareerMark / kDaySeconds);
        // The row with index 299 is the state after 300 days. A shorter career gives its last row
        // instead. The list is known to be non-empty here, so the subtraction cannot wrap round.
        int level = first[std::min(first.size(), mark_days) - 1]->level;
        double money = first[std::min(first.size(), mark_days) - 1]->money;
        // If the studio was sold before the twentieth hour, the state at the sale is a later one
        // than the last full row, and it becomes the mark to catch up with.
        if (first.size() < mark_days && !second.empty()) {
            level = second.front()->sold_level;
            money = second.front()->sold_money;
        }
        mark_levels.push_back(level);
        mark_money.push_back(money);
        // Each seed's second career is held against that same seed's first one. With no second
        // career the time is infinity, and it pulls the median towards "never".
        catch_up.push_back(SecondsToReach(r, 2, level, money));
    }
    // Needs two sold careers at least. Lengths of 30, 20 and 15 hours pass, as they shrink by 10
    // and then by 5. Lengths of 30, 20 and 8 do not, because the second drop of 12 is larger than
    // the first.
    bool shorter = lengths.size() >= 2;
    for (std::size_t k = 1; k < lengths.size(); ++k) {
        shorter = shorter && lengths[k] < lengths[k - 1];
        if (k >= 2)
            shorter = shorter && lengths[k - 1] - lengths[k] < lengths[k - 2] - lengths[k - 1];
    }
    const double catch_up_median = SpreadOf(catch_up).median;
    struct Goal {
        std::string name, figure;
        bool met;
    };
    const Goal goals[] = {
        {"the second career stands at the first's 20-hour state (level " +
             Thousands(SpreadOf(mark_levels).median) + ", $" +
             Thousands(SpreadOf(mark_money).median) + ") within " + PlayTime(kSecondCareerLimit),
         PlayTime(catch_up_median), catch_up_median <= kSecondCareerLimit},
        {"each sold career is shorter than the one before, by less each time",
         std::to_string(lengths.size()) + " sold in every seed", shorter},
        {"no career's money grows more than a hundredfold in an hour",
         Format("%.0f×", worst_growth), worst_growth <= kMostGrowthInAnHour},
    };
    html << "<table>\n<tr><th>goal</th><th>median</th><th></th></tr>\n";
    for (const Goal& g : goals)
        html << "<tr><td>" << Escaped(g.name) << "</td><td>" << Escaped(g.figure)
             << "</td><td class=\"" << (g.met ? "met\">met" : "missed\">missed") << "</td></tr>\n";
    html << "</table>\n";
}

void WritePage(std::ostream& html, const ReportOptions& o, const std::vector<SeedRun>& runs,
               const std::vector<MilestoneRow>& rows, const std::vector<ReportChart>& charts) {
    // Needs at least one run with at least one day. The page is left open at the end:
    // WriteBalanceReport adds more sections to the same stream and then closes the body.
    const ReportDay& last = runs.front().days.back();
    const std::size_t end = runs.front().days.size() - 1;
    auto at_end = [&](const DayValue& value) {
        std::vector<double> values;
        for (const SeedRun& r : runs) values.push_back(value(r.days[end]));
        return SpreadOf(values);
    };
    html << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
         << "<title>Quillmoor balance report</title>\n<style>" << kStyle << "</style>\n"
         << "</head>\n<body>\n<h1>Quillmoor balance report</h1>\n";
    html << "<p>" << runs.size() << (runs.size() == 1 ? " seed" : " seeds") << " (" << o.first_seed
         << " to " << o.last_seed << "), " << o.days << " game days each ("
         << PlayTime(o.days * kDaySeconds)
         << " of play; a game day is 240 seconds). The automatic player plays each seed; every "
            "figure is the median across seeds, with the lowest and the highest seed.</p>\n";

    html << "<h2>Headline figures</h2>\n<table>\n<tr><th>at the end of day " << last.day
         << "</th><th>median</th><th>lowest</th><th>highest</th></tr>\n";
    struct Headline {
        const char* name;
        DayValue value;
        bool money;
    };
    const Headline headlines[] = {
        {"level", [](const ReportDay& d) { return d.level; }, false},
        {"money", [](const ReportDay& d) { return d.money; }, true},
        {"fans", [](const ReportDay& d) { return d.fans; }, false},
        {"employees", [](const ReportDay& d) { return d.employees; }, false},
        {"businesses owned", [](const ReportDay& d) { return d.businesses; }, false},
        {"quest index", [](const ReportDay& d) { return d.quest; }, false},
    };
    for (const Headline& h : headlines) {
        const Spread s = at_end(h.value);
        const char* sign = h.money ? "$" : "";
        html << "<tr><td>" << h.name << "</td><td>" << sign << Thousands(s.median) << "</td><td>"
             << sign << Thousands(s.low) << "</td><td>" << sign << Thousands(s.high)
             << "</td></tr>\n";
    }
    html << "</table>\n";

    // The names must match those in MilestoneWatch letter for letter. If one is not found, its
    // target is shown as "never" and missed instead of raising an error.
    const MilestoneRow* tutorial = Find(rows, "tutorial end");
    const MilestoneRow* project = Find(rows, "first project released");
    const MilestoneRow* hire = Find(rows, "first hire");
    const MilestoneRow* chain = Find(rows, "the chain's end");
    const Gap gap = LongestGap(rows, o.days * kDaySeconds);
    struct Target {
        std::string name;
        double limit, figure;
        std::string note;
    };
    const Target targets[] = {
        {"the tutorial ends", kTutorialTarget, tutorial ? tutorial->when.median : kNever, ""},
        {"the first own project ships", kFirstProjectTarget,
         project ? project->when.median : kNever, ""},
        {"the first hire", kFirstHireTarget, hire ? hire->when.median : kNever, ""},
        {"the longest stretch without a milestone", kLongestGapTarget, gap.seconds,
         gap.to.empty() ? "" : " (" + gap.from + " to " + gap.to + ")"},
        {"the chain's last quest", kChainEndTarget, chain ? chain->when.median : kNever, ""},
    };
    html << "<h2>Targets</h2>\n<table>\n<tr><th>target</th><th>within</th><th>median</th>"
         << "<th></th></tr>\n";
    for (const Target& t : targets) {
        // A milestone that most seeds did not reach has an infinite figure, so it fails here
        // without a case of its own.
        const bool met = t.figure <= t.limit;
        html << "<tr><td>" << Escaped(t.name) << "</td><td>" << PlayTime(t.limit) << "</td><td>"
             << PlayTime(t.figure) << Escaped(t.note) << "</td><td class=\""
             << (met ? "met\">met" : "missed\">missed") << "</td></tr>\n";
    }
    html << "</table>\n";

    if (o.careers > 1) WriteCareers(html, o, runs);

    html << "<h2>Milestones</h2>\n<table>\n<tr><th>milestone</th><th>game day</th>"
         << "<th>hours of play</th><th>days, range</th><th>play, range</th><th>seeds</th></tr>\n";
    for (const MilestoneRow& r : rows) {
        // Asks whether any seed got there, not whether the median is finite. A milestone reached
        // by 1 seed of 5 shows "never" as its median beside that seed's time as the range.
        const bool any = r.reached > 0;
        html << "<tr><td>" << Escaped(r.name) << "</td><td>" << GameDays(r.when.median)
             << "</td><td>" << PlayTime(r.when.median) << "</td><td>"
             << (any ? GameDays(r.when.low) + " to " + GameDays(r.when.high) : "never")
             << "</td><td>"
             << (any ? PlayTime(r.when.low) + " to " + PlayTime(r.when.high) : "never")
             << "</td><td>" << r.reached << " of " << runs.size() << "</td></tr>\n";
    }
    html << "</table>\n";

    html << "<h2>Charts</h2>\n";
    for (const ReportChart& c : charts) {
        html << "<figure><img src=\"" << c.file << "\" alt=\"" << Escaped(c.title) << "\">"
             << "<figcaption>" << Escaped(c.title) << "</figcaption></figure>\n";
    }

    // Each flow's total over the run, median across seeds.
    html << "<h2>Money flows over the whole run</h2>\n<table>\n<tr><th>flow</th><th>earned</th>"
         << "<th>spent</th></tr>\n";
    for (std::size_t f = 0; f < kMoneyFlows; ++f) {
        std::vector<double> in, out;
        for (const SeedRun& r : runs) {
            double e = 0, s = 0;
            for (const ReportDay& d : r.days) e += d.earned[f], s += d.spent[f];
            in.push_back(e);
            out.push_back(s);
        }
        // The two medians are taken apart, so the earned and the spent figure of a line may come
        // from different seeds.
        const double earned = SpreadOf(in).median, spent = SpreadOf(out).median;
        if (earned == 0 && spent == 0) continue;
        html << "<tr><td>" << kFlowNames[f].earned << " / " << kFlowNames[f].spent << "</td><td>$"
             << Thousands(earned) << "</td><td>$" << Thousands(spent) << "</td></tr>\n";
    }
    html << "</table>\n";
}

struct LivedTarget {
    const char* name;
    // The limit as shown to the reader. The number tested in `met` is written separately, so both
    // have to be changed together.
    std::string target;
    std::function<std::string(const PlaySummary&)> figure;
    // Left empty for a figure without a target. WriteLivedThrough then gives the cell no class.
    std::function<bool(const PlaySummary&)> met;
};

double ScoreRise(const std::vector<double>& scores) {
    // With fewer than six scores the first three and the last three would overlap. The rise is
    // then 0, which counts as a missed target. Scores of 40, 50, 60, 70, 80, 90 give 80 - 50 = 30.
    if (scores.size() < 6) return 0;
    const double first = (scores[0] + scores[1] + scores[2]) / 3;
    const std::size_t n = scores.size();
    return (scores[n - 1] + scores[n - 2] + scores[n - 3]) / 3 - first;
}

std::string Scores(const std::vector<double>& scores) {
    std::string text;
    for (const double v : scores) text += (text.empty() ? "" : ", ") + Format("%.0f", v);
    return text.empty() ? "none" : text;
}

std::string BlockedList(const PlaySummary& s) {
    std::string text;
    for (const BlockedQuest& b : s.blocked_quests)
        text += (text.empty() ? "" : ", ") + ("quest " + std::to_string(b.index) + " " + b.type +
                                              " " + Format("%.0f min", b.minutes));
    return text.empty() ? "none" : text;
}

// The figures of summary.json for both policies, and the milestones of both side by side.
void WriteLivedThrough(std::ostream& html, const std::vector<PlaySummary>& policies,
                       const std::vector<std::vector<MilestoneRow>>& rows) {
    const LivedTarget targets[] = {
        {"hours of play", "", [](const PlaySummary& s) { return Format("%.1f", s.hours_played); },
         nullptr},
        {"quests blocked for more than 30 minutes (in most seeds)", "none", BlockedList,
         [](const PlaySummary& s) { return s.blocked_quests.empty(); }},
        {"longest stretch without something new, hours 0 to 40", "45 min",
         [](const PlaySummary& s) { return PlayTime(s.longest_gap_minutes_0_40h * 60); },
         [](const PlaySummary& s) { return s.longest_gap_minutes_0_40h <= 45; }},
        {"longest stretch without something new, hours 40 to 150", "180 min",
         [](const PlaySummary& s) { return PlayTime(s.longest_gap_minutes_40_150h * 60); },
         [](const PlaySummary& s) { return s.longest_gap_minutes_40_150h <= 180; }},
        {"the last unlock or first item", "100 h or later",
         [](const PlaySummary& s) { return PlayTime(s.last_unlock_hours * kHour); },
         [](const PlaySummary& s) { return s.last_unlock_hours >= 100; }},
        {"projects' share of the money, hours 3 to 100", "35 % or more",
         [](const PlaySummary& s) { return Format("%.1f %%", 100 * s.project_money_share_3_100h); },
         [](const PlaySummary& s) { return s.project_money_share_3_100h >= 0.35; }},
        {"review scores of the first projects", "the last three 15 above the first three",
         [](const PlaySummary& s) { return Scores(s.score_first_projects); },
         [](const PlaySummary& s) { return ScoreRise(s.score_first_projects) >= 15; }},
    };
    html << "<h2>What a player lives through</h2>\n<p>Medians across seeds, as written to "
            "summary.json. Something new is a level that unlocks a card, the first of an item "
            "(research, a PC part, an office, a business, a room object, a company's share) or "
            "a quest of a new kind.</p>\n<table>\n<tr><th>figure</th><th>target</th>";
    for (const PlaySummary& p : policies) html << "<th>" << PolicyName(p.policy) << "</th>";
    html << "</tr>\n";
    for (const LivedTarget& t : targets) {
        html << "<tr><td>" << Escaped(t.name) << "</td><td>" << Escaped(t.target) << "</td>";
        for (const PlaySummary& p : policies) {
            html << "<td";
            // An empty std::function must not be called, so it is tested before use.
            if (t.met) html << " class=\"" << (t.met(p) ? "met" : "missed") << "\"";
            html << ">" << Escaped(t.figure(p)) << "</td>";
        }
        html << "</tr>\n";
    }
    html << "</table>\n";

    html << "<h2>Milestones of both policies</h2>\n<table>\n<tr><th>milestone</th>";
    for (const PlaySummary& p : policies)
        html << "<th>" << PolicyName(p.policy) << ", hours of play</th><th>seeds</th>";
    html << "</tr>\n";
    for (std::size_t m = 0; m < rows.front().size(); ++m) {
        html << "<tr><td>" << Escaped(rows.front()[m].name) << "</td>";
        for (const auto& policy_rows : rows) {
            // Both lists of rows are built from the same names, so index m is the same milestone
            // for both policies.
            const MilestoneRow& r = policy_rows[m];
            html << "<td>" << PlayTime(r.when.median) << "</td><td>" << r.reached << "</td>";
        }
        html << "</tr>\n";
    }
    html << "</table>\n";
}

nlohmann::ordered_json SummaryFigures(const PlaySummary& s) {
    // The ordered variant writes the keys in the order they are set here, where the plain json
    // type would sort them by name.
    nlohmann::ordered_json j;
    j["policy"] = PolicyName(s.policy);
    j["seeds"] = s.seeds;
    j["hours_played"] = s.hours_played;
    // Set explicitly so that an empty list is written as [] and not as null.
    j["blocked_quests"] = nlohmann::ordered_json::array();
    for (const BlockedQuest& b : s.blocked_quests)
        j["blocked_quests"].push_back(
            {{"index", b.index}, {"type", b.type}, {"minutes", b.minutes}});
    j["longest_gap_minutes_0_40h"] = s.longest_gap_minutes_0_40h;
    j["longest_gap_minutes_40_150h"] = s.longest_gap_minutes_40_150h;
    j["gap_0_40h_starts_hours"] = s.gap_0_40h_starts_hours;
    j["gap_40_150h_starts_hours"] = s.gap_40_150h_starts_hours;
    j["last_unlock_hours"] = s.last_unlock_hours;
    j["project_money_share_3_100h"] = s.project_money_share_3_100h;
    j["score_first_projects"] = s.score_first_projects;
    return j;
}

// The policy asked for at the top, each of its seeds, and the other policy beside it.
std::string SummaryJson(const std::vector<SeedRun>& runs, const PlaySummary& main,
                        const PlaySummary& other) {
    nlohmann::ordered_json j = SummaryFigures(main);
    j["per_seed"] = nlohmann::ordered_json::array();
    // Summarize with a single run gives that seed's own figures. All its blocked quests are listed
    // then, since one entry out of one seed passes the test for most seeds.
    for (const SeedRun& r : runs)
        if (r.policy == main.policy)
            j["per_seed"].push_back(SummaryFigures(Summarize({r}, r.policy)));
    j["other_policy"] = SummaryFigures(other);
    return j.dump(2) + "\n";
}

// The caller passes the runs of the policy asked for. The other policy's days go into the charts
// of scores and the comparison tables, not here.
void WriteDaysCsv(std::ostream& csv, const std::vector<SeedRun>& runs) {
    csv << "seed,day,level,money,fans,employees,businesses,quest";
    for (const FlowName& n : kFlowNames) csv << ",earned " << n.earned;
    for (const FlowName& n : kFlowNames) csv << ",spent " << n.spent;
    csv << '\n';
    char line[64];
    for (const SeedRun& r : runs) {
        for (const ReportDay& d : r.days) {
            csv << r.seed << ',' << d.day << ',' << d.level;
            std::snprintf(line, sizeof line, ",%.2f,%.2f", d.money, d.fans);
            csv << line << ',' << d.employees << ',' << d.businesses << ',' << d.quest;
            for (const double v : d.earned) csv << Format(",%.2f", v);
            for (const double v : d.spent) csv << Format(",%.2f", v);
            csv << '\n';
        }
    }
}

std::vector<ReportChart> Charts(const std::vector<SeedRun>& runs) {
    struct Metric {
        // A bare file name. It serves both as the place to paint to, under the report folder, and
        // as the source of the image in the page, which lies in the same folder.
        const char* file;
        const char* title;
        bool money, log_scale;
        DayValue value;
    };
    const Metric metrics[] = {
        {"money.png", "Money", true, true, [](const ReportDay& d) { return d.money; }},
        {"level.png", "Level", false, false, [](const ReportDay& d) { return d.level; }},
        {"fans.png", "Fans", false, true, [](const ReportDay& d) { return d.fans; }},
        {"employees.png", "Employees", false, false,
         [](const ReportDay& d) { return d.employees; }},
        {"businesses.png", "Businesses owned", false, false,
         [](const ReportDay& d) { return d.businesses; }},
        {"quests.png", "Quest index", false, false, [](const ReportDay& d) { return d.quest; }},
    };
    std::vector<ReportChart> charts;
    // The index also picks the line's colour, so there may be no more metrics than palette
    // entries.
    for (std::size_t i = 0; i < std::size(metrics); ++i) {
        const Metric& m = metrics[i];
        charts.push_back({m.file,
                          m.title,
                          m.money,
                          m.log_scale,
                          {MetricLine(runs, "median", kPalette[i], m.value)},
                          ""});
    }
    charts.push_back({"income.png", "Income per day by source", true, true,
                      FlowLines(runs, kIncomeLines, true), ""});
    charts.push_back({"spending.png", "Spending per day by sink", true, true,
                      FlowLines(runs, kSpendingLines, false), ""});
    return charts;
}

// The first projects' review scores by policy: the screen player's should climb.
ReportChart ScoreChart(const std::vector<PlaySummary>& policies) {
    ReportChart chart{"scores.png", "Review scores of the first projects (median by project)",
                      false,        false,
                      {},           "project, in order of release"};
    for (std::size_t p = 0; p < policies.size(); ++p) {
        ReportLine line{PolicyName(policies[p].policy), kPalette[p], {}, {}, {}};
        const auto& scores = policies[p].score_first_projects;
        // Projects are numbered from 1 on the axis. Only the median is filled; the line has no low
        // or high points.
        for (std::size_t k = 0; k < scores.size(); ++k)
            line.median.push_back({static_cast<float>(k + 1), static_cast<float>(scores[k])});
        chart.lines.push_back(std::move(line));
    }
    return chart;
}

}  // namespace

// ---------------------------------------------------------------- milestones

MilestoneWatch::MilestoneWatch(const GameDatas& catalogue) {
    // Names and tests are added in pairs, and an index means the same milestone in `names_`,
    // `tests_` and `seconds_`. The order here is the order of the page's rows, and the chain's end
    // has to stay last for LongestGap.
    auto add = [this](std::string name, Test test) {
        names_.push_back(std::move(name));
        tests_.push_back(std::move(test));
    };
    // Both conditions are needed. Without player_created, a game that has no player yet would
    // count as past the tutorial whenever tutorial_launched is false.
    add("tutorial end", [](const GameManager& gm, const AutoplayTally&) {
        const auto& p = gm.Model().player_info;
        return p.player_created && !p.tutorial_launched;
    });
    add("level 8", [](const GameManager& gm, const AutoplayTally&) {
        return gm.Model().player_info.level >= 8;
    });
    add("first course", [](const GameManager&, const AutoplayTally& t) { return t.courses > 0; });
    add("first research",
        [](const GameManager&, const AutoplayTally& t) { return t.research > 0; });
    add("first project released",
        [](const GameManager&, const AutoplayTally& t) { return t.projects > 0; });
    add("first hire", [](const GameManager&, const AutoplayTally& t) { return t.hires > 0; });
    add("first office", [](const GameManager& gm, const AutoplayTally&) {
        for (std::size_t o = 0; o < gm.Shop().Offices.size(); ++o)
            if (gm.IsOfficeOwned(static_cast<int>(o))) return true;
        return false;
    });
    add("first business",
        [](const GameManager& gm, const AutoplayTally&) { return Businesses(gm) > 0; });
    add("first share", [](const GameManager& gm, const AutoplayTally&) {
        for (const auto& c : gm.Model().companies.list)
            if (c.my_percentage > 0) return true;
        return false;
    });
    // The chain's last entry is never offered: reaching it is the chain's end.
    const int last = static_cast<int>(catalogue.QuestsDB.size()) - 1;
    // A chain of 45 entries has 44 as its last index and gives quests 10, 20, 30 and 40. A
    // multiple of ten that falls on the last index is left to the chain's end. `q` and `last` are
    // captured by value because the tests are called after the constructor has returned.
    for (int q = 10; q < last; q += 10) {
        add("quest " + std::to_string(q), [q](const GameManager& gm, const AutoplayTally&) {
            return gm.Model().quest_state.current_quest >= q;
        });
    }
    add("the chain's end", [last](const GameManager& gm, const AutoplayTally&) {
        return last >= 0 && gm.Model().quest_state.current_quest >= last;
    });
    // Sized after the last `add`, so that each test has a slot. A negative time means not reached.
    seconds_.assign(names_.size(), -1.0);
}

void MilestoneWatch::Check(const GameManager& gm, const AutoplayTally& tally, double seconds) {
    // Runs after each frame, so once all milestones are reached the tests are not gone through
    // again.
    if (reached_ == tests_.size()) return;
    for (std::size_t i = 0; i < tests_.size(); ++i) {
        // The first time stays. A condition that later turns false again, such as a share that is
        // sold, does not take a milestone back.
        if (seconds_[i] >= 0 || !tests_[i](gm, tally)) continue;
        seconds_[i] = seconds;
        ++reached_;
    }
}

// ---------------------------------------------------------------- what a player lives through

PlayWatch::PlayWatch(const GameManager& gm) {
    // The set puts the levels in rising order and drops repeats, and next_unlock_ relies on that
    // order. Two courses and an office that all need level 5 make one moment.
    std::set<int> levels;
    for (const auto& p : gm.Database().PC_Monitors) levels.insert(p.need_level);
    for (const auto& p : gm.Database().PC_Blocks) levels.insert(p.need_level);
    for (const auto& c : gm.Shop().Courses) levels.insert(c.LevelNeed);
    for (const auto& f : gm.Shop().Fridge) levels.insert(f.RequiredLevel);
    for (const auto& o : gm.Shop().Offices) levels.insert(o.level_need);
    // The level a new game starts at opens nothing new.
    for (const int level : levels)
        if (level > 1) unlock_levels_.push_back(level);
    // What a new game owns from the start is the baseline, so it is not reported as a new item in
    // the first frame.
    owned_ = Owned(gm);
}

// Everything the player has the first of: research items, PC parts, offices, businesses,
// room objects and companies with a share.
int PlayWatch::Owned(const GameManager& gm) const {
    const auto& m = gm.Model();
    // The two PC fields are numbers and not flags, so each step up in a box or a monitor raises
    // the sum.
    int n =
        static_cast<int>(m.research.list.size()) + m.room_state.pc_box + m.room_state.pc_monitor;
    for (std::size_t o = 0; o < gm.Shop().Offices.size(); ++o)
        n += gm.IsOfficeOwned(static_cast<int>(o));
    n += Businesses(gm);
    for (std::size_t r = 0; r < gm.Shop().RoomObjects.size(); ++r)
        n += gm.IsRoomObjectOwned(static_cast<int>(r));
    for (const auto& c : m.companies.list) n += c.my_percentage > 0;
    return n;
}

void PlayWatch::Check(const GameManager& gm, double seconds) {
    const int level = gm.Model().player_info.level;
    // A loop, because a single frame can pass several thresholds. Going from level 4 to 9 past
    // unlocks at 5 and 8 records two moments at the same second. The index only moves forward, so
    // an unlock is reported once.
    while (next_unlock_ < unlock_levels_.size() && level >= unlock_levels_[next_unlock_]) {
        moments_.push_back({seconds, MomentKind::Unlock});
        ++next_unlock_;
    }
    const int owned = Owned(gm);
    // Compared with the frame before. Several purchases in one frame make one moment, and a
    // falling count makes none.
    if (owned > owned_) moments_.push_back({seconds, MomentKind::NewItem});
    owned_ = owned;

    const auto& q = gm.Model().quest_state;
    const auto& chain = gm.Database().QuestsDB;
    // Guards the lookup in the chain below. It also means that quest_ holds only valid indices
    // once it has been set.
    if (q.current_quest < 0 || static_cast<std::size_t>(q.current_quest) >= chain.size()) return;
    if (q.current_quest != quest_) {
        // Must come before the fields are overwritten, as QuestEnds reads the old quest's index
        // and times. A negative quest_ means that no quest has been seen yet.
        if (quest_ >= 0) QuestEnds(gm, seconds);
        quest_ = q.current_quest;
        counter_ = q.cuest_counter;
        moved_at_ = seconds;
        longest_still_ = 0;
        const std::string& type = chain[static_cast<std::size_t>(quest_)].type;
        if (std::find(quest_types_seen_.begin(), quest_types_seen_.end(), type) ==
            quest_types_seen_.end()) {
            quest_types_seen_.push_back(type);
            moments_.push_back({seconds, MomentKind::NewQuestType});
        }
    } else if (q.cuest_counter != counter_) {
        // Closes the stretch that ended with this change of the counter. The stretch still open is
        // added by QuestEnds.
        longest_still_ = std::max(longest_still_, seconds - moved_at_);
        counter_ = q.cuest_counter;
        moved_at_ = seconds;
    }
}

void PlayWatch::QuestEnds(const GameManager& gm, double seconds) {
    // Includes the time since the counter last moved. A quest that starts at 0, moves at 600 and
    // 3,000 seconds and ends at 3,600 has stretches of 600, 2,400 and 600, so it is listed with 40
    // minutes. Exactly 30 minutes does not count as blocked.
    const double still = std::max(longest_still_, seconds - moved_at_);
    if (still <= kBlockedAfter) return;
    const auto& chain = gm.Database().QuestsDB;
    blocked_.push_back({quest_, chain[static_cast<std::size_t>(quest_)].type, still / 60});
}

void PlayWatch::Finish(const GameManager& gm, double seconds) {
    // The chain's last entry is never offered: waiting there is the chain's end, not a block.
    const int last = static_cast<int>(gm.Database().QuestsDB.size()) - 1;
    // The quest in progress when the run stops has not been closed by a change of quest, so its
    // time is measured here. Call it once, after the last Check.
    if (quest_ >= 0 && quest_ < last) QuestEnds(gm, seconds);
}

SeedRun PlaySeed(const SimOptions& options, int days, std::vector<std::string>* milestone_names) {
    // Plays one seed from start to end. The manager lives as long as `sim`, so it is gone before a
    // caller in the same process plays the next seed. `milestone_names` may be null, as it is in
    // the child processes.
    Simulation sim(options);
    MilestoneWatch watch(sim.manager().Database());
    PlayWatch play(sim.manager());
    if (milestone_names) *milestone_names = watch.names();
    SeedRun run;
    run.seed = options.seed;
    run.policy = options.policy;
    double seconds = 0;
    // A copy, not a reference, because the ledger goes on changing while the day is played.
    MoneyLedger before = sim.manager().Ledger();
    for (int d = 0; d < days; ++d) {
        const int day = sim.manager().Model().player_info.day_number;
        int sold_level = 0;
        double sold_money = 0;
        while (sim.manager().Model().player_info.day_number == day) {
            const GameModel& before_frame = sim.manager().Model();
            // Level and money are copied before the frame. If the studio is sold during it, the
            // model afterwards belongs to the new career, and what the old one stood at could not
            // be read any more.
            const int careers = before_frame.legacy.careers;
            const int level = before_frame.player_info.level;
            const double money = before_frame.player_info.money;
            sim.Frame();
            if (sim.manager().Model().legacy.careers != careers) {
                sold_level = level;
                sold_money = money;
            }
            // A sixteenth of a second is a power of two, so the sum stays exact: 3,840 frames make
            // 240 seconds. The watches run after each frame, so their times are right to within
            // one frame.
            seconds += options.frame;
            watch.Check(sim.manager(), sim.player().tally(), seconds);
            play.Check(sim.manager(), seconds);
        }
        const GameManager& gm = sim.manager();
        const auto& m = gm.Model();
        ReportDay row;
        row.day = m.player_info.day_number;
        row.level = m.player_info.level;
        row.money = m.player_info.money;
        row.fans = m.game_state.current_fans;
        row.employees = Employees(m.team);
        row.businesses = Businesses(gm);
        row.quest = m.quest_state.current_quest;
        // `careers` counts the sales so far, so the first career is 1. CareerDays and WriteCareers
        // depend on this numbering.
        row.career = m.legacy.careers + 1;
        row.sold_level = sold_level;
        row.sold_money = sold_money;
        const MoneyLedger& now = gm.Ledger();
        for (std::size_t f = 0; f < kMoneyFlows; ++f) {
            // The day's flow is the difference between the ledger now and the copy taken at the
            // end of the day before. A total that goes from 500 to 650 gives 150 for the day.
            row.earned[f] = now.earned[f] - before.earned[f];
            row.spent[f] = now.spent[f] - before.spent[f];
        }
        before = now;
        run.days.push_back(row);
    }
    // Must come before `blocked()` is read, or the quest still open at the end would be left out.
    play.Finish(sim.manager(), seconds);
    run.milestones = watch.seconds();
    run.seconds = seconds;
    run.moments = play.moments();
    run.blocked = play.blocked();
    run.scores = sim.player().tally().scores;
    return run;
}

PlaySummary Summarize(const std::vector<SeedRun>& all, Policy policy) {
    PlaySummary sum;
    sum.policy = policy;
    std::vector<const SeedRun*> runs;
    for (const SeedRun& r : all)
        if (r.policy == policy) runs.push_back(&r);
    // Without a run of this policy the summary keeps its defaults, and no seeds are listed.
    if (runs.empty()) return sum;
    std::vector<double> hours, early, late, early_at, late_at, unlock, share;
    std::map<int, std::vector<double>> blocked;  // quest index: minutes in each seed it blocked
    std::map<int, std::string> types;
    std::size_t projects = 0;
    for (const SeedRun* r : runs) {
        sum.seeds.push_back(r->seed);
        hours.push_back(r->seconds / kHour);
        const Quiet first = LongestQuiet(r->moments, 0, std::min(r->seconds, kEarlyEnd));
        const Quiet second = LongestQuiet(r->moments, kEarlyEnd, std::min(r->seconds, kLateEnd));
        early.push_back(first.seconds / 60);
        late.push_back(second.seconds / 60);
        early_at.push_back(first.starts / kHour);
        late_at.push_back(second.starts / kHour);
        // New kinds of quest are left out here, as this figure is about unlocks and items. It
        // stays 0 for a seed that had neither.
        double last = 0;
        for (const Moment& m : r->moments)
            if (m.kind != MomentKind::NewQuestType) last = std::max(last, m.seconds);
        unlock.push_back(last / kHour);
        double from_projects = 0, earned = 0;
        for (std::size_t i = 0; i < r->days.size(); ++i) {
            const double day_start = static_cast<double>(i) * kDaySeconds;
            // A day is counted by the second at which it starts, so the day beginning at exactly
            // three hours is in and the one beginning at exactly a hundred hours is out.
            if (day_start < kShareFrom || day_start >= kShareTo) continue;
            from_projects += r->days[i].earned[static_cast<std::size_t>(MoneyFlow::Projects)];
            for (const double v : r->days[i].earned) earned += v;
        }
        // A run shorter than three hours has no such days, and 0 stands in for a division by zero.
        share.push_back(earned > 0 ? from_projects / earned : 0);
        for (const BlockedQuest& b : r->blocked) {
            blocked[b.index].push_back(b.minutes);
            types[b.index] = b.type;
        }
        // The largest number of projects over all seeds. That way each position below has at least
        // one score behind it.
        projects = std::max(projects, r->scores.size());
    }
    sum.hours_played = SpreadOf(hours).median;
    sum.longest_gap_minutes_0_40h = SpreadOf(early).median;
    sum.longest_gap_minutes_40_150h = SpreadOf(late).median;
    sum.gap_0_40h_starts_hours = SpreadOf(early_at).median;
    sum.gap_40_150h_starts_hours = SpreadOf(late_at).median;
    sum.last_unlock_hours = SpreadOf(unlock).median;
    sum.project_money_share_3_100h = SpreadOf(share).median;
    for (const auto& [index, minutes] : blocked) {
        // More than half is required: with 4 seeds, 2 entries are dropped (4 <= 4) and 3 are kept.
        // The median is taken over the entries present, not over seeds that were not blocked.
        if (minutes.size() * 2 <= runs.size()) continue;  // not in most seeds
        sum.blocked_quests.push_back({index, types[index], SpreadOf(minutes).median});
    }
    for (std::size_t k = 0; k < projects; ++k) {
        std::vector<double> scores;
        // Later projects may rest on fewer seeds than early ones, since a seed that released fewer
        // is skipped and not counted as 0.
        for (const SeedRun* r : runs)
            if (k < r->scores.size()) scores.push_back(r->scores[k]);
        sum.score_first_projects.push_back(SpreadOf(scores).median);
    }
    return sum;
}

int WriteBalanceReport(const ReportOptions& o, std::ostream& err) {
    // Returns 2 when the options or the folder are unusable, 3 when playing or writing fails, and
    // 0 when the report is complete. Zero days are refused here because the code below takes the
    // last day of the first run.
    if (o.days < 1) {
        err << "quillmoor sim: a report needs at least one day\n";
        return 2;
    }
    std::error_code ec;
    fs::create_directories(o.dir, ec);
    if (ec || !fs::is_directory(o.dir)) {
        err << "quillmoor sim: cannot make the report folder " << o.dir << ": "
            << (ec ? ec.message() : "it is not a folder") << '\n';
        return 2;
    }
    // Every seed is played by both policies: the one asked for, and the other beside it.
    std::vector<SimOptions> tasks;
    // The policy asked for comes first with all its seeds, then the other one. Seeds 1 to 10 make
    // 20 tasks.
    for (const Policy policy : {o.policy, OtherPolicy(o.policy)})
        for (const std::uint64_t seed : SeedsOf(o)) tasks.push_back(SeedOptions(o, seed, policy));
    // hardware_concurrency may return 0 when the number is not known, so at least one core is
    // assumed.
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    std::size_t jobs = o.jobs > 0 ? static_cast<std::size_t>(o.jobs) : cores;
    // Without a number asked for, all cores are used. A request for 16 jobs on 8 cores with 20
    // tasks runs 8 at a time.
    jobs = std::min({jobs, cores, tasks.size()});

    // Sized beforehand because results are stored by task index, in whatever order the seeds
    // finish.
    std::vector<SeedRun> all(tasks.size());
    std::vector<std::string> names;
    try {
        if (jobs <= 1) {
            for (std::size_t i = 0; i < tasks.size(); ++i) {
                all[i] = PlaySeed(tasks[i], o.days, &names);
                err << "sim: seed " << TaskName(tasks[i]) << " done\n";
            }
        } else if (!PlayInProcesses(o, tasks, jobs, all, names, err)) {
            return 3;
        }
    } catch (const std::exception& e) {
        err << "quillmoor sim: " << e.what() << '\n';
        return 3;
    }
    std::vector<SeedRun> runs, others;
    // Splits the runs by policy and keeps the order of the seeds within each half. `all` is moved
    // from and must not be read after this.
    for (SeedRun& r : all) (r.policy == o.policy ? runs : others).push_back(std::move(r));

    const std::vector<MilestoneRow> rows = MilestoneRows(runs, names);
    const std::vector<MilestoneRow> other_rows = MilestoneRows(others, names);
    const PlaySummary summary = Summarize(runs, o.policy);
    const PlaySummary other = Summarize(others, OtherPolicy(o.policy));
    std::vector<ReportChart> charts = Charts(runs);
    charts.push_back(ScoreChart({summary, other}));
    ReportPainter painter(o.assets, kPictureWidth, kPictureHeight);
    for (const ReportChart& c : charts) {
        if (!painter.Paint(c, o.dir / c.file)) {
            err << "quillmoor sim: cannot write the chart " << (o.dir / c.file) << '\n';
            return 3;
        }
    }
    std::ofstream csv(o.dir / "days.csv");
    WriteDaysCsv(csv, runs);
    std::ofstream html(o.dir / "report.html");
    WritePage(html, o, runs, rows, charts);
    // The sections follow WritePage on the same stream, and the closing tags come after the last
    // of them.
    WriteLivedThrough(html, {summary, other}, {rows, other_rows});
    if (o.careers > 1) WriteCareers(html, o, others);
    html << "</body>\n</html>\n";
    std::ofstream json(o.dir / "summary.json");
    json << SummaryJson(runs, summary, other);
    // The files are closed before they are tested, so that a write which fails at the final flush,
    // as on a full disk, still leads to an error and status 3.
    csv.close();
    html.close();
    json.close();
    if (!csv || !html || !json) {
        err << "quillmoor sim: cannot write the report in " << o.dir << '\n';
        return 3;
    }
    err << "sim: report written to " << (o.dir / "report.html") << '\n';
    return 0;
}

}  // namespace quill
