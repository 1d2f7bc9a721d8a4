// GameManager start-up, the per-frame gate and scene switching.
#include "core/game_manager.h"

#include <fstream>

#include "model/catalogue_loader.h"
#include "text/localization_manager.h"

namespace quill {

namespace {

// In the unit of Update's dt, which is subtracted from it frame by frame.
constexpr float kSceneLoadDelay = 1.5f;
const char* const kGameSceneName = "GameScene";

// Reports an unreadable file as a CatalogueError, the type a caller already handles for a
// catalogue or shop that breaks a rule.
std::string ReadCatalogueText(const std::filesystem::path& file) {
    std::string error;
    auto text = engine::ReadWholeFile(file, &error);
    if (!text) throw CatalogueError("cannot read " + file.string() + ": " + error);
    return *text;
}

}  // namespace

// A second manager leaves the constructor early, with no catalogue, log subscription or services;
// Start and Update test IsRegistered and do nothing for it.
GameManager::GameManager(const GameManagerSetup& setup)
    : random_(setup.seed), services_(setup.services), scenes_(setup.scenes) {
    const std::string folder = engine::DataFolder().string();
    _game_data_path = folder + "/game_datas.qmf";
    _game_settings_path = folder + "/game_settings.qmf";
    _game_log_path = folder + "/game_log.qmf";

    // Entering the first scene again makes a second manager; the registered one stays.
    if (instance != nullptr) return;
    instance = this;

    // The handler captures this manager's address, so the subscription must not outlive it; the
    // destructor resets it first.
    log_subscription_ = engine::DiagnosticLog::Subscribe(
        [this](const std::string& message, const std::string& stack, engine::LogKind kind) {
            HandleLog(message, stack, kind);
        });

    // The catalogue and shop come before the settings and the saved game, because the indices a
    // loaded model holds are checked against the catalogue.
    game_database = LoadCatalogue(ReadCatalogueText(setup.assets / "data" / "catalogue.json"));
    game_shop_ = LoadShop(ReadCatalogueText(setup.assets / "data" / "shop.json"));
    locale = LocalizationManager::Instance();
    _StartServices();
    _InitializeSettings();
}

GameManager::~GameManager() {
    log_subscription_.Reset();
    // A manager that never registered must leave the shared pointers alone, since they belong to
    // the one still running.
    if (instance == this) {
        instance = nullptr;
        // The tables may go with the app that made this manager; the next one finds them again.
        locale = nullptr;
    }
}

void GameManager::Start() {
    if (!IsRegistered()) return;
    _InitializeAds();
    _ScheduleReminder();
}

void GameManager::Update(float dt) {
    if (!IsRegistered()) return;
    if (pending_scene_) {
        // With dt at 0.5, a wait of 1.5 goes to 1.0, 0.5 and 0, so the third frame switches the
        // scene.
        pending_scene_wait_ -= dt;
        if (pending_scene_wait_ <= 0) {
            // The name is copied because the reset destroys the stored one. Clearing the request
            // before the load lets a LoadGameLevel call made during the load stay pending.
            const std::string name = *pending_scene_;
            pending_scene_.reset();
            // A save held back by a batch is written before the old scene is left.
            WritePendingSave();
            if (scenes_) {
                scenes_->LoadScene(name);
            } else {
                fallback_scene_ = name;
            }
        }
    }
    // Runs in every scene and while paused, so service results do not wait for the day clock.
    _PumpServices();
    // The scene name is read after a possible switch above. Without a scene loader, the clock can
    // therefore start in the same frame that enters the game scene.
    if (!game_data.is_paused && ActiveSceneName() == kGameSceneName) {
        _UpdateGameTime(dt);
        _CountPlayTime(dt);
    }
}

// Only one request is kept: a second call before the load replaces the name and restarts the full
// wait.
void GameManager::LoadGameLevel(const std::string& name) {
    pending_scene_ = name;
    pending_scene_wait_ = kSceneLoadDelay;
}

std::string GameManager::ActiveSceneName() const {
    return scenes_ ? scenes_->ActiveSceneName() : fallback_scene_;
}

void GameManager::OnApplicationResume() {
    _AnalyticsAppActive();
}

const OperationTable& GameManager::Operations() {
    // Built once, on the first call, and shared by every manager; the binders are static, so no
    // manager has to exist yet.
    static const OperationTable table = [] {
        OperationTable t;
        _BindOperations(t);
        return t;
    }();
    return table;
}

void GameManager::_BindOperations(OperationTable& t) {
    _BindStorageOperations(t);
    _BindTransferOperations(t);
    _BindAnalyticsOperations(t);
    _BindNeedsOperations(t);
    _BindCurrenciesOperations(t);
    _BindPerksOperations(t);
    _BindPCOperations(t);
    _BindQuestsOperations(t);
    _BindTutorialOperations(t);
    _BindBonusesOperations(t);
    _BindOfficesOperations(t);
    _BindCityOperations(t);
    _BindSkipsOperations(t);
    _BindLegacyOperations(t);
    _BindContractsOperations(t);
    _BindEducationOperations(t);
    _BindResearchOperations(t);
    _BindProjectsOperations(t);
    _BindSalesOperations(t);
    _BindAdsOperations(t);
    _BindDayClockOperations(t);
    _BindTeamOperations(t);
    _BindCompaniesOperations(t);
    _BindStatsOperations(t);
    _BindServicesOperations(t);
    _BindSceneFieldsOperations(t);
    t.Bind("LoadGameLevel", &GameManager::LoadGameLevel);
}

std::string_view PurchaseName(Purchase p) {
    switch (p) {
        case Purchase::Done:
            return "Done";
        case Purchase::NoMoney:
            return "NoMoney";
        case Purchase::NoRockets:
            return "NoRockets";
        case Purchase::NoPoints:
            return "NoPoints";
        case Purchase::TooTired:
            return "TooTired";
        case Purchase::Owned:
            return "Owned";
        case Purchase::Locked:
            return "Locked";
        case Purchase::Busy:
            return "Busy";
        case Purchase::NoRoom:
            return "NoRoom";
        case Purchase::NotOffered:
            return "NotOffered";
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new enumerator lacks a case.
    return "NotOffered";
}

// The returned check calls size on each use, so the limit follows the manager's current state.
// With a size of 4, values 0 to 3 pass, while 4 throws with the range 0..3.
OperationTable::Check OperationTable::IndexIn(std::size_t arg,
                                              std::function<std::size_t(const GameManager&)> size,
                                              std::string what) {
    return [arg, size = std::move(size), what = std::move(what)](const GameManager& gm,
                                                                 const std::vector<Json>& args) {
        if (arg >= args.size() || !args[arg].is_number_integer()) return;  // typed check follows
        const auto value = args[arg].get<long long>();
        const auto n = size(gm);
        // The sign is tested before the cast, which would turn -1 into a huge unsigned number.
        if (value < 0 || static_cast<std::size_t>(value) >= n) {
            throw OperationError(what + " " + std::to_string(value) + " is out of range 0.." +
                                 std::to_string(static_cast<long long>(n) - 1));
        }
    };
}

}  // namespace quill
