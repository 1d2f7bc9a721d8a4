// One running game without a window: the string tables, the manager and its scene switcher.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "core/game_manager.h"
#include "engine/headless_app.h"
#include "engine/window_app.h"
#include "services/services.h"
#include "text/localization_manager.h"

namespace quill {

// The manager's scene switching on top of the engine's scenes. A name with no scene built
// for it still becomes the active name, so the rules run in "GameScene" without an office.
class EngineScenes final : public SceneLoader {
  public:
    explicit EngineScenes(engine::SceneManager& scenes) : scenes_(scenes) {}
    // Deferred to the end of the frame, as the engine loads scenes.
    void LoadScene(const std::string& name) override;
    // Right away: the script's `scene` command and the first scene of a run.
    void LoadSceneNow(const std::string& name);
    std::string ActiveSceneName() const override;

  private:
    engine::SceneManager& scenes_;
    std::string unbuilt_;  // the active name when no scene is registered for it
};

// Registers every scene the game can show.
void RegisterGameScenes(engine::SceneManager& scenes);

// The data folder cannot be had: the message for the player and the exit status.
class DataFolderError final : public std::runtime_error {
  public:
    DataFolderError(const std::string& message, int status)
        : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

  private:
    int status_;
};

// Exit statuses of a data folder that is unusable (as for broken shipped data) or in use.
inline constexpr int kExitUnusableFolder = 3;
inline constexpr int kExitFolderInUse = 4;
// The game could not be saved when it quit (the data folder lost, the disk full).
inline constexpr int kExitNotSaved = 5;

// Takes `folder` for this process (creating it when missing) and makes it the data folder;
// throws DataFolderError, touching no file, when it is in use or unusable.
engine::DataFolderLock ClaimDataFolder(const std::filesystem::path& folder);

struct SessionOptions {
    std::filesystem::path assets;
    std::filesystem::path data_dir;
    std::uint64_t seed = 1;
    bool windowed = false;  // a real window and sound; otherwise the headless backend
    // A window's log goes to "quillmoor.log" in the data folder, its terminal gets only
    // warnings and errors; this sends every line there too.
    bool full_log_to_stderr = false;
    // Headless: every frame drawn offscreen whole, so the drawing's cost shows in the process.
    bool draw_every_frame = false;
};

class Session final {
  public:
    explicit Session(SessionOptions options);
    ~Session();

    GameManager& manager() { return *manager_; }
    EngineScenes& scenes() { return scenes_; }
    services::Services& services() { return services_; }
    engine::Engine& engine() { return window_ ? window_->engine() : headless_->engine(); }
    // The harness of a headless session (tap, text, screenshots); null in a window.
    engine::HeadlessApp* headless() { return headless_.get(); }
    // Opens the window and plays until it is closed; the exit status (1: no window).
    int RunWindow();
    // The game in the office is saved as the app quits: nothing played since the last
    // autosave is lost.
    void SaveOnQuit();
    // After the save on quit: 0, or kExitNotSaved with a line on standard error when the last
    // save of the game did not reach the disk.
    int QuitStatus() const;
    const SessionOptions& options() const { return options_; }

    // Runs engine frames of `dt` seconds; the manager updates inside each.
    void RunFrames(int frames, float dt);
    // Drops the manager and starts a new one from the files, as a restart of the app does.
    void Reload();

  private:
    void CreateManager();

    SessionOptions options_;
    // Declared first: released only after the manager's last save.
    engine::DataFolderLock folder_lock_;
    bool log_to_file_ = false;
    LocalizationManager locale_;
    // The desktop services from the data folder's configuration; they outlive a reload.
    services::Services services_;
    std::unique_ptr<engine::HeadlessApp> headless_;
    std::unique_ptr<engine::WindowApp> window_;
    EngineScenes scenes_;
    std::unique_ptr<GameManager> manager_;
    // Frames drive the manager: its saves wait for the end of the frame (or the script's
    // next command), and go before the manager does.
    std::optional<GameManager::SaveBatch> frame_saves_;
    Subscription fullscreen_sub_;
};

// The assets folder: the one given, else beside the executable, else the source tree's.
std::filesystem::path FindAssets(const std::filesystem::path& given, const char* argv0);

}  // namespace quill
