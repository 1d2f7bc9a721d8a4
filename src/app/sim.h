// `quillmoor sim`: the automatic player runs a headless game day after day and the table of
// its progress is printed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/autoplayer.h"
#include "core/game_manager.h"
#include "text/localization_manager.h"

namespace quill {

// Sixteen frames a second: a power of two, so the clocks add up without rounding, and the
// 4-second tick and the 240-second day land within a frame of where 60 frames put them.
inline constexpr float kSimFrame = 1.0f / 16.0f;

struct SimOptions {
    int days = 365;
    std::uint64_t seed = 1;
    std::filesystem::path assets;
    // Empty: a fresh temporary folder, removed afterwards.
    std::filesystem::path data_dir;
    float frame = kSimFrame;
    Policy policy = Policy::Optimal;
    // Careers played: the automatic player sells the studio at each threshold until the
    // last one begins.
    int careers = 1;
};

// One line of the table: the game as it stands when a day begins.
struct SimDay {
    int day = 0;
    int level = 0;
    double money = 0;
    double rockets = 0;
    double fans = 0;
    int contracts = 0;
    int courses = 0;
    int research = 0;
    int projects = 0;
    int employees = 0;
    int quest = 0;
};

// The manager sees the office open, but no scene is built: the automatic player stands in for
// the office's controller, its timers included, so nothing plays twice.
class OfficeWithoutScene final : public SceneLoader {
  public:
    void LoadScene(const std::string& name) override { active_ = name; }
    std::string ActiveSceneName() const override { return active_; }

  private:
    std::string active_ = "GameScene";
};

// The rules of a headless game with the automatic player at the controls.
class Simulation final {
  public:
    explicit Simulation(SimOptions options);
    ~Simulation();
    Simulation(const Simulation&) = delete;
    Simulation& operator=(const Simulation&) = delete;

    // One frame of the game, then the player's part of it, then the saves it asked for.
    void Frame();
    // Frames until the day number moves on.
    void RunDay();
    SimDay Row() const;

    GameManager& manager() { return *manager_; }
    // Drops the manager and starts a new one from the files, as a restart of the app does.
    void Reload();
    Autoplayer& player() { return *player_; }
    const SimOptions& options() const { return options_; }
    int warnings() const { return warnings_; }
    int errors() const { return errors_; }
    // Files written so far, saves of the game and of the settings alike.
    int saves() const { return saves_; }
    const std::vector<std::string>& first_problems() const { return first_problems_; }

  private:
    SimOptions options_;
    engine::DataFolderLock folder_lock_;
    std::filesystem::path temp_dir_;
    LocalizationManager tables_;
    OfficeWithoutScene scenes_;
    std::unique_ptr<GameManager> manager_;
    // Holds the saves back until the frame (or, in the run's own folder, the day) ends.
    std::optional<GameManager::SaveBatch> frame_saves_;
    std::unique_ptr<Autoplayer> player_;
    engine::LogSubscription log_;
    int warnings_ = 0;
    int errors_ = 0;
    int saves_ = 0;
    std::vector<std::string> first_problems_;
};

// The table's header and one row, as printed; the CSV has the same columns.
void PrintSimHeader(std::ostream& out);
void PrintSimRow(std::ostream& out, const SimDay& row);
void PrintSimCsvHeader(std::ostream& out);
void PrintSimCsvRow(std::ostream& out, const SimDay& row);

// `sim --days N --seed S [--policy P] [--csv FILE] [--data-dir DIR] [--assets DIR]`; returns
// the exit status.
int RunSimCommand(const std::vector<std::string>& args, const char* argv0);

}  // namespace quill
