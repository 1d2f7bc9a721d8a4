// The simulator: a headless game, the automatic player, and the day-by-day table.
#include "app/sim.h"

#include <stdlib.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/session.h"
#include "app/sim_report.h"
#include "core/game_manager.h"
#include "model/catalogue_loader.h"

namespace quill {

namespace fs = std::filesystem;

namespace {

// Plays a headless game with an automatic player for a number of days and prints how it went.
// RunSimCommand parses the options, then either hands a range of seeds to WriteBalanceReport or
// runs one Simulation, printing a Row after each RunDay and a summary at the end. Inside a day,
// Frame updates the manager and then the player until the day number changes. Simulation also
// changes global engine settings, and its destructor turns log echo and write flushing back on.
constexpr std::size_t kProblemsKept = 5;
// Far beyond any balance question; the day number stays an int.
constexpr int kMaxDays = 1'000'000;
// The line every successful file write logs.
constexpr std::string_view kSavedLine = "Файл конфигураций успешно сохранен в: ";

// In memory where the machine has such a folder: the run's files go with it anyway, and on a
// disk's file system a write costs several times more (its blocks, the write-back a rename
// starts) as a long game's save grows. A TMPDIR that was set is where the user wants them.
fs::path MakeTempDataDir() {
    // The parents are tried in order, so a /dev/shm that refuses the folder falls through to the
    // next. The second entry is added unconditionally, which keeps parents.back() valid in the
    // error message.
    std::vector<fs::path> parents;
    std::error_code ec;
    if (::getenv("TMPDIR") == nullptr && fs::is_directory("/dev/shm", ec))
        parents.push_back("/dev/shm");
    parents.push_back(fs::temp_directory_path());
    for (const fs::path& parent : parents) {
        // mkdtemp replaces the X's in this buffer with the name it created, so the string is both
        // input and result, and each parent needs a fresh one.
        std::string pattern = (parent / "quillmoor-sim-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) return pattern;
    }
    throw std::runtime_error("cannot make a temporary data folder in " + parents.back().string());
}

int Employees(const TeamInfo& team) {
    int n = 0;
    for (const auto& m : team.members) n += m.has_employer;
    return n;
}

}  // namespace

Simulation::Simulation(SimOptions options) : options_(std::move(options)) {
    // A non-empty temp_dir_ marks a folder owned by this run: Frame then writes less often and the
    // destructor deletes it. A folder given by the user is locked instead and left in place.
    if (options_.data_dir.empty()) {
        temp_dir_ = MakeTempDataDir();
        engine::SetDataFolder(temp_dir_);
        // The folder goes with the run: its writes need not wait for the disk.
        engine::SetFlushWrites(false);
    } else {
        folder_lock_ = ClaimDataFolder(options_.data_dir);
    }
    // The save lines of every tick would drown the table; problems are counted instead.
    engine::DiagnosticLog::SetEcho(false);
    // Subscribed before the tables load and the manager starts, so problems at start-up count too.
    // The callback holds this, so the subscription must end before the object does.
    log_ = engine::DiagnosticLog::Subscribe(
        [this](const std::string& message, const std::string&, engine::LogKind kind) {
            if (kind == engine::LogKind::Log) {
                if (message.rfind(kSavedLine, 0) == 0) ++saves_;
                return;
            }
            (kind == engine::LogKind::Warning ? warnings_ : errors_) += 1;
            // The counters go on rising after the list is full: 12 warnings give a count of 12 and
            // five texts in the summary.
            if (first_problems_.size() < kProblemsKept) first_problems_.push_back(message);
        });
    tables_.LoadTables(LocalizationManager::ShippedTableFiles(options_.assets));
    Reload();
    player_ = std::make_unique<Autoplayer>(options_.seed, options_.policy);
    player_->careers_to_play = options_.careers;
    player_->Begin();
}

// Serves the first start too, where both resets have nothing to drop. The batch refers to the
// manager, so it goes first, and a new one is opened before Start.
void Simulation::Reload() {
    frame_saves_.reset();
    manager_.reset();
    GameManagerSetup setup;
    setup.assets = options_.assets;
    setup.scenes = &scenes_;
    setup.seed = options_.seed;
    manager_ = std::make_unique<GameManager>(setup);
    frame_saves_.emplace(*manager_);
    manager_->Start();
}

// The player, batch and manager go before the folder, so none of them is left to write into it.
// Echo and flushing are global and are turned back on for whatever runs next in the process. A
// failed removal lands in ec, since an exception leaving a destructor would end the program.
Simulation::~Simulation() {
    player_.reset();
    frame_saves_.reset();
    manager_.reset();
    log_.Reset();
    engine::DiagnosticLog::SetEcho(true);
    if (!temp_dir_.empty()) {
        engine::SetFlushWrites(true);
        std::error_code ec;
        fs::remove_all(temp_dir_, ec);
    }
}

void Simulation::Frame() {
    // Read before the updates, because the day may turn during them. With the run's own folder, a
    // frame that stays in day 12 returns early, and the one that reaches day 13 writes.
    const int day = manager_->Model().player_info.day_number;
    manager_->Update(options_.frame);
    player_->Update(options_.frame);
    // A folder given to the sim is written as the game writes, once a frame. The run's own
    // folder goes with it and nobody reads it meanwhile: the saves of a day are written once,
    // with the day's own save (and before a restart).
    if (!temp_dir_.empty() && manager_->Model().player_info.day_number == day) return;
    manager_->WritePendingSave();
}

// Returns after the frame in which the day number changes, so the model already stands in the next
// day. If it starts on day 4 and the number goes to 5, the Row that follows reports day 5.
void Simulation::RunDay() {
    const int day = manager_->Model().player_info.day_number;
    while (manager_->Model().player_info.day_number == day) Frame();
}

// Contracts, courses, research and projects come from the player's running tally, which is not
// reset here between days, so a day's own work is the difference between two rows. The other
// columns show the state at this moment.
SimDay Simulation::Row() const {
    const GameManager& gm = *GameManager::Instance();
    const auto& m = gm.Model();
    const auto& t = player_->tally();
    SimDay row;
    row.day = m.player_info.day_number;
    row.level = m.player_info.level;
    row.money = m.player_info.money;
    row.rockets = m.player_info.diamonds;
    row.fans = m.game_state.current_fans;
    row.contracts = t.contracts;
    row.courses = t.courses;
    row.research = t.research;
    row.projects = t.projects;
    row.employees = Employees(m.team);
    row.quest = m.quest_state.current_quest;
    return row;
}

void PrintSimHeader(std::ostream& out) {
    char line[160];
    std::snprintf(line, sizeof line, "%5s %5s %15s %8s %10s %9s %7s %8s %8s %9s %5s\n", "day",
                  "level", "money", "rockets", "fans", "contracts", "courses", "research",
                  "projects", "employees", "quest");
    out << line;
}

// The widths repeat those in PrintSimHeader and must change with them. They add up to 89, and with
// ten spaces and the line end to 100 characters. Wider values push the line out, and snprintf cuts
// it at 159.
void PrintSimRow(std::ostream& out, const SimDay& r) {
    char line[160];
    std::snprintf(line, sizeof line, "%5d %5d %15.0f %8.0f %10.0f %9d %7d %8d %8d %9d %5d\n", r.day,
                  r.level, r.money, r.rockets, r.fans, r.contracts, r.courses, r.research,
                  r.projects, r.employees, r.quest);
    out << line;
}

void PrintSimCsvHeader(std::ostream& out) {
    out << "day,level,money,rockets,fans,contracts,courses,research,projects,employees,quest\n";
}

// The fields follow the order of PrintSimCsvHeader. Money and fans keep two decimals here, so
// 1234.56 stays whole where the table shows 1235.
void PrintSimCsvRow(std::ostream& out, const SimDay& r) {
    char line[200];
    std::snprintf(line, sizeof line, "%d,%d,%.2f,%.0f,%.2f,%d,%d,%d,%d,%d,%d\n", r.day, r.level,
                  r.money, r.rockets, r.fans, r.contracts, r.courses, r.research, r.projects,
                  r.employees, r.quest);
    out << line;
}

namespace {

constexpr const char* kSimUsage =
    "usage: quillmoor sim --days N --seed S [--policy P] [--careers C] [--csv FILE]\n"
    "                     [--data-dir DIR] [--assets DIR]\n"
    "       quillmoor sim --days N --seeds A-B --report DIR [--policy P] [--careers C]\n"
    "                     [--jobs N] [--assets DIR]\n"
    "  --policy optimal (the default) or screen: a player who knows only what the screens\n"
    "           show and plays in sessions\n"
    "  --careers C: the studio is sold at each threshold until career C begins (default 1)\n";
// A report of careers side by side shows this many at most.
constexpr int kMaxCareers = 20;
// A report of more seeds than this would be slow to read and heavy to hold.
constexpr std::uint64_t kMaxReportSeeds = 1000;
constexpr int kMaxJobs = 1024;

// "A-B" or a single seed "A".
bool ParseSeedRange(const std::string& text, std::uint64_t& first, std::uint64_t& last) {
    // With no dash, find gives npos and substr takes the whole text, so "7" means seeds 7 to 7.
    const auto dash = text.find('-');
    const auto a = ParseNumberOption<std::uint64_t>(text.substr(0, dash), 0, UINT64_MAX);
    const auto b = dash == std::string::npos
                       ? a
                       : ParseNumberOption<std::uint64_t>(text.substr(dash + 1), 0, UINT64_MAX);
    // The order test comes first so that the unsigned subtraction cannot wrap. The difference is
    // one less than the count: 1-1000 gives 999 and passes, 1-1001 gives 1000 and is refused. The
    // results are written only after every test has passed.
    if (!a || !b || *a > *b || *b - *a >= kMaxReportSeeds) return false;
    first = *a;
    last = *b;
    return true;
}

void PrintSummary(std::ostream& out, Simulation& sim, double cpu_seconds) {
    const AutoplayTally& t = sim.player().tally();
    const SimDay last = sim.Row();
    const auto& m = sim.manager().Model();
    char line[200];
    out << "\nsummary after " << last.day << " days (seed " << sim.options().seed << ", "
        << PolicyName(sim.player().policy()) << " policy)\n";
    std::snprintf(line, sizeof line, "  level %d, money %.0f, rockets %.0f, fans %.0f\n",
                  last.level, last.money, last.rockets, last.fans);
    out << line;
    std::snprintf(line, sizeof line,
                  "  work done: %d contracts, %d courses, %d research items, %d projects; "
                  "%d quests completed\n",
                  t.contracts, t.courses, t.research, t.projects, t.quests);
    out << line;
    std::snprintf(line, sizeof line,
                  "  bought: %d food, %d at the bar, %d energizers, %d PC parts, %d tunings, "
                  "%d repairs\n",
                  t.fridge, t.bar, t.energizers, t.pc_parts, t.tunes, t.repairs);
    out << line;
    std::snprintf(line, sizeof line,
                  "          %d offices, %d businesses, %d room objects, %d shares, %d campaigns, "
                  "%d hires, %d skips\n",
                  t.offices, t.businesses, t.room_objects, t.shares, t.campaigns, t.hires, t.skips);
    out << line;
    std::snprintf(line, sizeof line,
                  "  office: %d bonuses collected, special events %d won / %d lost\n", t.bonuses,
                  t.events_won, t.events_lost);
    out << line;
    if (t.sessions > 0) {
        std::snprintf(line, sizeof line, "  sessions: %d returns after %.0f hours away\n",
                      t.sessions, t.away_seconds / 3600);
        out << line;
    }
    std::snprintf(line, sizeof line,
                  "  perks: speed %d, development %d, design %d, art %d, marketing %d, "
                  "management %d, apps %d, games %d\n",
                  m.player_info.speed, m.player_info.development, m.player_info.design,
                  m.player_info.art, m.player_info.marketing, m.player_info.management,
                  m.player_info.apps, m.player_info.games);
    out << line;
    // The cast keeps the fraction, so 30 files by day 12 print as 2.5 a day, and a last day of 0
    // prints 0.0 instead of dividing by zero.
    std::snprintf(line, sizeof line,
                  "  files written: %d (%.1f a day); log: %d warnings, %d errors\n", sim.saves(),
                  last.day > 0 ? static_cast<double>(sim.saves()) / last.day : 0.0, sim.warnings(),
                  sim.errors());
    out << line;
    for (const CareerSummary& c : m.legacy.hall_of_fame) {
        std::snprintf(line, sizeof line,
                      "  career %d: %d days, level %d, $%.0f earned, %d legacy points\n", c.career,
                      c.days, c.level, c.money_earned, c.legacy_earned);
        out << line;
    }
    for (const auto& p : sim.first_problems()) out << "    " << p << '\n';
    // Timing goes to standard error, so the same seed prints the same standard output.
    out.flush();
    std::snprintf(line, sizeof line, "sim: %d days in %.2f s of CPU (%.0f days/s)\n", last.day,
                  cpu_seconds, cpu_seconds > 0 ? last.day / cpu_seconds : 0.0);
    std::cerr << line;
}

}  // namespace

// Returns 0 after a full run or --help, 2 for wrong arguments or a CSV file that cannot be opened,
// 3 for broken shipped data and other exceptions, and the error's own status for a data folder. In
// report mode the result is that of WriteBalanceReport.
int RunSimCommand(const std::vector<std::string>& args, const char* argv0) {
    SimOptions o;
    fs::path csv, assets, report;
    std::uint64_t first_seed = 0, last_seed = 0;
    bool seed_range = false;
    int jobs = 0;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a == "--help" || a == "-h") {
            std::cout << kSimUsage;
            return 0;
        }
        // Each of these takes the argument after it as its value. This list and the chain below
        // must agree: the chain's last else stores the value as the assets folder, so a name added
        // only here would end up there.
        const bool known = a == "--days" || a == "--seed" || a == "--csv" || a == "--data-dir" ||
                           a == "--assets" || a == "--seeds" || a == "--report" || a == "--jobs" ||
                           a == "--policy" || a == "--careers";
        if (!known) {
            std::cerr << "quillmoor sim: unknown argument \"" << a << "\"\n" << kSimUsage;
            return 2;
        }
        if (i + 1 >= args.size()) {
            std::cerr << "quillmoor sim: " << a << " needs a value\n" << kSimUsage;
            return 2;
        }
        const std::string& v = args[++i];
        // Returns 2 so that a branch can refuse and leave in one statement. The ranges are written
        // out by hand in the messages, so a new kMaxDays, kMaxJobs, kMaxCareers or kMaxReportSeeds
        // needs its text changed as well.
        auto refuse = [&](const char* range) {
            std::cerr << "quillmoor sim: " << a << " wants " << range << ", not \"" << v << "\"\n";
            return 2;
        };
        if (a == "--days") {
            const auto n = ParseNumberOption(v, 0, kMaxDays);
            if (!n) return refuse("a whole number from 0 to 1000000");
            o.days = *n;
        } else if (a == "--seed") {
            const auto n = ParseNumberOption<std::uint64_t>(v, 0, UINT64_MAX);
            if (!n) return refuse("a whole number from 0 to 18446744073709551615");
            o.seed = *n;
        } else if (a == "--seeds") {
            if (!ParseSeedRange(v, first_seed, last_seed))
                return refuse("a range of at most 1000 seeds, such as 1-10");
            seed_range = true;
        } else if (a == "--jobs") {
            const auto n = ParseNumberOption(v, 1, kMaxJobs);
            if (!n) return refuse("a whole number from 1 to 1024");
            jobs = *n;
        } else if (a == "--policy") {
            const auto policy = PolicyNamed(v);
            if (!policy) return refuse("optimal or screen");
            o.policy = *policy;
        } else if (a == "--careers") {
            const auto n = ParseNumberOption(v, 1, kMaxCareers);
            if (!n) return refuse("a whole number from 1 to 20");
            o.careers = *n;
        } else if (a == "--report") {
            report = v;
        } else if (a == "--csv") {
            csv = v;
        } else if (a == "--data-dir") {
            o.data_dir = v;
        } else {
            assets = v;
        }
    }
    o.assets = FindAssets(assets, argv0);
    if (!report.empty() || seed_range || jobs > 0) {
        if (report.empty()) {
            std::cerr << "quillmoor sim: --seeds and --jobs go with --report DIR\n" << kSimUsage;
            return 2;
        }
        if (!csv.empty() || !o.data_dir.empty()) {
            std::cerr << "quillmoor sim: a report plays each seed in a folder of its own and "
                         "writes days.csv beside report.html; --csv and --data-dir are for one "
                         "seed's table\n";
            return 2;
        }
        ReportOptions r;
        r.days = o.days;
        // --seeds wins over --seed if both are given. Without a range, "--seed 7 --report out"
        // plays just seed 7.
        r.first_seed = seed_range ? first_seed : o.seed;
        r.last_seed = seed_range ? last_seed : o.seed;
        r.jobs = jobs;
        r.policy = o.policy;
        r.careers = o.careers;
        r.assets = o.assets;
        r.dir = report;
        return WriteBalanceReport(r, std::cerr);
    }

    std::ofstream csv_out;
    // Opened before the simulation so that a bad path is refused at once, not after the days have
    // been played.
    if (!csv.empty()) {
        csv_out.open(csv);
        if (!csv_out) {
            std::cerr << "quillmoor sim: cannot write " << csv << '\n';
            return 2;
        }
        PrintSimCsvHeader(csv_out);
    }
    try {
        const std::clock_t start = std::clock();
        Simulation sim(o);
        PrintSimHeader(std::cout);
        for (int d = 0; d < o.days; ++d) {
            sim.RunDay();
            const SimDay row = sim.Row();
            PrintSimRow(std::cout, row);
            if (csv_out.is_open()) PrintSimCsvRow(csv_out, row);
        }
        PrintSummary(std::cout, sim, static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC);
    } catch (const CatalogueError& e) {
        std::cerr << "quillmoor sim: the shipped data is broken: " << e.what() << '\n';
        return 3;
    } catch (const DataFolderError& e) {
        // DataFolderError is a std::runtime_error, so its handler must stand ahead of the
        // std::exception one; otherwise a folder in use would exit with 3 instead of 4.
        std::cerr << "quillmoor sim: " << e.what() << '\n';
        return e.status();
    } catch (const std::exception& e) {
        std::cerr << "quillmoor sim: " << e.what() << '\n';
        return 3;
    }
    return 0;
}

}  // namespace quill
