// One running game without a window: the string tables, the manager and its scene switcher.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/game_manager.h"
#include "frontend/localization_manager.h"

namespace quill {

// Scene switching for a game without the engine's scenes: the name is the scene.
class NamedScenes final : public SceneLoader {
public:
    void LoadScene(const std::string& name) override { active_ = name; }
    std::string ActiveSceneName() const override { return active_; }

private:
    std::string active_;
};

struct SessionOptions {
    std::filesystem::path assets;
    std::filesystem::path data_dir;
    std::uint64_t seed = 1;
};

class Session final {
public:
    explicit Session(SessionOptions options);
    ~Session();

    GameManager& manager() { return *manager_; }
    NamedScenes& scenes() { return scenes_; }
    const SessionOptions& options() const { return options_; }

    // Runs frames of `dt` seconds through the manager.
    void RunFrames(int frames, float dt);
    // Drops the manager and starts a new one from the files, as a restart of the app does.
    void Reload();

private:
    void CreateManager();

    SessionOptions options_;
    LocalizationManager locale_;
    NamedScenes scenes_;
    std::unique_ptr<GameManager> manager_;
};

// The assets folder: the one given, else beside the executable, else the source tree's.
std::filesystem::path FindAssets(const std::filesystem::path& given, const char* argv0);

}  // namespace quill
