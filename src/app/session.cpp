// A headless game: string tables first, then the manager that reads them at start-up.
#include "app/session.h"

#include <unistd.h>

namespace quill {

namespace fs = std::filesystem;

Session::Session(SessionOptions options) : options_(std::move(options)) {
    if (!options_.data_dir.empty()) {
        fs::create_directories(options_.data_dir);
        engine::SetDataFolder(options_.data_dir);
    }
    locale_.LoadTables(LocalizationManager::ShippedTableFiles(options_.assets));
    CreateManager();
}

Session::~Session() { manager_.reset(); }

void Session::CreateManager() {
    GameManagerSetup setup;
    setup.assets = options_.assets;
    setup.scenes = &scenes_;
    setup.seed = options_.seed;
    manager_ = std::make_unique<GameManager>(setup);
    manager_->Start();
}

void Session::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) manager_->Update(dt);
}

void Session::Reload() {
    manager_.reset();
    CreateManager();
}

fs::path FindAssets(const fs::path& given, const char* argv0) {
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        const fs::path beside = exe.parent_path() / "assets";
        if (fs::exists(beside / "data" / "catalogue.json", ec)) return beside;
    }
    return QUILL_SOURCE_ASSETS;
}

}  // namespace quill
