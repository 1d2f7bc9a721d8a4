// The folder-backed game services: slots as files written atomically, achievement and score
// records.
#include "services/desktop_game_services.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>
#include <system_error>
#include <utility>

#include "platform/platform.h"

namespace quill::services {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Keeps saved games and progress records in one folder and answers requests through a queue.
// Requests that carry a callback only push a closure; the checks, file access and callback happen
// when Pump() delivers it, so sign-in and folder state are judged at that moment. A saved game
// must be opened after authentication to get a handle, which reading and committing then look up.
// Achievement and score reports share one read, change and write cycle over a single JSON file,
// which the listing methods read directly.
const char* const kRecordsFile = "game_records.json";
const char* const kSlotExtension = ".json";
constexpr std::string_view kAchievementPrefix = "achievement_";
constexpr std::string_view kLeaderboardPrefix = "leaderboard_";

// The goals of the incremental achievements, as the platform's console defines them; every
// other achievement is unlocked in one report.
struct Goal {
    std::string_view key;
    int steps;
};
// Looked up by configuration key, not by service identifier, so a report must first map its
// identifier back to a key.
constexpr std::array<Goal, 9> kGoals = {{{"achievement_freelancer", 200},
                                         {"achievement_researcher", 20},
                                         {"achievement_a_long_life", 50},
                                         {"achievement_big_eater", 200},
                                         {"achievement_tune_your_pc", 20},
                                         {"achievement_quest_maker", 50},
                                         {"achievement_not_a_baby", 20},
                                         {"achievement_events", 5},
                                         {"achievement_marketolog", 15}}};

int GoalOfKey(std::string_view key) {
    for (const Goal& g : kGoals) {
        if (g.key == key) return g.steps;
    }
    // Zero marks a key without a step goal, which the callers treat as a one-time achievement.
    return 0;
}

// A slot becomes a file name, so only plain names are accepted.
bool IsPlainSlotName(const std::string& slot) {
    // Refusing a leading dot rules out "." and "..", and the character test below rules out path
    // separators, so the slot stays inside the folder.
    if (slot.empty() || slot.front() == '.') return false;
    return std::all_of(slot.begin(), slot.end(), [](char c) {
        // The cast matters because isalnum is undefined for negative char values, which bytes
        // above 127 can be.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

std::string Upper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

DesktopGameServices::DesktopGameServices(fs::path cloud_folder, const ServiceConfig& config)
    : folder_(std::move(cloud_folder)) {
    // Keys without a configured identifier are skipped, so they are not listed. The vector keeps
    // the order of the key list for display, while the map serves the reverse lookup from
    // identifier to key.
    for (const auto key : kAchievementKeys) {
        if (auto id = config.AchievementId(key)) {
            achievements_.emplace_back(std::string(key), *id);
            achievement_keys_.emplace(*id, std::string(key));
        }
    }
    for (const auto key : kLeaderboardKeys) {
        if (auto id = config.LeaderboardId(key)) leaderboards_.emplace_back(std::string(key), *id);
    }
}

bool DesktopGameServices::Reachable() const {
    std::error_code ec;
    // With the error_code overload a file system error reads as unreachable instead of throwing.
    return fs::is_directory(folder_, ec);
}

fs::path DesktopGameServices::SlotPath(const std::string& slot) const {
    return folder_ / (slot + kSlotExtension);
}

fs::path DesktopGameServices::RecordsPath() const {
    return folder_ / kRecordsFile;
}

// ---------------------------------------------------------------- sign-in and slots

void DesktopGameServices::Authenticate(AuthCallback done) {
    answers_.Push([this, done = std::move(done)] {
        // Sign-in is decided here once; later requests test the folder again, since it can
        // disappear while the player stays signed in.
        authenticated_ = Reachable();
        if (!authenticated_) {
            engine::DiagnosticLog::Warning("The cloud folder " + folder_.string() +
                                           " cannot be reached; no cloud save this time");
        }
        if (done) done(authenticated_, authenticated_ ? "Success" : "NetworkError");
    });
}

void DesktopGameServices::OpenSavedGame(const std::string& slot, DataSource, ConflictStrategy,
                                        OpenCallback done) {
    // One copy per slot lives in the folder, so there is never a conflict to resolve.
    answers_.Push([this, slot, done = std::move(done)] {
        // Handle 0 stands for a slot that was not opened. Issued handles start at 1, so a game
        // returned with an error finds nothing in open_slots_ if it is read or committed.
        SavedGame game{slot, {}, 0};
        RequestStatus status = RequestStatus::Success;
        if (!authenticated_) {
            status = RequestStatus::NotAuthenticated;
        } else if (!IsPlainSlotName(slot)) {
            status = RequestStatus::InternalError;
        } else if (!Reachable()) {
            status = RequestStatus::NetworkError;
        } else {
            // Opening the same slot twice gives two handles, each closed by its own commit.
            game.handle = next_handle_++;
            open_slots_[game.handle] = slot;
        }
        if (done) done(status, game);
    });
}

void DesktopGameServices::ReadSavedGame(const SavedGame& game, ReadCallback done) {
    answers_.Push([this, game, done = std::move(done)] {
        // Stays empty with Success when the slot has no file yet, so a first-time player gets no
        // bytes rather than an error.
        std::vector<std::uint8_t> bytes;
        RequestStatus status = RequestStatus::Success;
        const auto slot = open_slots_.find(game.handle);
        if (!authenticated_) {
            status = RequestStatus::NotAuthenticated;
        } else if (slot == open_slots_.end()) {
            status = RequestStatus::InternalError;
        } else if (!Reachable()) {
            status = RequestStatus::NetworkError;
        } else if (const fs::path path = SlotPath(slot->second); engine::FileExists(path)) {
            std::string error;
            if (auto text = engine::ReadWholeFile(path, &error)) {
                bytes.assign(text->begin(), text->end());
            } else {
                engine::DiagnosticLog::Warning("The cloud slot " + path.string() +
                                               " cannot be read (" + error + ")");
                status = RequestStatus::NetworkError;
            }
        }
        if (done) done(status, bytes);
    });
}

void DesktopGameServices::CommitUpdate(const SavedGame& game, const SavedGameUpdate& update,
                                       const std::vector<std::uint8_t>& data, CommitCallback done) {
    // The closure holds copies of the game, the update and the data, so the caller may reuse its
    // buffer before the queue is delivered.
    answers_.Push([this, game, update, data, done = std::move(done)] {
        // The answer carries the new description only if the update asked for the change; the slot
        // file itself receives just the data bytes.
        SavedGame written = game;
        if (update.change_description) written.description = update.description;
        RequestStatus status = RequestStatus::Success;
        const auto slot = open_slots_.find(game.handle);
        if (!authenticated_) {
            status = RequestStatus::NotAuthenticated;
        } else if (slot == open_slots_.end()) {
            status = RequestStatus::InternalError;
        } else if (!Reachable()) {
            status = RequestStatus::NetworkError;
        } else {
            const fs::path path = SlotPath(slot->second);
            const std::string_view content(reinterpret_cast<const char*>(data.data()), data.size());
            const auto result = engine::WriteWholeFileAtomic(path, content);
            if (!result.ok) {
                engine::DiagnosticLog::Warning("The cloud slot " + path.string() +
                                               " cannot be written (" + result.error + ")");
                status = RequestStatus::NetworkError;
            }
        }
        // A commit closes the opened slot, as on the platform.
        if (slot != open_slots_.end()) open_slots_.erase(slot);
        if (done) done(status, written);
    });
}

// ---------------------------------------------------------------- achievements and scores

int DesktopGameServices::GoalOf(const std::string& achievement_id) const {
    const auto it = achievement_keys_.find(achievement_id);
    return it == achievement_keys_.end() ? 0 : GoalOfKey(it->second);
}

std::optional<DesktopGameServices::Records> DesktopGameServices::ReadRecords() const {
    Records records;
    const fs::path path = RecordsPath();
    // No file yet means empty records, which differs from nullopt: UpdateRecords moves the file
    // aside only for the latter.
    if (!engine::FileExists(path)) return records;
    const auto text = engine::ReadWholeFile(path);
    if (!text) return std::nullopt;
    // With exceptions off, broken JSON comes back as a discarded value, which the next line turns
    // into nullopt.
    const json root = json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    if (const auto a = root.find("achievements"); a != root.end() && a->is_object()) {
        for (const auto& [id, entry] : a->items()) {
            // A malformed entry is skipped, or keeps its defaults for a bad field, without
            // rejecting the rest of the file.
            if (!entry.is_object()) continue;
            AchievementRecord r;
            // Clamped while still 64 bits wide, so the narrowing cannot overflow: 5,000,000
            // becomes 1,000,000 and -3 becomes 0.
            if (const auto s = entry.find("steps"); s != entry.end() && s->is_number_integer())
                r.steps = static_cast<int>(
                    std::clamp<std::int64_t>(s->get<std::int64_t>(), 0, 1'000'000));
            if (const auto u = entry.find("unlocked"); u != entry.end() && u->is_boolean())
                r.unlocked = u->get<bool>();
            records.achievements[id] = r;
        }
    }
    if (const auto l = root.find("leaderboards"); l != root.end() && l->is_object()) {
        for (const auto& [id, score] : l->items()) {
            if (score.is_number_integer()) records.scores[id] = score.get<std::int64_t>();
        }
    }
    return records;
}

bool DesktopGameServices::WriteRecords(const Records& records) const {
    // The file is rebuilt from the records alone, so anything ReadRecords skipped is gone after
    // the next write.
    json root = json::object();
    json& achievements = root["achievements"] = json::object();
    for (const auto& [id, r] : records.achievements)
        achievements[id] = {{"steps", r.steps}, {"unlocked", r.unlocked}};
    json& scores = root["leaderboards"] = json::object();
    for (const auto& [id, score] : records.scores) scores[id] = score;
    const auto result = engine::WriteWholeFileAtomic(RecordsPath(), root.dump(2));
    if (!result.ok) {
        engine::DiagnosticLog::Warning("The achievement records " + RecordsPath().string() +
                                       " cannot be written (" + result.error + ")");
    }
    return result.ok;
}

void DesktopGameServices::UpdateRecords(std::function<void(Records&)> change, ReportCallback done) {
    // Reading, changing and writing happen within one queued answer, so each report starts from
    // what the file holds at delivery, including the reports delivered before it.
    answers_.Push([this, change = std::move(change), done = std::move(done)] {
        bool kept = false;
        if (authenticated_ && Reachable()) {
            auto records = ReadRecords();
            if (!records) {
                const fs::path path = RecordsPath();
                const fs::path aside = path.string() + ".unreadable";
                std::error_code ec;
                // An earlier set-aside copy makes way for the new one. Errors from both calls land
                // in `ec` and do not stop the report.
                fs::remove(aside, ec);
                fs::rename(path, aside, ec);
                engine::DiagnosticLog::Warning("The achievement records " + path.string() +
                                               " are unreadable and were moved aside as " +
                                               aside.filename().string());
                // Starts again from empty records, so the current report is still applied and
                // written.
                records.emplace();
            }
            change(*records);
            kept = WriteRecords(*records);
        }
        if (done) done(kept);
    });
}

void DesktopGameServices::ReportProgress(const std::string& achievement_id, double progress,
                                         ReportCallback done) {
    // `progress` is a percentage. The goal is found now, while the change itself waits in the
    // queue.
    const int goal = GoalOf(achievement_id);
    UpdateRecords(
        [achievement_id, progress, goal](Records& records) {
            AchievementRecord& r = records.achievements[achievement_id];
            // NaN would pass through the clamp and make the conversion to int undefined, so such a
            // report leaves steps and unlocked as they were.
            if (!std::isfinite(progress)) return;
            if (goal > 0) {
                // With a goal of 200, 12.6 percent gives 25.2 and counts as 25 steps. Taking the
                // maximum below means a later, lower report does not undo progress.
                const double reached = std::clamp(progress, 0.0, 100.0) / 100.0 * goal;
                r.steps = std::max(r.steps, static_cast<int>(std::floor(reached)));
                if (r.steps >= goal) r.unlocked = true;
            } else if (progress >= 100.0) {
                r.unlocked = true;
            }
        },
        std::move(done));
}

void DesktopGameServices::IncrementAchievement(const std::string& achievement_id, int steps,
                                               ReportCallback done) {
    // Raising the goal to at least 1 lets a one-time achievement unlock on its first positive
    // increment.
    const int goal = std::max(1, GoalOf(achievement_id));
    UpdateRecords(
        [achievement_id, steps, goal](Records& records) {
            AchievementRecord& r = records.achievements[achievement_id];
            if (steps <= 0) return;
            // Limiting the increment to the goal before adding keeps the sum from overflowing.
            // With a goal of 20 and 15 steps stored, an increment of 10 stops at 20 and unlocks.
            r.steps = std::min(goal, r.steps + std::min(steps, goal));
            if (r.steps >= goal) r.unlocked = true;
        },
        std::move(done));
}

void DesktopGameServices::ReportScore(const std::string& leaderboard_id, std::int64_t score,
                                      ReportCallback done) {
    UpdateRecords(
        [leaderboard_id, score](Records& records) {
            // emplace leaves an existing score in place, so a first score is stored as it is, even
            // a negative one, and later ones only raise it: 40 stays 40 after a report of 35.
            auto [it, fresh] = records.scores.emplace(leaderboard_id, score);
            if (!fresh) it->second = std::max(it->second, score);
        },
        std::move(done));
}

// ---------------------------------------------------------------- the window's side

ServicesScreen DesktopGameServices::TakeRequestedScreen() {
    // Reading and clearing in one step means each request opens its window once; a second request
    // before that replaces the first.
    return std::exchange(requested_, ServicesScreen::None);
}

std::vector<AchievementView> DesktopGameServices::ListAchievements() const {
    // Unreadable records are shown as no progress; moving the file aside is left to the next
    // report.
    const Records records = ReadRecords().value_or(Records{});
    std::vector<AchievementView> out;
    for (const auto& [key, id] : achievements_) {
        AchievementView v;
        v.key = key;
        // "achievement_events" becomes "events", giving "ACH_events" and "ACH_DESC_events". Letter
        // case is kept here, whereas leaderboard names are put in capitals. The key must be at
        // least as long as the prefix, or substr throws.
        const std::string name = key.substr(kAchievementPrefix.size());
        v.name_key = "ACH_" + name;
        v.description_key = "ACH_DESC_" + name;
        v.goal = GoalOfKey(key);
        if (const auto it = records.achievements.find(id); it != records.achievements.end()) {
            v.steps = it->second.steps;
            v.unlocked = it->second.unlocked;
        }
        out.push_back(std::move(v));
    }
    return out;
}

std::vector<LeaderboardView> DesktopGameServices::ListLeaderboards() const {
    const Records records = ReadRecords().value_or(Records{});
    std::vector<LeaderboardView> out;
    for (const auto& [key, id] : leaderboards_) {
        LeaderboardView v;
        v.key = key;
        v.name_key = "LB_" + Upper(std::string_view(key).substr(kLeaderboardPrefix.size()));
        // `best` stays empty without a recorded score, so the window can tell that apart from a
        // score of 0.
        if (const auto it = records.scores.find(id); it != records.scores.end())
            v.best = it->second;
        out.push_back(std::move(v));
    }
    return out;
}

}  // namespace quill::services
