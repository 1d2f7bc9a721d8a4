// A headless game: string tables first, then the manager that reads them at start-up.
#include "app/session.h"

#include <unistd.h>

#include <iostream>

#include "engine/assets.h"
#include "frontend/loader_scene.h"
#include "frontend/menu_scene.h"
#include "scene/office/office_scene.h"
#include "scene/widgets/cloud_choice.h"
#include "scene/widgets/services_windows.h"
#include "scene/widgets/showcase_scene.h"
#include "services/desktop_services.h"

namespace quill {

namespace fs = std::filesystem;

// Sets up one running game, windowed or headless, around a GameManager and drives it frame by
// frame. The constructor claims the data folder, then loads services, string tables and scenes,
// and creates the manager near its end because the manager works from them. The engine's frame
// hook then passes time to the manager, and its frame-end hook writes the saves that were asked
// for. Reload replaces the manager and its save batch while the engine, scenes and services stay.
constexpr const char* kLogFile = "quillmoor.log";

void EngineScenes::LoadScene(const std::string& name) {
    // An unregistered name stops at the first test, and a load that fails ends in the same branch.
    // Either way ActiveSceneName answers with the wanted name until a later load succeeds and
    // clears it.
    if (scenes_.IsRegistered(name) && scenes_.LoadScene(name)) {
        unbuilt_.clear();
    } else {
        unbuilt_ = name;
    }
}

void EngineScenes::LoadSceneNow(const std::string& name) {
    if (scenes_.IsRegistered(name) && scenes_.LoadSceneNow(name)) {
        unbuilt_.clear();
    } else {
        unbuilt_ = name;
    }
}

std::string EngineScenes::ActiveSceneName() const {
    return unbuilt_.empty() ? scenes_.ActiveSceneName() : unbuilt_;
}

void RegisterGameScenes(engine::SceneManager& scenes) {
    RegisterShowcaseScene(scenes);
    RegisterLoaderScene(scenes);
    RegisterMenuScene(scenes);
    RegisterOfficeScene(scenes);
}

// The caller owns the returned lock and must keep it as long as the folder is in use. Both
// failures throw before SetDataFolder, so a refused claim leaves the engine's current folder in
// place.
engine::DataFolderLock ClaimDataFolder(const fs::path& folder) {
    engine::DataFolderLock lock;
    switch (lock.Acquire(folder)) {
        case engine::DataFolderLock::Result::Locked:
            break;
        case engine::DataFolderLock::Result::InUse:
            throw DataFolderError("the game is already running on the data folder " +
                                      folder.string() + "; close that copy first",
                                  kExitFolderInUse);
        case engine::DataFolderLock::Result::Unusable:
            throw DataFolderError(
                "cannot use the data folder " + folder.string() + ": " + lock.error(),
                kExitUnusableFolder);
    }
    engine::SetDataFolder(folder);
    return lock;
}

namespace {

std::unique_ptr<engine::HeadlessApp> MakeHeadless(const SessionOptions& o) {
    return o.windowed ? nullptr : std::make_unique<engine::HeadlessApp>();
}

std::unique_ptr<engine::WindowApp> MakeWindow(const SessionOptions& o) {
    return o.windowed ? std::make_unique<engine::WindowApp>() : nullptr;
}

}  // namespace

// MakeHeadless and MakeWindow leave exactly one of the two pointers set, and engine() picks by
// window_. Members are built in the order the class declares them, so scenes_ has to stay declared
// after both.
Session::Session(SessionOptions options)
    : options_(std::move(options)),
      headless_(MakeHeadless(options_)),
      window_(MakeWindow(options_)),
      scenes_(engine().scenes()) {
    if (!options_.data_dir.empty()) folder_lock_ = ClaimDataFolder(options_.data_dir);
    // Headless runs, scripts and the sim keep the whole log on stderr, as their callers read it.
    if (options_.windowed) {
        log_to_file_ = engine::DiagnosticLog::WriteToFile(engine::DataFolder() / kLogFile);
        engine::DiagnosticLog::SetEchoWarningsOnly(!options_.full_log_to_stderr);
    }
    engine::SetAssetRoot(options_.assets);
    services_ = services::LoadDesktopServices(engine::DataFolder());
    locale_.LoadTables(LocalizationManager::ShippedTableFiles(options_.assets));
    RegisterGameScenes(engine().scenes());
    // The services' windows live above every scene, in the menu and in the office alike.
    CreateServicesOverlay(engine().scenes(), services_);
    CreateCloudChoiceOverlay(engine().scenes());
    engine().SetFrameHook([this](float dt) {
        if (!manager_) return;
        // UiScale is a percentage, so 125 becomes a factor of 1.25.
        engine().SetUiScale(static_cast<float>(manager_->UiScale()) / 100.0f);
        manager_->Update(dt);
        // The player may choose another key for it in the office; it acts in every scene.
        engine().SetFullscreenKey(
            static_cast<engine::Key>(BoundKey(manager_->Settings(), KeyAction::Fullscreen)));
    });
    // One write per frame, however many saves the frame asked for.
    engine().SetFrameEndHook([this] {
        if (manager_) manager_->WritePendingSave();
    });
    CreateManager();
    // The settings keep the window's mode; F11, Alt+Enter and the settings' button change it.
    engine().SetFullscreen(manager_->Settings().fullscreen);
    // Added after the saved mode is applied, so that applying it at start-up does not save the
    // settings again.
    fullscreen_sub_ = engine().on_fullscreen.Add([this](bool on) {
        manager_->SetFullscreen(on);
        manager_->SaveSettings();
    });
}

Session::~Session() {
    // Scene components read the manager as they go.
    engine().scenes().UnloadAll();
    frame_saves_.reset();
    manager_.reset();
    if (log_to_file_) engine::DiagnosticLog::CloseFile();
}

// The setup points at scenes_ and services_, which the session owns and which outlive the manager.
// The batch is opened before Start, so saves asked for by the start are held as well.
void Session::CreateManager() {
    GameManagerSetup setup;
    setup.assets = options_.assets;
    setup.scenes = &scenes_;
    setup.services = &services_;
    setup.seed = options_.seed;
    manager_ = std::make_unique<GameManager>(setup);
    frame_saves_.emplace(*manager_);
    manager_->Start();
    // The start may have set a bad file aside or kept one from before a repair.
    engine::PersistDataFolder();
}

void Session::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) {
        engine().Step(dt);
        if (headless_ && options_.draw_every_frame) headless_->Render();
    }
}

int Session::RunWindow() {
    if (!window_) return 1;
    engine::InstallSdlDesktopHooks();
    const SettingsModel& s = manager_->Settings();
    if (s.window_width > 0 && s.window_height > 0)
        window_->SetPlacement({s.window_x, s.window_y, s.window_width, s.window_height});
    if (!window_->Open()) return 1;
    // A scale of 0 stands for none chosen yet. The default is worked out from the window's size,
    // so this waits until Open has succeeded.
    if (s.ui_scale == 0) {
        const engine::WindowPlacement& first = window_->placement();
        manager_->SetUiScale(GameManager::DefaultUiScale(first.width, first.height));
        manager_->SaveSettings();
    }
    window_->SetForegroundHook([this] {
        if (manager_) manager_->OnApplicationResume();
    });
    window_->SetLeaveHook([this] { SaveOnQuit(); });
    const int status = window_->Run();
    const engine::WindowPlacement& at = window_->placement();
    manager_->SetWindowPlacement(at.x, at.y, at.width, at.height);
    manager_->SaveSettings();
    SaveOnQuit();
    // The window's own failure wins: a status of 1 is returned as it is, and only 0 lets an
    // unsaved game show as kExitNotSaved.
    return status != 0 ? status : QuitStatus();
}

void Session::SaveOnQuit() {
    // Outside "GameScene" nothing is saved. The write SaveGame asks for would wait for the end of
    // a frame, and none may follow here, so WritePendingSave puts it through at once.
    if (!manager_ || manager_->ActiveSceneName() != "GameScene") return;
    manager_->SaveGame();
    manager_->WritePendingSave();
}

int Session::QuitStatus() const {
    if (!manager_ || manager_->LastSaveFailure() == SaveFailure::None) return 0;
    std::cerr << "quillmoor: the game could not be saved as it quit; the log says why\n";
    return kExitNotSaved;
}

void Session::Reload() {
    frame_saves_.reset();
    manager_.reset();
    CreateManager();
}

// A given folder is returned unchecked. Otherwise an executable at /opt/quill/game leads to
// /opt/quill/assets, which counts only if it holds data/catalogue.json. If the link cannot be
// read, argv0 is used in its place.
fs::path FindAssets(const fs::path& given, const char* argv0) {
    if (!given.empty()) return given;
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec && argv0) exe = fs::absolute(argv0, ec);
    if (!exe.empty()) {
        fs::path beside = exe.parent_path() / "assets";
        if (fs::exists(beside / "data" / "catalogue.json", ec)) return beside;
    }
    return QUILL_SOURCE_ASSETS;
}

}  // namespace quill
